# Thin wrappers over tools/install-deps and CMake.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone: the tests and benchmarks are built by test and bench.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target velmora
	@tools/run-velmora $(BUILD)

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target velmora_bench
	@$(BUILD)/bench/velmora_bench

clean:
	rm -rf $(BUILD)
