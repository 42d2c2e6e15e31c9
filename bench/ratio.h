// Side-by-side benchmark comparisons: every pair runs in the same process, and the ratio of
// the best times (or, for a pair measured in turns inside one benchmark, the median of its
// repetitions' ratios) is printed as "ratio NAME VALUE goal <= GOAL", or, for a figure shown
// beside the lines to read them by, "ratio NAME VALUE (no goal)".
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchratio {

// Names are benchmark function names (best time per iteration) or "FUNCTION:COUNTER" (the
// counter's value in the best run of that benchmark).
struct Comparison {
    std::string name;
    std::string subject;    // what is measured
    std::string reference;  // what it is measured against ("" = a fixed reference)
    double referenceValue = 0;  // used when `reference` is empty (seconds for times)
    double goal = 1;  // 0: no goal
    // True when subject and reference are two counters of one benchmark that measured both
    // in turns, frame by frame: each repetition gives a ratio, the median is printed.
    bool paired = false;
};

inline std::vector<Comparison>& comparisons() {
    static std::vector<Comparison> c;
    return c;
}

// Keeps the best (smallest) time of every benchmark across repetitions.
class BestTimes : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> best;  // seconds per iteration, and "NAME:COUNTER" values
    std::map<std::string, std::vector<double>> every;  // "NAME:COUNTER" of every repetition
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            double s = r.GetAdjustedRealTime() * multiplier(r.time_unit);
            std::string name = r.run_name.function_name;
            for (const auto& [counter, value] : r.counters) every[name + ":" + counter].push_back(value);
            auto it = best.find(name);
            if (it == best.end() || s < it->second) {
                best[name] = s;
                for (const auto& [counter, value] : r.counters) best[name + ":" + counter] = value;
            }
        }
    }
    static double multiplier(benchmark::TimeUnit u) {
        switch (u) {
        case benchmark::kNanosecond: return 1e-9;
        case benchmark::kMicrosecond: return 1e-6;
        case benchmark::kMillisecond: return 1e-3;
        default: return 1;
        }
    }
};

// Runs the repetitions of the compared benchmarks interleaved, so that a noisy moment on the
// machine hits both sides alike (unless the caller says otherwise).
inline void interleaveByDefault(int& argc, char**& argv) {
    static std::vector<char*> args;
    static char flag[] = "--benchmark_enable_random_interleaving=true";
    args.assign(argv, argv + argc);
    bool given = false;
    for (int i = 1; i < argc; ++i) given |= std::string(argv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0;
    if (!given) args.insert(args.begin() + 1, flag);
    args.push_back(nullptr);
    argc = int(args.size()) - 1;
    argv = args.data();
}

inline void printLine(const Comparison& c, double value) {
    if (c.goal > 0) std::printf("ratio %s %.3f goal <= %.2f\n", c.name.c_str(), value, c.goal);
    else std::printf("ratio %s %.3f (no goal)\n", c.name.c_str(), value);
}

inline int runAndReport(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int missing = 0;
    // The console reporter ends with a colour reset; keep it off the first ratio line.
    std::fflush(stdout);
    std::printf("\n");
    for (const Comparison& c : comparisons()) {
        if (c.paired) {
            const std::vector<double>& a = reporter.every[c.subject];
            const std::vector<double>& b = reporter.every[c.reference];
            std::vector<double> ratios;
            for (size_t i = 0; i < a.size() && i < b.size(); ++i)
                if (b[i] > 0) ratios.push_back(a[i] / b[i]);
            if (ratios.empty()) {
                std::printf("ratio %s skipped (%s did not run)\n", c.name.c_str(), c.subject.c_str());
                ++missing;
                continue;
            }
            std::sort(ratios.begin(), ratios.end());
            size_t n = ratios.size();
            double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
            printLine(c, median);
            continue;
        }
        auto s = reporter.best.find(c.subject);
        double ref = c.referenceValue;
        if (!c.reference.empty()) {
            auto r = reporter.best.find(c.reference);
            ref = r == reporter.best.end() ? 0 : r->second;
        }
        if (s == reporter.best.end() || ref <= 0) {
            std::printf("ratio %s skipped (%s did not run)\n", c.name.c_str(), c.subject.c_str());
            ++missing;
            continue;
        }
        printLine(c, s->second / ref);
    }
    std::fflush(stdout);
    benchmark::Shutdown();
    return missing ? 1 : 0;
}

}  // namespace benchratio
