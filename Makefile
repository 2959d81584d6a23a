# Two commands for a fresh Debian machine: `make run` and `make test`;
# `make bench` prints where the benchmarks stand against their goals.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CTEST_ARGS ?=
DIALOG ?= requirement
PROGRAM ?= dialog
BENCH_ONLY ?=
BENCH_REPETITIONS ?= 3

.PHONY: deps configure build test run bench clean

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel $(JOBS) $(CTEST_ARGS)

bench: configure
	BENCH_ONLY='$(BENCH_ONLY)' BENCH_REPETITIONS='$(BENCH_REPETITIONS)' cmake --build $(BUILD_DIR) --parallel $(JOBS) --target bench

run: build
	@scripts/run-sample $(BUILD_DIR) $(DIALOG) $(PROGRAM)

clean:
	rm -rf $(BUILD_DIR)
