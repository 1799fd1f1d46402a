# Thin wrappers over tools/install-deps and CMake.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
# configure runs once however many targets one make is given, so what it
# needs comes from all of them, not from the target that reaches it first.
# The package set tools/install-deps brings: run and install alone need what
# builds, installs and starts the program; anything else adds what the
# tests, benchmarks and CI use.
goals = $(if $(MAKECMDGOALS),$(MAKECMDGOALS),all)
DEPS = $(if $(filter-out run install,$(goals)),all,run)
# Tests ON, not the default AUTO: a missing GoogleTest fails the configure
# instead of leaving no tests to run.
TARGET_FLAGS = $(if $(filter test,$(goals)),-DVELMORA_TESTS=ON) $(if $(filter bench bench-store,$(goals)),-DVELMORA_BENCH=ON)

.PHONY: all deps configure build run test bench bench-store install deb clean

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
	@cmake --build $(BUILD) -j $(JOBS) --target velmora_bench velmora_kill_save_as velmora_store_copy velmora_store_driver
	@$(BUILD)/bench/velmora_bench

# Save As's store copy against cp -a; writes a few GB, so bench leaves it out.
# STORE_ARGS=--quick makes the sizes ten times smaller.
STORE_ARGS ?=
bench-store: configure
	@cmake --build $(BUILD) -j $(JOBS) --target velmora_store_copy
	@$(BUILD)/bench/velmora_store_copy $(STORE_ARGS)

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
