// The one export sequence of the viewer and the batch command: which answer it
// asks for when, and what it leaves on disk.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExportTestModel.h"
#include "document/ExportSequence.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WholeFile.h"

namespace {

// Choices that note what was asked, and what the folder held at the time.
struct RecordingChoices {
    // The callbacks capture this object and the folder by reference, so both must stay in place
    // while the choices are in use; a copy would still record into the original. The path and the
    // material are captured by value. An empty path stands for a cancelled choice.
    explicit RecordingChoices(const TempDirectory& directory, std::optional<std::string> path,
                              Material material = {}) {
        choices.choosePath = [this, path] {
            asked.push_back("path");
            return path;
        };
        choices.chooseMaterial = [this, &directory, material] {
            asked.push_back("material");
            filesWhenMaterialAsked = directory.List().size();
            return material;
        };
    }

    ExportChoices choices;
    std::vector<std::string> asked;
    // Also 0 when the material was not asked for, so a test that expects 1 shows that the question
    // was put at all.
    std::size_t filesWhenMaterialAsked = 0;
};

// Each case names the result and the exact list of questions. The list has to end where the run
// stops: a source with nothing to export is refused before the path is asked for, and a place that
// cannot be opened before the material is.
TEST(ExportSequence, AsksEachAnswerAtItsStepAndStopsAtTheFirstFailure) {
    const ExportTestModel model = MakeGridModel(3, 3);
    const ExportTestModel pointsOnly = MakeModel({{1, 2, 3}}, {});
    struct Case {
        const char* name;
        ExportFormat format;
        // A reference to one of the two models above, which are built once and shared by the
        // cases.
        const ExportTestModel& model;
        bool cancel;
        bool unwritable;
        ExportResult result;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"vrml",
         ExportFormat::Vrml,
         model,
         false,
         false,
         ExportResult::Written,
         {"path", "material"}},
        {"no material for rhino",
         ExportFormat::RhinoFaces,
         model,
         false,
         false,
         ExportResult::Written,
         {"path"}},
        {"no material for raw",
         ExportFormat::RawTriangles,
         model,
         false,
         false,
         ExportResult::Written,
         {"path"}},
        {"nothing to export asks nothing",
         ExportFormat::Vrml,
         pointsOnly,
         false,
         false,
         ExportResult::NothingToExport,
         {}},
        {"cancelled", ExportFormat::Vrml, model, true, false, ExportResult::Cancelled, {"path"}},
        {"unwritable place, no material asked",
         ExportFormat::Vrml,
         model,
         false,
         true,
         ExportResult::CouldNotOpen,
         {"path"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        std::optional<std::string> path;
        if (!c.cancel) {
            // The folder missing is never made, so a file inside it cannot be opened.
            path = c.unwritable ? directory.File("missing/out") : directory.File("out");
        }
        RecordingChoices recording(directory, path);
        EXPECT_EQ(RunExportSequence(c.format, c.model.Source(), recording.choices), c.result);
        // Compares the order too: the path must come before the material.
        EXPECT_EQ(recording.asked, c.asked);
        const bool written = c.result == ExportResult::Written;
        // A written export leaves its target alone in the folder, without a temporary file beside
        // it; the other results leave the folder empty.
        EXPECT_EQ(directory.List().size(), written ? 1u : 0u);
        if (written) {
            // The recorder answers with a default Material, the same as the default argument of
            // ExportToString, so the two texts can be equal.
            EXPECT_EQ(ReadWholeFile(directory.File("out")), ExportToString(c.format, c.model));
        }
    }
}

// Asking after the file is made means that an unwritable place is found before the user has to
// answer. The chosen values must still reach the file, so the text is compared with an in-memory
// export that uses the same material.
TEST(ExportSequence, TheMaterialIsAskedOnceTheFileIsMadeAndIsWritten) {
    const ExportTestModel model = MakeGridModel(3, 2);
    Material material;
    material.transparency = 0.25f;
    material.diffuseGreen = 0.5f;
    TempDirectory directory;
    RecordingChoices recording(directory, directory.File("scan.wrl"), material);

    EXPECT_EQ(RunExportSequence(ExportFormat::Vrml, model.Source(), recording.choices),
              ExportResult::Written);
    EXPECT_EQ(recording.filesWhenMaterialAsked, 1u) << "the file was not made before the question";
    EXPECT_EQ(ReadWholeFile(directory.File("scan.wrl")),
              ExportToString(ExportFormat::Vrml, model, material));
}

TEST(ExportFiles, CompanionsArePutInPlaceWithTheChosenFileOrNotAtAll) {
    TempDirectory directory;
    {
        // The block ends the life of files before the folder is listed, so the listing shows what
        // remains once the object is gone.
        ExportFiles files;
        ASSERT_TRUE(files.Create(directory.File("scan.obj")));
        ExportWriter* companion = files.AddCompanion(directory.File("scan.mtl"));
        ASSERT_NE(companion, nullptr);
        companion->Text("material");
        files.GetWriter().Text("mesh");
        EXPECT_EQ(files.GetPath(), directory.File("scan.obj"));
        EXPECT_TRUE(files.Commit());
    }
    // The listing is expected in name order, although scan.obj was created first.
    EXPECT_EQ(directory.List(), (std::vector<std::string>{"scan.mtl", "scan.obj"}));
    EXPECT_EQ(ReadWholeFile(directory.File("scan.obj")), "mesh");
    EXPECT_EQ(ReadWholeFile(directory.File("scan.mtl")), "material");

    // A companion that cannot be made: nothing is replaced and nothing is left behind.
    {
        ExportFiles files;
        // Uses the names of the files just written, so their old text shows whether anything was
        // replaced.
        ASSERT_TRUE(files.Create(directory.File("scan.obj")));
        // This companion can be made, yet it must not take its place either once the next one is
        // refused.
        ASSERT_NE(files.AddCompanion(directory.File("scan.mtl")), nullptr);
        EXPECT_EQ(files.AddCompanion(directory.File("missing/scan.png")), nullptr);
        // The refusal is remembered, so Commit fails even for a caller that ignored the null
        // pointer and went on writing, as the next lines do.
        EXPECT_TRUE(files.CompanionRefused());
        files.GetWriter().Text("other mesh");
        EXPECT_FALSE(files.Commit());
    }
    EXPECT_EQ(directory.List(), (std::vector<std::string>{"scan.mtl", "scan.obj"}));
    EXPECT_EQ(ReadWholeFile(directory.File("scan.obj")), "mesh");
    EXPECT_EQ(ReadWholeFile(directory.File("scan.mtl")), "material");
}

}  // namespace
