#!/bin/sh
# SPDX-FileCopyrightText: 2026 The vorlind developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Usage: fuzz/run.sh DURATION_SECONDS
# Builds the fuzzer with clang in build-fuzz and runs it; non-zero on any crash, leak or timeout.
set -eu

duration=${1:?usage: fuzz/run.sh DURATION_SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="${CXX:-clang++}" -DVORLIND_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build "$build" --target sv_fuzzer -j "$(nproc)"

# libFuzzer adds what it finds to the corpus directory, so it gets a throwaway copy.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$root/fuzz/corpus" "$work/corpus"
mkdir -p "$build/artifacts"

"$build/fuzz/sv_fuzzer" -max_total_time="$duration" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/" "$work/corpus"
