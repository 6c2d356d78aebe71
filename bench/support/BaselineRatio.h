#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// A benchmark to compare against its baseline in the same run, both named as
// Google Benchmark prints them without the repetition suffix, e.g.
// "ReadPointFile/block_reader" or "BM_RebuildLarge/1/1".
struct BaselineComparison {
    std::string measured;
    std::string baseline;
};

// The wall-clock seconds per iteration of every repetition of every
// benchmark, and ratios of their medians. A median, not a mean or the last
// row: one cold or disturbed repetition must not decide the ratio.
class RepetitionTimes {
  public:
    void Add(const std::string& name, double secondsPerIteration);
    // The median of name's repetitions; none when it was not run.
    std::optional<double> Median(const std::string& name) const;
    std::size_t Count(const std::string& name) const;
    // How many times as fast measured was as baseline: the baseline's median
    // time over the measured one's. None unless both were run.
    std::optional<double> Ratio(const BaselineComparison& comparison) const;

  private:
    std::map<std::string, std::vector<double>> times;
};

// Prints the runs as the console reporter does and keeps each repetition's
// time; the aggregate rows (mean, median, deviation) it prints are not kept.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // One line per comparison whose two benchmarks both ran.
    void PrintRatios(const std::vector<BaselineComparison>& comparisons) const;
    const RepetitionTimes& Times() const { return times; }

  private:
    RepetitionTimes times;
};

// The main function of every benchmark program: runs the benchmarks the
// command line selects, each repeated 3 times unless --benchmark_repetitions
// says otherwise, in random interleaved order, so that no benchmark always
// runs first on a cold cache and heap; then prints the ratios of medians.
int RunBenchmarksWithRatios(int argc, char** argv,
                            const std::vector<BaselineComparison>& comparisons);
