# Pollenwing: `make play` to play, `make test` to run every test.
# Both install what is missing first (tools/install-deps.sh): make play only
# what the game builds and runs with, make test everything.

SANITIZE ?= 0
JOBS     ?= $(shell nproc)
# WERROR=1 (CI: .ci/run) turns every compiler warning of the project's own code
# into an error, in every build that make test makes; it is given on each
# configure, so a build folder that CI configured builds without it afterwards.
WERROR   ?= 0
WERROR_ARG = -DPOLLENWING_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF)

ifeq ($(SANITIZE),1)
BUILD_DIR  ?= build-sanitize
CMAKE_ARGS += -DPOLLENWING_SANITIZE=ON
else
BUILD_DIR  ?= build
endif

# The suite runs in a network namespace of its own: every test that builds the
# game's physics world connects to the debugger port 127.0.0.1:5425, and there
# it meets no other program's listener (tests/support/own_network.py).
OWN_NETWORK = python3 $(CURDIR)/tests/support/own_network.py

# GL tests need a display that the suite's network reaches: a local one (":N",
# through its socket under /tmp/.X11-unix); without one, ctest runs on a
# virtual one.
ifeq ($(filter :%,$(DISPLAY)),)
ON_DISPLAY = xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"
endif

CONFIGURE = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR_ARG) $(CMAKE_ARGS)

.PHONY: all deps configure build play test bench clean

all: build

deps:
	@./tools/install-deps.sh

configure: deps
	$(CONFIGURE) -DBUILD_TESTING=ON

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Installs and builds the game alone: a new build folder is configured without
# the tests, one that make test configured keeps them.
play:
	@./tools/install-deps.sh game
	$(CONFIGURE) $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DBUILD_TESTING=OFF)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target pollenwing
	@test -f assets/fonts/valentine-bees.regular.ttf || { echo "The game font is missing: install fonts-dosis and run make play again."; exit 1; }
	./$(BUILD_DIR)/app/pollenwing

# `make test` runs the suite twice: as built, then built with AddressSanitizer
# and UndefinedBehaviorSanitizer (the fuzz targets carry their own sanitizers).
test: build
ifeq ($(SANITIZE),1)
	cd $(BUILD_DIR) && $(OWN_NETWORK) $(ON_DISPLAY) ctest --output-on-failure -j $(JOBS) -LE fuzz
else
	cd $(BUILD_DIR) && $(OWN_NETWORK) $(ON_DISPLAY) ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test SANITIZE=1
endif

# `make bench` builds in release mode in build-release and prints one table:
# the median of every Google Benchmark under tests/bench, the game's time from
# launch to its first swapped frame and its frame time at 800 x 800 on Mesa's
# llvmpipe (medians over several runs, on a virtual display of its own), with
# this tree's shaders and models and, launch by launch in turns, with those of
# a fixed earlier revision, and how the two sets' pictures differ (kept in
# build-release/look; tools/bench.py). It only reports: no figure fails it.
bench: deps
	@cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release $(WERROR_ARG) > /dev/null
	@echo "Building the benchmarks and the game in build-release ..."
	@cmake --build build-release -j $(JOBS) --target benchmarks pollenwing game_font > build-release/bench-build.log 2>&1 \
	  || { cat build-release/bench-build.log; exit 1; }
	@python3 tools/bench.py build-release

clean:
	rm -rf build build-sanitize build-release
