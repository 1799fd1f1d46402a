# Thin wrappers over tools/install-deps and CMake.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
# The package set tools/install-deps brings: run builds, installs and starts
# the program; all adds what the tests, benchmarks and CI use.
DEPS = all
# Configure flags a target insists on.
TARGET_FLAGS =

run install: DEPS = run
# Tests ON, not the default AUTO: a missing GoogleTest fails the configure
# instead of leaving no tests to run.
test: TARGET_FLAGS = -DVELMORA_TESTS=ON
bench: TARGET_FLAGS = -DVELMORA_BENCH=ON

.PHONY: all deps configure build run test bench install deb clean

all: build

deps:
	@tools/install-deps $(DEPS)

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(TARGET_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone: the tests and benchmarks are built by test and bench.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target velmora
	@tools/run-velmora $(BUILD)

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --no-tests=error

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target velmora_bench
	@$(BUILD)/bench/velmora_bench

# The program, its desktop entry, icons, file type, metainfo, licences and
# manual page under $(DESTDIR)$(PREFIX). Installed for real (no DESTDIR), the
# desktop's file-type and menu caches are refreshed where their tools exist.
install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target velmora velmora_docs
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@if [ -z "$(DESTDIR)" ]; then \
	  if command -v update-mime-database >/dev/null; then update-mime-database "$(PREFIX)/share/mime"; fi; \
	  if command -v update-desktop-database >/dev/null; then update-desktop-database -q "$(PREFIX)/share/applications"; fi; \
	fi

# The Debian package, in $(BUILD)/package.
deb: build
	@cd $(BUILD) && cpack -G DEB -B package

clean:
	rm -rf $(BUILD)
