/*
 * Checks the two texts made from a view's relative transform: a report over several lines with six
 * decimals, and a one-line status with three decimals for translations and one for angles. A
 * shared table holds transforms with their exact expected texts, and other tests pick its first
 * two rows by index, so the order of those rows matters. The last test leaves the table and
 * compares the report with snprintf over many accumulated values.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "interaction/TransformationReport.h"
#include "tests/support/ScopedProcessLocale.h"

namespace {

ViewState WithRelative(const Vector3& translation, const Vector3& rotation) {
    ViewState view;
    view.ResetTransforms();
    view.m_relTranslation = translation;
    view.m_relRotation = rotation;
    return view;
}

struct ReportCase {
    const char* name;
    Vector3 translation;
    Vector3 rotation;
    const char* report;
    const char* status;
};

// The table is built on the first call and lives until the program ends, so a test may hold a
// reference to one row.
const std::vector<ReportCase>& ReportCases() {
    // Rounding follows the stored double: -12.0625 is an exact tie and goes to the even -12.062,
    // while 0.05 is stored slightly high and gives 0.1. A negative value that rounds to zero keeps
    // its sign, as in -0.000000.
    static const std::vector<ReportCase> cases = {
        {"nothing aligned",
         {},
         {},
         "Tx =\t0.000000 \nTy =\t0.000000\nTz =\t0.000000\n\n"
         "      Rx =\t0.000000 \nRy =\t0.000000\nRz =\t0.000000",
         "T 0.000 0.000 0.000  R 0.0 0.0 0.0"},
        {"one step of each kind",
         {0.002, 0, 0},
         {1, -3, 0},
         "Tx =\t0.002000 \nTy =\t0.000000\nTz =\t0.000000\n\n"
         "      Rx =\t1.000000 \nRy =\t-3.000000\nRz =\t0.000000",
         "T 0.002 0.000 0.000  R 1.0 -3.0 0.0"},
        {"more than one turn, negative translations",
         {-0.25, 1.5, -12.0625},
         {370, -720, 45},
         "Tx =\t-0.250000 \nTy =\t1.500000\nTz =\t-12.062500\n\n"
         "      Rx =\t370.000000 \nRy =\t-720.000000\nRz =\t45.000000",
         "T -0.250 1.500 -12.062  R 370.0 -720.0 45.0"},
        // Sums of 0.002 steps are not exact; the six decimals round them.
        {"accumulated steps",
         {0.002 * 3, -0.0000005, 0.0000015},
         {0.05, 0, 0},
         "Tx =\t0.006000 \nTy =\t-0.000000\nTz =\t0.000002\n\n"
         "      Rx =\t0.050000 \nRy =\t0.000000\nRz =\t0.000000",
         "T 0.006 -0.000 0.000  R 0.1 0.0 0.0"},
    };
    return cases;
}

}  // namespace

TEST(TransformationReport, FormatsTheRelativeTransformExactly) {
    for (const ReportCase& c : ReportCases()) {
        SCOPED_TRACE(c.name);
        const ViewState view = WithRelative(c.translation, c.rotation);
        EXPECT_EQ(FormatTransformationReport(view), c.report);
        EXPECT_EQ(FormatTransformationStatus(view), c.status);
    }
}

TEST(TransformationReport, IgnoresTheGlobalTransform) {
    ViewState view = WithRelative({}, {});
    view.m_globalTranslation = Vector3(5, 6, 7);
    view.m_globalRotation = Vector3(8, 9, 10);
    EXPECT_EQ(FormatTransformationReport(view), ReportCases()[0].report);
}

TEST(TransformationReport, WritesPointsUnderACommaLocale) {
    ScopedProcessLocale german("de_DE.UTF-8");
    // Without the locale the texts would be written with decimal points anyway and the test would
    // prove nothing, so it is skipped.
    if (!german.IsSet()) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    const ReportCase& c = ReportCases()[1];
    const ViewState view = WithRelative(c.translation, c.rotation);
    EXPECT_EQ(FormatTransformationReport(view), c.report);
    EXPECT_EQ(FormatTransformationStatus(view), c.status);
}

// A fixed-size text buffer would cut such a text; it is never cut.
TEST(TransformationReport, HugeValuesAreWrittenInFull) {
    const ViewState view = WithRelative({1e300, -1e300, 0}, {1e300, 0, 0});
    const std::string report = FormatTransformationReport(view);
    // 1e300 has 301 digits before the point, and three such values make over 900 characters.
    EXPECT_GT(report.size(), 3u * 300u);
    EXPECT_EQ(report.substr(0, 7), "Tx =\t10");
    EXPECT_EQ(report.substr(report.size() - 13), "Rz =\t0.000000");
}

// The report is defined by printf's "%f" in the "C" locale; compare with it
// over values a session can reach: sums of many 0.002 steps and whole degrees.
TEST(TransformationReport, MatchesPrintfOverReachableValues) {
    const char* format = "Tx =\t%f \nTy =\t%f\nTz =\t%f\n\n      Rx =\t%f \nRy =\t%f\nRz =\t%f";
    // snprintf takes its decimal mark from the process locale, so a locale left set by an earlier
    // test would spoil the expected text. Passing nullptr only asks for the current name.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    Vector3 translation;
    Vector3 rotation;
    for (int step = 0; step < 2000; ++step) {
        translation.x += 0.002;
        translation.y -= 0.002 * (step % 7);
        translation.z += 0.002 * (step % 3) - 0.003;
        rotation.x += 1.0;
        rotation.y -= step % 5;
        rotation.z += 0.5 * (step % 2);
        // The values stay within a few thousand, so each number takes at most 12 characters, as in
        // -4000.000000, and the six of them fit easily.
        char expected[512];
        std::snprintf(expected, sizeof expected, format, translation.x, translation.y,
                      translation.z, rotation.x, rotation.y, rotation.z);
        const std::string actual = FormatTransformationReport(WithRelative(translation, rotation));
        ASSERT_EQ(actual, expected) << "step " << step;
    }
}
