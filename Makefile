# Thin front for CMake. `make run` builds and starts the magazine; `make test` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= debug

.PHONY: all build run test asan bench screenshots clean web web-setup serve bench-web

all: build

build:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/dist/vorn

test: build web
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

# The magazine as a static web page in build/web, compiled with emscripten in build-web; the
# art and the blocks come from the native build's tools.
WEB_PARTS = web;platform;reader;viewer;apply
HOST_DIR = $(if $(filter debug,$(PRESET)),build,build-$(PRESET))
web-setup:
	@tools/web/setup.sh

web: web-setup build
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
	  -DVORN_PARTS="$(WEB_PARTS)" -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCHMARKS=OFF \
	  -DVORN_HOST_BUILD=$(CURDIR)/$(HOST_DIR) -DCMAKE_CXX_FLAGS=-fexceptions >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS) --target vorn_web -- --no-print-directory

PORT ?= 8080
serve: web
	node web/serve.js $(HOST_DIR)/web $(PORT)

bench-web: web
	node bench/web/web_bench.mjs $(HOST_DIR)/web

clean:
	rm -rf build build-release build-asan build-web
