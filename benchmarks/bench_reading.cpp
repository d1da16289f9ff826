// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"

#include "script/reader.h"
#include "script/validation.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace vorlind_bench {

namespace {

void read_and_check(benchmark::State &state, ReadShape shape, qsizetype target_bytes)
{
    const QString path =
        QDir(config().work_dir)
            .filePath(u"read-%1-%2.csv"_s.arg(shape_name(shape)).arg(target_bytes));
    {
        const QByteArray bytes = read_script(shape, target_bytes);
        if (!write_file(path, bytes)) {
            state.SkipWithError("cannot write the generated file");
            return;
        }
        state.counters["bytes"] = double(bytes.size());
    }

    Samples samples;
    qsizetype row_count = 0;
    for (auto _ : state) {
        ScriptRows kept;
        {
            const auto start = Clock::now();
            auto [opened, rows] = open_sv(path, u',');
            const auto [valid, message] = validate_sv(rows);
            samples.add(state, seconds_since(start));
            if (!opened || !valid) {
                state.SkipWithError(("generated file refused: " + message.toStdString()).c_str());
                break;
            }
            row_count = rows.size();
            // Python's list of rows is freed outside its timing too.
            kept = std::move(rows);
        }
        benchmark::DoNotOptimize(kept);
    }
    QFile::remove(path);
    samples.publish(state);
    state.counters["rows"] = double(row_count);
}

} // namespace

void register_reading_benchmarks()
{
    struct Size
    {
        qsizetype bytes;
        int iterations;
    };
    const QList<Size> sizes = config().smoke
        ? QList<Size> {{64'000, 2}}
        : QList<Size> {{1'000'000, 15}, {10'000'000, 4}, {100'000'000, 1}};
    for (ReadShape shape : {ReadShape::short_rows, ReadShape::long_rows, ReadShape::quoted}) {
        for (const Size &size : sizes) {
            const std::string name =
                (u"read/"_s + shape_name(shape) + u'/' + QString::number(size.bytes)).toStdString();
            benchmark::RegisterBenchmark(name.c_str(),
                [shape, size](
                    benchmark::State &state) { read_and_check(state, shape, size.bytes); })
                ->Iterations(size.iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace vorlind_bench
