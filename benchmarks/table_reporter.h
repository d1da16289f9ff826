// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace vorlind_bench {

/// Collects every run, shows progress on standard error and, at the end,
/// prints the tables and the goals on standard output.
class TableReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

    /// How many benchmarks failed.
    int failures() const { return m_failures; }

    struct Result
    {
        double mean_s = 0;
        std::map<std::string, double> counters;
    };

private:
    std::map<std::string, Result> m_results;
    int m_failures = 0;
    int m_done = 0;
};

} // namespace vorlind_bench
