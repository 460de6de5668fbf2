# The two commands of the README, plus bench. Each installs what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CTEST_TIMEOUT ?= 300

# Let ccache serve a build of the same sources from another folder (a fresh clone), and
# work with the precompiled headers.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
# On a miss ccache takes the headers from the compiler's own dependency file instead of running
# the preprocessor first: a cold build no longer preprocesses every batch twice.
export CCACHE_DEPEND := 1

.PHONY: all deps configure build run test test-shuffled bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds the program alone: the test executables are built by make test.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target quillbright
	@scripts/run-program $(BUILD_DIR)/quillbright

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout $(CTEST_TIMEOUT) -j $(JOBS)

# Each test executable once, all its tests in one process in a random order (the seed is
# printed; QO_SEME_TEST=<seed> repeats it): catches a test that depends on the ones before it.
test-shuffled: build
	@scripts/run-tests-shuffled $(BUILD_DIR)

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target qo_bench
	@$(BUILD_DIR)/bench/qo_bench

clean:
	rm -rf $(BUILD_DIR)
