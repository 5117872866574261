# Thin front for CMake. `make run` builds and starts the magazine; `make test` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= debug

.PHONY: all build run test asan bench clean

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

clean:
	rm -rf build build-release build-asan
