# The two commands: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
# The build folder's own makefiles call make again for every target: without this each call says
# which folder it enters and leaves, drowning the lines that matter.
MAKEFLAGS += --no-print-directory
ISSUE_FILE := RO\#44.EXE
CMAKE_FLAGS ?=

.PHONY: all deps test-deps web-deps windows-deps windows configure configure-tests build run test bench screenshots fuzz web deb clean

all: build

deps:
	@tools/install-deps.sh build

test-deps:
	@tools/install-deps.sh test

web-deps:
	@tools/install-deps.sh web

windows-deps:
	@tools/install-deps.sh windows

# The programs alone (no test libraries needed), or with the tests and benchmarks.
configure:
	@cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF $(CMAKE_FLAGS) >/dev/null

configure-tests:
	@cmake -S . -B $(BUILD) -DBUILD_TESTING=ON $(CMAKE_FLAGS) >/dev/null

build: deps configure
	@cmake --build $(BUILD) -j $(JOBS)

# Runs the demo issue from its own folder, as a user does.
run: build
	cd $(BUILD)/issue && ./$(ISSUE_FILE)

test: test-deps configure-tests
	@cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: test-deps configure-tests
	@cmake --build $(BUILD) -j $(JOBS)
	@bench/run-all.sh $(BUILD)

# The README's tour screenshots, made by vxplay from the demo issue.
screenshots: build
	@tools/make-tour.sh $(BUILD)

# The reader as a web page in $(BUILD)/web (WebAssembly, with emscripten); `make test` tests it too
# once it is built.
web: build web-deps
	@tools/build-web.sh $(BUILD) $(JOBS)

# The reader, vxtool and vxplay for Windows, the Windows RO#44.EXE and their zip in $(BUILD)/windows
# (cross-compiled with mingw-w64); `make test` tests them under Wine too once they are built.
windows: build windows-deps
	@tools/build-windows.sh $(BUILD) $(JOBS)

# The Debian packages, vortamellix44 and vortamellix44-tools, in $(BUILD)/deb: dpkg-buildpackage on a
# copy of the tree, its tests included (DEB_BUILD_OPTIONS=nocheck leaves them out), then lintian.
deb:
	@tools/install-deps.sh deb
	@tools/build-deb.sh $(BUILD)/deb $(JOBS)

clean:
	rm -rf $(BUILD)
