# The two commands: `make demo` and `make test`. Both install what is missing first.
# `make test` builds the unit tests with AddressSanitizer and UndefinedBehaviorSanitizer in a folder
# of their own; the demo keeps the plain build.
BUILD ?= build
TEST_BUILD ?= build-asan
BENCH_BUILD ?= build-release
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 4

CCACHE := $(shell command -v ccache 2>/dev/null)
LAUNCHER := $(if $(CCACHE),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: all deps configure build test demo bench fuzz format clean

all: build

deps:
	@scripts/install-deps

# The plain build holds what the demo runs: the programs and their libraries; the tests and the
# benchmarks are built by `make test` and `make bench` in their own folders.
configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE= -DTAVEX_TESTS=OFF -DTAVEX_BENCH=OFF >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: deps
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE= -DTAVEX_SANITIZE=ON -DTAVEX_BENCH=OFF $(LAUNCHER) >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	@JOBS=$(JOBS) scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

demo: build
	@scripts/demo $(BUILD)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVEX_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@failed=0; for b in $(BENCH_BUILD)/bench/bench_*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || { echo "bench: $$b failed" >&2; failed=1; }; fi; \
	done; exit $$failed

fuzz:
	@scripts/run-fuzz $(FUZZ_BUILD) 60

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
