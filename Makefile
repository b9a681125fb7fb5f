# Two commands for a newcomer: `make run` and `make test`. Both install what
# is missing first (scripts/bootstrap.sh, with the package list the target
# needs: run, test or fuzz), then configure and build.

SANITIZE ?= 0
BENCHMARKS ?= ON
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

# BUILD_TYPE: RelWithDebInfo (the default: Release's -O3 with debug
# information, so that the tests and CI build what Release compiles), Release
# or Debug (each in a build directory of its own).
BUILD_TYPE ?= RelWithDebInfo
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-asan
BENCHMARKS = OFF
CMAKE_FLAGS += -DSANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else ifeq ($(BUILD_TYPE),RelWithDebInfo)
BUILD_DIR ?= build
CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O3 -g -DNDEBUG"
else
BUILD_DIR ?= build-$(shell echo $(BUILD_TYPE) | tr A-Z a-z)
CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
endif
# A compiler cache, where the machine has one, makes rebuilds of other
# checkouts and build directories cheap; nothing needs it.
ifneq ($(shell command -v ccache 2>/dev/null),)
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
endif

.PHONY: all bootstrap bootstrap-test bootstrap-fuzz configure configure-test build build-test \
  test run run-ostrel bench package fuzz clean

all: build

# `make run` needs only what builds and starts the programs; the tests, the
# benchmarks and the package need more (make test, make bench, make package).
bootstrap:
	@scripts/bootstrap.sh run

bootstrap-test:
	@scripts/bootstrap.sh test

bootstrap-fuzz:
	@scripts/bootstrap.sh fuzz

configure: bootstrap
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF \
	  > $(BUILD_DIR).configure.log 2>&1 || (cat $(BUILD_DIR).configure.log; exit 1)

configure-test: bootstrap-test
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) -DBUILD_TESTING=ON -DBUILD_BENCHMARKS=$(BENCHMARKS) \
	  > $(BUILD_DIR).configure.log 2>&1 || (cat $(BUILD_DIR).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

build-test: configure-test
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build-test
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp \
	  ctest --output-on-failure -j $(JOBS) --timeout 300

run: build
	@$(BUILD_DIR)/bin/velmora

run-ostrel: build
	@$(BUILD_DIR)/bin/ostrel

# Every benchmark program, then the table of their goals (bench/bench_goal.h).
bench: build-test
	@goals="$(abspath $(BUILD_DIR))/bench-goals.tsv"; rm -f "$$goals"; \
	for b in $(BUILD_DIR)/bench/*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; BENCH_GOALS_FILE="$$goals" "$$b" || exit 1; fi; \
	done; \
	bench/goal_table.sh "$$goals"

# One .deb with both programs in $(BUILD_DIR)/ (velmora_<version>_<arch>.deb).
package: build-test
	@cd $(BUILD_DIR) && cpack -G DEB

fuzz: bootstrap-fuzz
	@scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-fuzz build-release build-debug
