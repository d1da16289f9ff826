// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_reporter.h"

#include <QFile>
#include <QString>
#include <QSysInfo>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <thread>

using namespace Qt::StringLiterals;

namespace vorlind_bench {

namespace {

using Results = std::map<std::string, TableReporter::Result>;

std::string format_time(double seconds)
{
    char text[32];
    if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    else if (seconds < 1)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}

std::string format_bytes(double bytes)
{
    char text[32];
    if (bytes >= 1e6)
        std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    else
        std::snprintf(text, sizeof text, "%.0f kB", bytes / 1e3);
    return text;
}

std::string format_kib(double kib)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", kib / 1024);
    return text;
}

std::string format_ratio(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    return text;
}

/// The sizes measured for "<group>/<shape>/<size>" (or "<group>/<size>"), ascending.
std::vector<long long> sizes_of(const Results &results, const std::string &prefix)
{
    std::set<long long> sizes;
    for (const auto &[name, result] : results) {
        if (name.rfind(prefix, 0) == 0 && name.find('/', prefix.size()) == std::string::npos)
            sizes.insert(std::stoll(name.substr(prefix.size())));
    }
    return {sizes.begin(), sizes.end()};
}

std::optional<double> figure(
    const Results &results, const std::string &name, const std::string &counter)
{
    const auto found = results.find(name);
    if (found == results.end())
        return std::nullopt;
    const auto value = found->second.counters.find(counter);
    if (value == found->second.counters.end())
        return std::nullopt;
    return value->second;
}

struct Goal
{
    std::string what;
    double ratio;
    double limit;
};

std::string verdict(double ratio, double limit)
{
    return ratio <= limit ? "met" : "NOT MET";
}

/// Growth from the second-largest to the largest size: linear growth allows
/// the size ratio plus a fifth for noise (6 for 10,000 to 50,000).
double linear_limit(long long smaller, long long larger)
{
    return 1.2 * double(larger) / double(smaller);
}

void print_rule(int width)
{
    std::printf("%s\n", std::string(size_t(width), '-').c_str());
}

std::string read_machine_line(const QString &path, const QByteArray &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return "unknown";
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key)) {
            const qsizetype colon = line.indexOf(':');
            return line.mid(colon + 1).trimmed().toStdString();
        }
    }
    return "unknown";
}

void print_machine()
{
    std::printf("Machine: %s, %u logical CPUs, memory %s; %s\n",
        read_machine_line(u"/proc/cpuinfo"_s, "model name").c_str(),
        std::thread::hardware_concurrency(),
        read_machine_line(u"/proc/meminfo"_s, "MemTotal").c_str(),
        QSysInfo::prettyProductName().toStdString().c_str());
    std::printf("Qt %s, %s, build type %s, platform %s\n\n", qVersion(),
#if defined(__clang__)
        "clang " __clang_version__,
#elif defined(__GNUC__)
        "gcc " __VERSION__,
#else
        "unknown compiler",
#endif
        VORLIND_BENCH_BUILD_TYPE, qgetenv("QT_QPA_PLATFORM").constData());
}

void print_reading(const Results &results, std::vector<Goal> &goals)
{
    bool header = false;
    for (const char *shape : {"short-rows", "long-rows", "quoted"}) {
        const std::string prefix = std::string("read/") + shape + '/';
        const std::vector<long long> sizes = sizes_of(results, prefix);
        for (long long size : sizes) {
            const std::string name = prefix + std::to_string(size);
            const double fastest = figure(results, name, "min_s").value_or(0);
            const double bytes = figure(results, name, "bytes").value_or(0);
            if (!header) {
                std::printf("Reading and checking: open_sv + validate_sv of a generated file "
                            "(throughput of the fastest run)\n");
                std::printf("%-12s %10s %10s %11s %11s %12s\n", "file", "size", "rows", "fastest",
                    "median", "throughput");
                print_rule(71);
                header = true;
            }
            std::printf("%-12s %10s %10.0f %11s %11s %7.1f MB/s\n", shape,
                format_bytes(bytes).c_str(), figure(results, name, "rows").value_or(0),
                format_time(fastest).c_str(),
                format_time(figure(results, name, "median_s").value_or(0)).c_str(),
                fastest > 0 ? bytes / fastest / 1e6 : 0.0);
        }
        if (sizes.size() >= 2) {
            const std::string small = prefix + std::to_string(sizes.front());
            const std::string large = prefix + std::to_string(sizes.back());
            const double small_bytes = figure(results, small, "bytes").value_or(1);
            const double large_bytes = figure(results, large, "bytes").value_or(0);
            goals.push_back(
                {std::string("read ") + shape + ": time for " + format_bytes(large_bytes) + " / "
                        + format_bytes(small_bytes) + " (linear in size)",
                    figure(results, large, "min_s").value_or(0)
                        / figure(results, small, "min_s").value_or(1),
                    1.2 * large_bytes / small_bytes});
        }
    }
    if (header)
        std::printf("\n");
}

/// One line of a table by size: its label, the benchmark family and the counter shown.
struct Line
{
    std::string label;
    std::string prefix; // "load/one-pair-rows/": the sizes follow
    std::string counter;
    bool headline = true; // its growth goes into the list of goals too
};

/// One line per label, one column per size, and the growth from the
/// second-largest to the largest size against linear growth.
void print_by_size(const Results &results, const std::string &title, const std::vector<Line> &lines,
    std::vector<Goal> &goals, const std::string &goal_prefix, bool memory = false)
{
    std::set<long long> all_sizes;
    for (const Line &line : lines) {
        for (long long size : sizes_of(results, line.prefix))
            all_sizes.insert(size);
    }
    const std::vector<long long> sizes(all_sizes.begin(), all_sizes.end());
    if (sizes.empty())
        return;
    std::printf("%s\n", title.c_str());
    std::printf("%-42s", "symbols");
    for (long long size : sizes)
        std::printf(" %11lld", size);
    if (sizes.size() >= 2)
        std::printf("  %6lld/%-6lld goal", sizes.back(), sizes[sizes.size() - 2]);
    std::printf("\n");
    print_rule(42 + 12 * int(sizes.size()) + (sizes.size() >= 2 ? 24 : 0));
    for (const Line &line : lines) {
        std::printf("%-42s", line.label.c_str());
        for (long long size : sizes) {
            const std::optional<double> value =
                figure(results, line.prefix + std::to_string(size), line.counter);
            const std::string text = !value ? "-"
                : memory                    ? format_kib(*value)
                                            : format_time(*value);
            std::printf(" %11s", text.c_str());
        }
        if (sizes.size() >= 2) {
            const long long smaller = sizes[sizes.size() - 2];
            const std::optional<double> low =
                figure(results, line.prefix + std::to_string(smaller), line.counter);
            const std::optional<double> high =
                figure(results, line.prefix + std::to_string(sizes.back()), line.counter);
            if (low && high && *low > 0) {
                const double ratio = *high / *low;
                const double limit = linear_limit(smaller, sizes.back());
                std::printf("  %13s <= %.0f", format_ratio(ratio).c_str(), limit);
                if (line.headline)
                    goals.push_back({goal_prefix + line.label + ": " + std::to_string(sizes.back())
                            + " / " + std::to_string(smaller),
                        ratio, limit});
            }
        }
        std::printf("\n");
    }
    std::printf("\n");
}

void print_interaction(const Results &results, std::vector<Goal> &goals)
{
    struct Row
    {
        const char *group;
        const char *label;
    };
    const Row rows[] = {
        {"answer", "final keystroke -> next question shown"},
        {"tick", "tick one row (click -> painted)"},
        {"untick", "untick one row (click -> painted)"},
    };
    const std::vector<long long> sizes = sizes_of(results, "answer/");
    if (sizes.empty())
        return;
    std::printf("Answering and ticking, with every symbol in the pool (median)\n");
    std::printf("%-40s", "symbols in the pool");
    for (long long size : sizes)
        std::printf(" %11lld", size);
    if (sizes.size() >= 2)
        std::printf("  %6lld/%-6lld goal", sizes.back(), sizes.front());
    std::printf("\n");
    print_rule(40 + 12 * int(sizes.size()) + (sizes.size() >= 2 ? 24 : 0));
    for (const Row &row : rows) {
        std::printf("%-40s", row.label);
        for (long long size : sizes) {
            const std::optional<double> value =
                figure(results, std::string(row.group) + '/' + std::to_string(size), "median_s");
            std::printf(" %11s", value ? format_time(*value).c_str() : "-");
        }
        if (sizes.size() >= 2) {
            const std::optional<double> low = figure(
                results, std::string(row.group) + '/' + std::to_string(sizes.front()), "median_s");
            const std::optional<double> high = figure(
                results, std::string(row.group) + '/' + std::to_string(sizes.back()), "median_s");
            if (low && high && *low > 0) {
                std::printf("  %13s <= 3", format_ratio(*high / *low).c_str());
                goals.push_back({std::string(row.label) + ": " + std::to_string(sizes.back())
                        + " / " + std::to_string(sizes.front()),
                    *high / *low, 3});
            }
        }
        std::printf("\n");
    }
    std::printf("\n");

    print_by_size(results, "Check All and Uncheck All of one table of N one-pair rows (median)",
        {
            {"Check All (empty pool -> full, painted)", "check-all/", "median_s"},
            {"Uncheck All (full pool -> empty, painted)", "uncheck-all/", "median_s"},
        },
        goals, "");
}

} // namespace

bool TableReporter::ReportContext(const Context &)
{
    std::fprintf(stderr, "Running the vorlind benchmarks; the table follows at the end.\n");
    return true;
}

void TableReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        if (run.run_type != Run::RT_Iteration)
            continue;
        const std::string name = run.run_name.function_name;
        ++m_done;
        if (run.error_occurred) {
            ++m_failures;
            std::fprintf(stderr, "  [%3d] %-36s FAILED: %s\n", m_done, name.c_str(),
                run.error_message.c_str());
            continue;
        }
        Result result;
        result.mean_s = run.iterations > 0 ? run.real_accumulated_time / double(run.iterations)
                                           : run.real_accumulated_time;
        for (const auto &[counter, value] : run.counters)
            result.counters[counter] = value.value;
        std::fprintf(stderr, "  [%3d] %-36s median %s\n", m_done, name.c_str(),
            format_time(result.counters["median_s"]).c_str());
        m_results[name] = std::move(result);
    }
}

void TableReporter::Finalize()
{
    std::vector<Goal> goals;
    std::printf("\n");
    print_machine();
    print_reading(m_results, goals);

    for (const char *shape : {"one-pair-rows", "many-pair-tables"}) {
        const std::string whole = std::string("load/") + shape + '/';
        const std::string steps = std::string("load-phases/") + shape + '/';
        const std::string memory = std::string("memory/") + shape + '/';
        print_by_size(m_results,
            std::string("Loading ") + shape
                + " (fastest of n runs; the steps are explained in benchmarks/README.md)",
            {
                {"load() from the dialog's OK until settled", whole, "min_s"},
                {"step by step: read (open_sv)", steps, "read_s", false},
                {"  validation (validate_sv)", steps, "validate_s", false},
                {"  reset, metadata, tables", steps, "prepare_s", false},
                {"  deletion of the old panel", steps, "delete_s", false},
                {"  panel build", steps, "build_s", false},
                {"  connections", steps, "connect_s", false},
                {"  first tick, load() returns", steps, "tick_s", false},
                {"  layout and first paint", steps, "settle_s", false},
                {"  total of the steps", steps, "min_s"},
            },
            goals, std::string("load ") + shape + ": ");
        print_by_size(m_results,
            std::string("Memory of loading ") + shape
                + " (fresh process; growth above its resident memory before)",
            {
                {"peak (VmHWM after - VmRSS before)", memory, "peak_growth_kib"},
                {"resident once settled", memory, "rss_growth_kib", false},
            },
            goals, std::string("memory ") + shape + ": ", true);
    }
    print_interaction(m_results, goals);

    if (!goals.empty()) {
        std::printf("Goals\n");
        print_rule(100);
        int met = 0;
        for (const Goal &goal : goals) {
            met += goal.ratio <= goal.limit;
            std::printf("%-72s %8s <= %-6.0f %s\n", goal.what.c_str(),
                format_ratio(goal.ratio).c_str(), goal.limit,
                verdict(goal.ratio, goal.limit).c_str());
        }
        std::printf("%d of %zu ratio goals met.\n", met, goals.size());
    }
    if (m_failures > 0)
        std::printf("%d benchmark(s) FAILED; see the messages above.\n", m_failures);
    std::fflush(stdout);
}

} // namespace vorlind_bench
