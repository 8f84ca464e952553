# The two commands of the README:
#   make run   - build the program alone and start it in ./data (created on first use, ignored by git)
#   make test  - build everything and run every test, once normally and once under ASan + UBSan,
#                then replay the fuzz corpus; ends with a one-line summary
# Both install the Debian packages they need when they are missing (as root), or say
# which command to run. make run installs only what the program needs.

BUILD      ?= build
ASAN_BUILD ?= build-asan
DATA_DIR   ?= data
JOBS       ?= $(shell nproc)
RUN_PACKAGES  := cmake ninja-build pkg-config g++ libncurses-dev libpng-dev console-setup-linux \
                 libcli11-dev
TEST_PACKAGES := $(RUN_PACKAGES) clang libgtest-dev libgmock-dev libbenchmark-dev libxml2-dev tmux \
                 xterm xvfb x11-apps x11-utils xdotool imagemagick python3 time
# Only for the printing test (a private cupsd with a PDF queue); without them, or without
# root, that test is skipped.
PRINT_TEST_PACKAGES := cups printer-driver-cups-pdf poppler-utils
# Only for bench/chart_vs_gnuplot.sh (the chart command beside gnuplot's png terminal).
BENCH_PACKAGES := $(TEST_PACKAGES) gnuplot-nox

.PHONY: all run test build deps deps-test deps-bench deps-print bench fuzz clean

all: build

# tools/install-packages.sh installs what is missing of a list (or prints the command).
deps:
	@tools/install-packages.sh $(RUN_PACKAGES)

deps-test:
	@tools/install-packages.sh $(TEST_PACKAGES)

deps-bench:
	@tools/install-packages.sh $(BENCH_PACKAGES)

deps-print:
	@if [ "$$(id -u)" = 0 ]; then tools/install-packages.sh $(PRINT_TEST_PACKAGES); \
	else tools/install-packages.sh $(PRINT_TEST_PACKAGES) || echo "Without them the printing test is skipped."; fi

# The program alone: a first configure without the tests, so that make run needs neither
# GoogleTest nor Google Benchmark. A build directory configured by make test keeps its tests.
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORBELIX_TESTS=OFF

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target zorbelix

run: build
	@mkdir -p $(DATA_DIR)
	@tools/seed-data.sh $(DATA_DIR)
	cd $(DATA_DIR) && ../$(BUILD)/zorbelix

test: deps-test deps-print
	@BUILD=$(BUILD) ASAN_BUILD=$(ASAN_BUILD) JOBS=$(JOBS) tools/run-tests.sh

# Each Google Benchmark figure five times, the runs in random order (a drifting disk or load
# falls on all alike): each run the mean of its iterations, then their median and spread.
bench: deps-bench
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORBELIX_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; \
	  $$b --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true; done
	@echo "== bench/idle_menu_cpu.sh (the real binary idle in tmux, 60 s at each of two menus and a chart)"
	@bench/idle_menu_cpu.sh $(BUILD)/zorbelix
	@echo "== bench/chart_vs_gnuplot.sh (zorbelix chart beside gnuplot's png terminal)"
	@bench/chart_vs_gnuplot.sh $(BUILD)/zorbelix
	@echo "== bench/import_vs_cat.py (the whole import process beside cat of the same sizes)"
	@bench/import_vs_cat.py $(BUILD)/zorbelix
	@echo "== bench/change_in_pty.py (every change of a history file, key to screen, beside the disk's floor)"
	@bench/change_in_pty.py $(BUILD)/zorbelix

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
