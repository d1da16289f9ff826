#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The vorlind developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: benchmarks/run.sh BUILD_DIR [--smoke] [Google Benchmark flags]
# Runs every benchmark of a build configured with -DVORLIND_BENCHMARKS=ON and
# prints their table, then compares the reader with Python's csv module when
# python3 is there. --smoke uses tiny sizes: it proves the benchmarks build
# and run, in seconds, and its figures mean nothing.
set -euo pipefail

build=${1:?usage: benchmarks/run.sh BUILD_DIR [--smoke] [Google Benchmark flags]}
shift
here=$(cd "$(dirname "$0")" && pwd)

smoke=()
for arg in "$@"; do
    [[ $arg == --smoke ]] && smoke=(--smoke)
done

# No display is needed: Qt draws into memory as it would on screen.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$build/benchmarks/vorlind_bench" "$@"

echo
if command -v python3 >/dev/null 2>&1; then
    python3 "$here/compare_python_csv.py" --build-dir "$build" ${smoke[@]+"${smoke[@]}"}
else
    echo "python3 not found: the comparison with Python's csv module is left out."
fi
