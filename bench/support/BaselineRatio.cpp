/*
 * Times benchmarks over several repetitions and prints how a measured one compares with its
 * baseline. The reporter passes each batch of runs on to the console output and files the time of
 * every successful repetition under its printed name. The ratios are worked out from those stored
 * times, so they can be printed only after the benchmarks have run.
 */
#include "bench/support/BaselineRatio.h"

#include <algorithm>
#include <cstdio>

void RepetitionTimes::Add(const std::string& name, double secondsPerIteration) {
    times[name].push_back(secondsPerIteration);
}

std::optional<double> RepetitionTimes::Median(const std::string& name) const {
    const auto found = times.find(name);
    if (found == times.end() || found->second.empty()) {
        return std::nullopt;
    }
    // Sorts a copy, so the stored times keep the order they were measured in. Times of 3, 1 and 2
    // give 2; with a fourth time of 4 the middle pair gives 2.5.
    std::vector<double> sorted = found->second;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
}

std::size_t RepetitionTimes::Count(const std::string& name) const {
    const auto found = times.find(name);
    return found == times.end() ? 0 : found->second.size();
}

std::optional<double> RepetitionTimes::Ratio(const BaselineComparison& comparison) const {
    const std::optional<double> measured = Median(comparison.measured);
    const std::optional<double> baseline = Median(comparison.baseline);
    // Written as a negated comparison so that NaN is turned away along with zero, before the
    // division.
    if (!measured || !baseline || !(*measured > 0.0)) {
        return std::nullopt;
    }
    // Time is the inverse of speed, hence baseline on top: 6 s against 2 s gives 3, three times as
    // fast.
    return *baseline / *measured;
}

namespace {

// The name as printed, less the suffixes that every repetition shares.
std::string NameOf(const benchmark::BenchmarkReporter::Run& run) {
    // This must build the same text that a BaselineComparison holds, or the lookup by name finds
    // nothing.
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) {
        name += "/" + run.run_name.args;
    }
    return name;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
            // The accumulated time covers all iterations of the repetition, so it is divided by
            // their number.
            times.Add(NameOf(run), run.real_accumulated_time / static_cast<double>(run.iterations));
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::PrintRatios(const std::vector<BaselineComparison>& comparisons) const {
    for (const BaselineComparison& comparison : comparisons) {
        if (const std::optional<double> ratio = times.Ratio(comparison)) {
            std::printf("%s is %.3gx as fast as %s (medians of %zu and %zu repetitions)\n",
                        comparison.measured.c_str(), *ratio, comparison.baseline.c_str(),
                        times.Count(comparison.measured), times.Count(comparison.baseline));
        }
    }
}

int RunBenchmarksWithRatios(int argc, char** argv,
                            const std::vector<BaselineComparison>& comparisons) {
    // Defaults first: what the command line says comes later and wins.
    std::vector<char*> arguments{argv[0]};
    // Writable arrays, because Initialize takes char** and string literals are const.
    char repetitions[] = "--benchmark_repetitions=3";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(repetitions);
    arguments.push_back(interleaving);
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    // Counted before the closing null is added, as argc does not include it.
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(comparisons);
    benchmark::Shutdown();
    return 0;
}
