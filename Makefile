# SPDX-FileCopyrightText: 2026 The vorlind developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A thin wrapper over CMake and CTest; see README.md.

BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps test-deps build run test clean

all: build

deps:
	tools/install-deps.sh

test-deps:
	tools/install-deps.sh test

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: deps build
	$(BUILD_DIR)/vorlind

test: test-deps build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

.PHONY: package-deps package

package-deps:
	tools/install-deps.sh package

# The Debian package, written to $(BUILD_DIR)/package/vorlind_<version>_<arch>.deb.
package: package-deps build
	cpack --config $(BUILD_DIR)/CPackConfig.cmake -G DEB -B $(BUILD_DIR)/package

.PHONY: bench

# Benchmarks: a Release build in build-bench, then a table of figures and goals
# (benchmarks/README.md).
bench:
	tools/install-deps.sh bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVORLIND_BENCHMARKS=ON -DBUILD_TESTING=OFF
	cmake --build build-bench -j $(JOBS)
	benchmarks/run.sh build-bench

clean:
	rm -rf $(BUILD_DIR)
