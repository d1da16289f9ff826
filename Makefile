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

clean:
	rm -rf $(BUILD_DIR)
