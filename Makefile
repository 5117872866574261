# Thin front for CMake. `make run` builds and starts the magazine; `make test` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= debug
FUZZ_SECONDS ?= 20

SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c

# Each preset builds in build-<preset>, the everyday one in build.
dir_of = $(if $(filter debug,$(1)),build,build-$(1))

# The build's own lines go to a log, shown in full only when the build fails.
define quiet_build
	@cmake --preset $(1) $(2) >/dev/null
	@echo "Building $(1) (log: $(call dir_of,$(1))/build.log)"
	@cmake --build --preset $(1) -j $(JOBS) -- --no-print-directory >$(call dir_of,$(1))/build.log 2>&1 \
	  || { cat $(call dir_of,$(1))/build.log; echo "The $(1) build failed."; exit 1; }
endef

# ctest without a line per passing test: failures with their output, skipped tests, the summary.
define run_tests
	@ctest --preset $(1) -j $(JOBS) 2>&1 \
	  | { grep -v -E '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$$' || true; }
endef

.PHONY: all build run test asan fuzz bench screenshots clean web web-setup serve bench-web

all: build

build:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) -- --no-print-directory

run: build
	./build/dist/vorn

test:
	$(call quiet_build,$(PRESET))
	@$(MAKE) --no-print-directory web
	$(call run_tests,$(PRESET))

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# Every fuzz target for FUZZ_SECONDS from its seeds (clang with libFuzzer); a crash or a hang fails.
fuzz:
	$(call quiet_build,fuzz,-DVORN_FUZZ_SECONDS=$(FUZZ_SECONDS))
	$(call run_tests,fuzz)

bench:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) -- --no-print-directory
	@test -x ./build-release/bench/vorn_bench || { echo "No benchmarks in this build: Google Benchmark was not found."; exit 1; }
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

web: web-setup
	$(call quiet_build,$(PRESET))
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
	  -DVORN_PARTS="$(WEB_PARTS)" -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCHMARKS=OFF \
	  -DVORN_HOST_BUILD=$(CURDIR)/$(HOST_DIR) -DCMAKE_CXX_FLAGS=-fexceptions >/dev/null
	@echo "Building the web page (log: build-web/build.log)"
	@NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS) --target vorn_web -- --no-print-directory \
	  >build-web/build.log 2>&1 || { cat build-web/build.log; echo "The web build failed."; exit 1; }

PORT ?= 8080
serve: web
	node web/serve.js $(HOST_DIR)/web $(PORT)

bench-web: web
	node bench/web/web_bench.mjs $(HOST_DIR)/web

clean:
	rm -rf build build-release build-asan build-fuzz build-web
