# Thin wrappers; the README names `make demo` and `make test`.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_ARGS ?=
# Builds and test runs take JOBS jobs: CMAKE_BUILD_PARALLEL_LEVEL when it is
# set, as for cmake --build itself, else one per processor.
JOBS ?= $(or $(CMAKE_BUILD_PARALLEL_LEVEL),$(shell nproc))

.PHONY: demo test build configure bootstrap bench clean

# The demo needs quillet-sim alone (its target brings the staged device root
# the simulator makes its devices from), not the tests and benchmarks.
demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target quillet-sim
	rm -rf $(BUILD)/demo-frames
	$(BUILD)/sim/quillet-sim demo --frames $(BUILD)/demo-frames
	@echo "pictures of the screen at each change of the row: $(BUILD)/demo-frames/"

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	scripts/bench $(BUILD)/bench

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: bootstrap
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

bootstrap:
	scripts/bootstrap

clean:
	rm -rf $(BUILD)
