/*
 * Feeds hand-made benchmark runs to the reporter and checks the times it keeps. Repetitions are
 * gathered by benchmark name, reduced to a median, and two medians give a ratio: the second name's
 * over the first's. Errored runs and summary rows must not count, and a ratio that cannot be
 * formed comes back empty.
 */
#include "bench/support/BaselineRatio.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using BenchmarkRun = benchmark::BenchmarkReporter::Run;

// A run carries its accumulated time, so the seconds of one iteration are multiplied up: 0.2 s
// over 3 iterations is stored as 0.6.
BenchmarkRun Repetition(const std::string& name, double seconds, int iterations = 3) {
    BenchmarkRun run;
    run.run_name.function_name = name;
    run.iterations = iterations;
    run.real_accumulated_time = seconds * iterations;
    run.cpu_accumulated_time = run.real_accumulated_time;
    return run;
}

// The summary rows Google Benchmark appends after a benchmark's repetitions;
// the coefficient of variation comes last, a fraction, not a time.
std::vector<BenchmarkRun> Aggregates(const std::string& name, double mean, double cv) {
    std::vector<BenchmarkRun> rows;
    for (const auto& [aggregate, value] :
         {std::pair{"mean", mean}, {"median", mean}, {"stddev", mean * cv}, {"cv", cv}}) {
        BenchmarkRun row = Repetition(name, value);
        row.run_type = BenchmarkRun::RT_Aggregate;
        row.aggregate_name = aggregate;
        rows.push_back(row);
    }
    return rows;
}

class RatioReporterTest : public testing::Test {
  protected:
    RatioReporterTest() {
        reporter.SetOutputStream(&printed);
        reporter.SetErrorStream(&printed);
    }

    void Report(const std::string& name, const std::vector<double>& seconds, double cv) {
        std::vector<BenchmarkRun> runs;
        for (double s : seconds) {
            runs.push_back(Repetition(name, s));
        }
        reporter.ReportRuns(runs);
        reporter.ReportRuns(Aggregates(name, seconds[0], cv));
    }

    // Declared before the reporter, which holds its address, so it is built first and destroyed
    // last.
    std::ostringstream printed;
    RatioReporter reporter;
};

TEST_F(RatioReporterTest, RatioIsOfMediansOfRepetitionsNotOfTheLastSummaryRow) {
    // The baseline's first repetition ran cold; the summary rows must be ignored.
    Report("Fprintf", {3.8, 1.2, 1.3}, 0.05);
    Report("Writer", {0.25, 0.2, 0.21}, 0.12);
    const RepetitionTimes& times = reporter.Times();
    // Three, not seven: the four summary rows were not added.
    EXPECT_EQ(times.Count("Fprintf"), 3u);
    EXPECT_DOUBLE_EQ(*times.Median("Fprintf"), 1.3);
    // Sorted, the baseline is 1.2, 1.3, 3.8 and the writer 0.2, 0.21, 0.25, so the ratio is about
    // 6.2.
    EXPECT_DOUBLE_EQ(*times.Ratio({"Writer", "Fprintf"}), 1.3 / 0.21);
}

TEST_F(RatioReporterTest, ErroredRunsAreLeftOutAndArgumentsKeepBenchmarksApart) {
    BenchmarkRun failed = Repetition("Rebuild", 100.0);
    failed.error_occurred = true;
    BenchmarkRun withColor = Repetition("Rebuild", 2.0);
    withColor.run_name.args = "1/1";
    BenchmarkRun plain = Repetition("Rebuild", 1.0);
    plain.run_name.args = "0/0";
    reporter.ReportRuns({failed, withColor, plain});
    const RepetitionTimes& times = reporter.Times();
    // The arguments are part of the name, so a bare "Rebuild" could only have come from the failed
    // run.
    EXPECT_EQ(times.Count("Rebuild"), 0u);
    EXPECT_DOUBLE_EQ(*times.Ratio({"Rebuild/0/0", "Rebuild/1/1"}), 2.0);
}

TEST(RepetitionTimesTest, MedianOfAnEvenCountAndRatiosOfWhatDidNotRun) {
    RepetitionTimes times;
    for (double s : {4.0, 1.0, 3.0, 2.0}) {
        times.Add("Baseline", s);
    }
    // The mean of the two middle values, 2 and 3.
    EXPECT_DOUBLE_EQ(*times.Median("Baseline"), 2.5);
    EXPECT_FALSE(times.Median("Measured").has_value());
    EXPECT_FALSE(times.Ratio({"Measured", "Baseline"}).has_value());
    times.Add("Measured", 0.0);
    EXPECT_FALSE(times.Ratio({"Measured", "Baseline"}).has_value()) << "no division by zero";
}

}  // namespace
