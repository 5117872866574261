# Thin front for CMake. `make run` builds and starts the magazine; `make test` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= debug

.PHONY: all build run test asan bench screenshots clean

all: build

build:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/dist/vorn

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan:
	$(MAKE) test PRESET=asan

bench:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	./build-release/bench/vorn_bench
	./build-release/bench/viewer/vorn_viewer_bench
	./build-release/bench/waiting/vorn_waiting_bench

# The programs' screens as PNGs in docs/screenshots, taken headless from the built magazine.
screenshots: build
	cmake --build --preset $(PRESET) --target screenshots

clean:
	rm -rf build build-release build-asan
