/*
 * Exports one model in four formats before and after switching to a locale with a decimal comma,
 * and requires the same bytes both times.
 */
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "ExportTestModel.h"
#include "document/ExportSequence.h"
#include "tests/support/ScopedProcessLocale.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WholeFile.h"

namespace {

// Every format, written to files through the whole export path.
std::string ExportAll(const ExportTestModel& model, const TempDirectory& directory) {
    Material material;
    material.transparency = 0.5f;
    material.shininess = 0.125f;
    std::string all;
    for (ExportFormat format : {ExportFormat::Vrml, ExportFormat::RhinoPoints,
                                ExportFormat::RhinoFaces, ExportFormat::RawTriangles}) {
        // Each format replaces the file of the one before, so it is read back before the next
        // export.
        const std::string path = directory.File("out");
        EXPECT_EQ(ExportToFile(format, model.Source(), path, material), ExportResult::Written);
        all += ReadWholeFile(path);
    }
    return all;
}

TEST(ExportLocale, ACommaDecimalLocaleChangesNoByte) {
    const ExportTestModel model = MakeGridModel(7, 6);
    TempDirectory directory;
    const std::string inC = ExportAll(model, directory);

    ScopedProcessLocale german("de_DE.UTF-8");
    if (!german.IsSet()) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/setup.sh makes it)";
    }
    // Shows that printf really writes a comma here; without that, equal exports would prove
    // nothing.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const std::string inGerman = ExportAll(model, directory);

    ASSERT_STREQ(probe, "1,5") << "the locale does not use a decimal comma";
    EXPECT_EQ(inGerman, inC);
    // Two exports could agree and both be wrong, so the transparency must appear with its point.
    EXPECT_NE(inC.find("0.500000"), std::string::npos);
}

}  // namespace
