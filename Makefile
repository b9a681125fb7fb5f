# Two commands for a newcomer: `make run` and `make test`. Both install what
# is missing first (scripts/bootstrap.sh), then configure and build.

SANITIZE ?= 0
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

# BUILD_TYPE: RelWithDebInfo (the default: Release's -O3 with debug
# information, so that the tests and CI build what Release compiles), Release
# or Debug (each in a build directory of its own).
BUILD_TYPE ?= RelWithDebInfo
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-asan
CMAKE_FLAGS += -DSANITIZE=ON -DBUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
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

.PHONY: all bootstrap configure build test run run-ostrel bench fuzz clean

all: build

bootstrap:
	@scripts/bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) > $(BUILD_DIR).configure.log 2>&1 || (cat $(BUILD_DIR).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 300

run: build
	@if [ -x $(BUILD_DIR)/bin/velmora ]; then $(BUILD_DIR)/bin/velmora; \
	 else echo "Built everything; the Velmora window is not part of this tree yet (see README)."; fi

run-ostrel: build
	@$(BUILD_DIR)/bin/ostrel

# Every benchmark program, then the table of their goals (bench/bench_goal.h).
bench: build
	@goals="$(abspath $(BUILD_DIR))/bench-goals.tsv"; rm -f "$$goals"; \
	for b in $(BUILD_DIR)/bench/*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; BENCH_GOALS_FILE="$$goals" "$$b" || exit 1; fi; \
	done; \
	bench/goal_table.sh "$$goals"

fuzz: bootstrap
	@scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-fuzz build-release build-debug
