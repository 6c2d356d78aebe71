/*
 * Runs the command line's exports on a document in memory and checks files, messages and exit
 * code. Load puts a test model into the document, and Run calls RunExports with stderr captured
 * into errors, which the tests read afterwards. One test compares the files with those
 * ExportToFile writes for the same model and material; the other goes through failures, alone and
 * combined.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "ExportTestModel.h"
#include "cli/Commands.h"
#include "document/DocumentData.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WholeFile.h"

namespace {

// A document holding the model, as an Open would leave it.
class ExportCommandTest : public testing::Test {
  protected:
    // The model gives up ownership through release, so the document's raw pointers are the only
    // handles left to the cloud and the mesh.
    void Load(ExportTestModel model) {
        data.m_pCloud = model.cloud.release();
        data.m_pMesh = model.mesh.release();
    }

    // Each call replaces errors, so messages must be checked before the next Run.
    int Run(const CommandLine& commandLine) {
        testing::internal::CaptureStderr();
        const int exitCode = static_cast<int>(RunExports(commandLine, data));
        errors = testing::internal::GetCapturedStderr();
        return exitCode;
    }

    DocumentData data;
    TempDirectory directory;
    std::string errors;
};

TEST_F(ExportCommandTest, WritesEveryRequestedFileAsTheViewerDoes) {
    Load(MakeGridModel(4, 3));
    CommandLine commandLine;
    commandLine.exportPaths = {
        {ExportFormat::Vrml, directory.File("scan.wrl")},
        {ExportFormat::RhinoPoints, directory.File("points.txt")},
        {ExportFormat::RhinoFaces, directory.File("faces.txt")},
        {ExportFormat::RawTriangles, directory.File("scan.raw")},
    };
    // The six values differ from each other, so two fields exchanged on the way to the writer
    // would change the VRML output.
    commandLine.material.transparency = 0.25f;
    commandLine.material.ambientIntensity = 0.5f;
    commandLine.material.diffuseRed = 0.1f;
    commandLine.material.diffuseGreen = 0.2f;
    commandLine.material.diffuseBlue = 0.3f;
    commandLine.material.shininess = 0.75f;

    EXPECT_EQ(Run(commandLine), 0);
    EXPECT_EQ(errors, "");

    Material material;
    material.transparency = 0.25f;
    material.ambientIntensity = 0.5f;
    material.diffuseRed = 0.1f;
    material.diffuseGreen = 0.2f;
    material.diffuseBlue = 0.3f;
    material.shininess = 0.75f;
    for (const auto& [format, path] : commandLine.exportPaths) {
        SCOPED_TRACE(path);
        std::string expected;
        {
            // The reference goes to another folder under another name, so the comparison also
            // shows that the contents do not depend on the path.
            TempDirectory viewer;
            EXPECT_EQ(ExportToFile(format, data, viewer.File("out"), material),
                      ExportResult::Written);
            expected = ReadWholeFile(viewer.File("out"));
        }
        EXPECT_EQ(ReadWholeFile(path), expected);
    }
}

// Exit code 2 means there was nothing to export and 1 that a file could not be opened or written.
// When both happen, as in the last case, the code is 1: the worst is not the largest number.
TEST_F(ExportCommandTest, ReportsEachFailureAndExitsWithTheWorst) {
    // No triangle file: the points can be exported, the triangles cannot.
    Load(MakeModel({{1, 2, 3}, {4, 5, 6}}, {}));
    struct Case {
        const char* name;
        std::string vrml;
        std::string points;
        std::string raw;
        int exitCode;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"nothing to export",
         directory.File("a.wrl"),
         directory.File("a.txt"),
         "",
         2,
         {"No data to export"}},
        {"cannot open", "", directory.File("missing/a.txt"), "", 1, {"Could not open file"}},
        {"write failed", "", directory.Device("full"), "", 1, {"Could not write file"}},
        {"both",
         directory.File("b.wrl"),
         directory.File("missing/b.txt"),
         directory.File("b.raw"),
         1,
         {"No data to export", "Could not open file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Device gives an empty path when it cannot make the node, which leaves the "write failed"
        // case with no request at all.
        if (c.vrml.empty() && c.points.empty() && c.raw.empty()) {
            continue;  // no device node could be made here
        }
        CommandLine commandLine;
        const std::pair<ExportFormat, std::string> requests[] = {
            {ExportFormat::Vrml, c.vrml},
            {ExportFormat::RhinoPoints, c.points},
            {ExportFormat::RawTriangles, c.raw},
        };
        for (const auto& [format, path] : requests) {
            // An empty path in a case means that this format is not requested.
            if (!path.empty()) {
                commandLine.exportPaths[format] = path;
            }
        }
        EXPECT_EQ(Run(commandLine), c.exitCode);
        for (const std::string& message : c.messages) {
            // Searched for rather than compared whole, because the captured text may hold several
            // messages and their paths.
            EXPECT_NE(errors.find(message), std::string::npos) << errors;
        }
    }
    // The point list was still written beside the refused VRML export.
    EXPECT_EQ(ReadWholeFile(directory.File("a.txt")),
              "Points\n1.000000,2.000000,3.000000\n4.000000,5.000000,6.000000\nEnter\n");
    // A refused export must leave no file: a.wrl, b.wrl and b.raw would be found here. The device
    // "full" is there only if it could be made.
    for (const std::string& name : directory.List()) {
        EXPECT_TRUE(name == "a.txt" || name == "full") << name;
    }
}

}  // namespace
