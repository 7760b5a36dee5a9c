# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
FUZZ_DIR ?= build-fuzz
ASAN_DIR ?= build-asan
BUILD_TYPE ?= RelWithDebInfo
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
DATA_DIR ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/KELMARO/Branchwise

.PHONY: deps configure build run test test-asan torture bench fuzz package check-package clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The build tree is writable, so without this the program would keep its settings and the
# default document beside the executable and a rebuild could wipe a user's notes.
run: build
	mkdir -p "$(DATA_DIR)"
	BRANCHWISE_DATA_DIR="$(DATA_DIR)" $(BUILD_DIR)/src/ui/branchwise $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The whole suite again, built with clang under AddressSanitizer and UBSan; the runtime
# options come with the build folder (tests/sanitizers/). The interop tests are left out:
# their time goes to LibreOffice, and the writer they feed it is checked by the rtf tests.
# Debug keeps the assertions on; the sanitizer option itself compiles with -O1.
test-asan: deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DBRANCHWISE_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS) -LE interop

# Kills a process that saves a document over and over with SIGKILL, 300 times, and
# checks the document, its backup and the settings after each kill. `make test` runs a
# short round of the same.
torture: build
	cmake --build $(BUILD_DIR) --target run_torture

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRANCHWISE_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	cmake --build $(BENCH_DIR) --target run_benchmarks

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRANCHWISE_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash fuzz/run-fuzzers.sh $(FUZZ_DIR)

# A Debian package (build/package/branchwise_<version>_<arch>.deb) of what
# `cmake --install` puts in place.
package: build
	cd $(BUILD_DIR) && cpack

# Installs that package into a clean Debian 12 root made by debootstrap and checks it
# there. Needs root and the package registry; not part of `make test`.
check-package: package
	bash scripts/check-package.sh $(BUILD_DIR)/package

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(FUZZ_DIR) $(ASAN_DIR)
