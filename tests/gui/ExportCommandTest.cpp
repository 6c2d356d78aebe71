// The exports as the user runs them: guard, save dialog, Material dialog
// for VRML, the file and every failure message.

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/textctrl.h>
#include <cstring>

#include "document/wx/MaterialDlg.h"
#include "document/wx/UnitIntervalValidator.h"
#include "res/CommandIds.h"
#include "tests/gui/GuiEnvironment.h"
#include "tests/gui/ModalExpectations.h"

namespace {

// One row for each export command. The filter is the text the prompter must be given, firstLine is
// compared as the start of the written file, and needsTriangles marks the exports that refuse a
// cloud that has points but no triangles.
struct ExportCase {
    int id;
    const char* file;
    const char* filter;
    const char* firstLine;
    bool needsTriangles;
};

// The VRML row must stay first, because a test below takes it as kExports[0]. The file names
// differ, so no export overwrites another's result. Both PLY formats begin with "ply", so their
// expected text runs on into the second line, where they part.
const ExportCase kExports[] = {
    {ID_EXPORT_VRML, "out.wrl", "VRML Files(*.wrl)|*.wrl|All Files (*.*)|*.*", "#VRML V2.0 utf8",
     true},
    {ID_EXPORT_RHINO_POINTS, "points.txt", "Command Lists(*.txt)|*.txt|All Files (*.*)|*.*",
     "Points", false},
    {ID_EXPORT_RHINO_TRIANGLES, "faces.txt", "Command Lists(*.txt)|*.txt|All Files (*.*)|*.*",
     "3DFace", true},
    {ID_EXPORT_RAW_TRIANGLES, "out.raw", "Raw Triangles(*.raw)|*.raw|All Files (*.*)|*.*",
     "Object1", true},
    {ID_EXPORT_PLY, "out.ply", "PLY Files (*.ply)|*.ply|All Files (*.*)|*.*",
     "ply\nformat binary_little_endian 1.0", false},
    {ID_EXPORT_PLY_ASCII, "text.ply", "PLY Files (*.ply)|*.ply|All Files (*.*)|*.*",
     "ply\nformat ascii 1.0", false},
    {ID_EXPORT_OBJ, "out.obj", "Wavefront OBJ Files (*.obj)|*.obj|All Files (*.*)|*.*",
     "# Tornesk scan, file coordinates", false},
    {ID_EXPORT_GLTF, "out.glb", "glTF Binary Files (*.glb)|*.glb|All Files (*.*)|*.*", "glTF",
     false},
};

// The user sets a box of the Material dialog and presses OK: the dialog's own
// checks run as they would on the button.
int PressOk(CMaterialDlg* dialog) {
    // Validation comes first, and a refusal stops the transfer, so the dialog's members keep their
    // earlier values. wxID_NONE stands for a dialog that is still open.
    return dialog->Validate() && dialog->TransferDataFromWindow() ? wxID_OK : wxID_NONE;
}

// Puts the whole text in at once: ChangeValue() sends no text event and passes no key handler.
// TypeKeys() is the one to use when the handling of single keys matters.
void Type(CMaterialDlg* dialog, int id, const char* text) {
    auto* box = wxDynamicCast(dialog->FindWindow(id), wxTextCtrl);
    // A failed ASSERT leaves just this helper, not the calling test, which carries on after the
    // failure is recorded.
    ASSERT_NE(box, nullptr);
    box->ChangeValue(text);
}

// Types text into the box key by key, as the keyboard does: each key passes
// the box's handlers, its validator among them, and lands in the box unless
// one of them takes it.
void TypeKeys(CMaterialDlg* dialog, int id, const wxString& text) {
    auto* box = wxDynamicCast(dialog->FindWindow(id), wxTextCtrl);
    ASSERT_NE(box, nullptr);
    // The box is emptied first, so the text of the previous case cannot mix with this one; typing
    // "" then leaves an empty box.
    box->Clear();
    for (const wxUniChar ch : text) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_uniChar = ch;
        key.m_keyCode = static_cast<int>(ch.GetValue());
        // Handlers find the control a key belongs to through the event object, which a hand-made
        // event does not have by itself.
        key.SetEventObject(box);
        // False means that no handler kept the key. A hand-made event never reaches the native
        // control, so the character has to be written here; for ".5" that happens once for the dot
        // and once for the digit.
        if (!box->GetEventHandler()->ProcessEvent(key)) {
            box->WriteText(wxString(ch));
        }
    }
}

class ExportCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { Gui::Reset(); }

    // Removes what an earlier test may have left under this name, so that text read back later
    // must come from the export under test.
    static wxString Target(const char* name) {
        const wxString path = Gui::ScratchDir() + "/" + name;
        if (wxFileExists(path)) {
            wxRemoveFile(path);
        }
        return path;
    }

    // Runs the export with target as the chosen path; VRML's Material dialog
    // is cancelled.
    static void Export(const ExportCase& c, const wxString& target) {
        Gui::Prompter().savePaths.push_back(target);
        // The VRML command opens the Material dialog before it returns, so the answer must be in
        // place around the call. The other exports run without an expectation, and a dialog from
        // one of them fails the test.
        if (c.id == ID_EXPORT_VRML) {
            wxTEST_DIALOG(Gui::Command(c.id),
                          ExpectDialog<CMaterialDlg>([](CMaterialDlg*) { return wxID_CANCEL; }));
        } else {
            Gui::Command(c.id);
        }
    }
};

TEST_F(ExportCommandTest, EachExportWritesItsFormat) {
    Gui::Open(Gui::Fixture("gui-square.pts"));
    for (const ExportCase& c : kExports) {
        SCOPED_TRACE(c.file);
        const wxString target = Target(c.file);
        Export(c, target);
        EXPECT_EQ(Gui::Prompter().lastChoice.filter, c.filter);
        const std::string text = ReadText(target);
        // substr() shortens the range to the text there is, so a missing or short file gives a
        // failed comparison and not an exception.
        EXPECT_EQ(text.substr(0, std::strlen(c.firstLine)), c.firstLine);
    }
}

TEST_F(ExportCommandTest, CancelledMaterialDialogWritesTheDefaults) {
    Gui::Open(Gui::Fixture("gui-square.pts"));
    const wxString target = Target("defaults.wrl");
    // Cancel in the Material dialog does not cancel the export: the file is still written, with
    // the default material.
    Export(kExports[0], target);
    const std::string text = ReadText(target);
    // The line end is part of the searched text, so the number has to stop after its six decimals.
    EXPECT_NE(text.find("transparency     0.000000\n"), std::string::npos);
    EXPECT_NE(text.find("ambientIntensity 1.000000\n"), std::string::npos);
    EXPECT_NE(text.find("diffuseColor     1.000000 1.000000 1.000000\n"), std::string::npos);
    EXPECT_NE(text.find("shininess        0.000000\n"), std::string::npos);
}

TEST_F(ExportCommandTest, MaterialDialogRefusesOutOfRangeAndKeepsCorrectedValues) {
    Gui::Open(Gui::Fixture("gui-square.pts"));
    const wxString target = Target("material.wrl");
    // Export() would answer the Material dialog with Cancel, so this test queues the path and
    // sends the command itself.
    Gui::Prompter().savePaths.push_back(target);
    const auto user = [](CMaterialDlg* dialog) {
        // The expectation answers in place of showing the dialog, and showing is what normally
        // fills the boxes; without this call they would not hold the members' values.
        dialog->TransferDataToWindow();
        auto* ambient = wxDynamicCast(dialog->FindWindow(CMaterialDlg::IDC_AMBIENT), wxTextCtrl);
        EXPECT_EQ(ambient->GetValue(), "1");
        Type(dialog, CMaterialDlg::IDC_SHININESS, "1.5");
        // The refusal comes with the toolkit's own message; the dialog stays.
        wxTEST_DIALOG(EXPECT_EQ(PressOk(dialog), wxID_NONE), wxExpectModal<wxMessageDialog>(wxOK));
        Type(dialog, CMaterialDlg::IDC_SHININESS, "0.5");
        Type(dialog, CMaterialDlg::IDC_DIFFUSE_GREEN, "0.25");
        return PressOk(dialog);
    };
    wxTEST_DIALOG(Gui::Command(ID_EXPORT_VRML), ExpectDialog<CMaterialDlg>(user));
    const std::string text = ReadText(target);
    // Just the green box was changed, so 0.25 must appear in the middle of the three colour values
    // with 1 on both sides.
    EXPECT_NE(text.find("diffuseColor     1.000000 0.250000 1.000000\n"), std::string::npos);
    EXPECT_NE(text.find("shininess        0.500000\n"), std::string::npos);
}

// Text that is not a number in 0..1 stays in the box as typed, so that OK can
// refuse it; no key is dropped on the way (that would turn "1.5" into "1.").
TEST_F(ExportCommandTest, TypedEntriesReachTheBoxAndOkRefusesTheBadOnes) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    // The decimal mark is a point, so "0,25" is refused, while blanks around a number and a
    // missing leading zero are accepted. The last row must be an accepted one, since the check
    // after the loop reads its value.
    const Case cases[] = {
        {"1.5", false}, {"-0.5", false}, {"0,25", false}, {"abc", false}, {"", false},
        {"0.25", true}, {" 1 ", true},   {"0", true},     {".5", true},
    };
    CMaterialDlg dialog;
    dialog.TransferDataToWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeKeys(&dialog, CMaterialDlg::IDC_TRANSPARENCY, c.typed);
        auto* box = wxDynamicCast(dialog.FindWindow(CMaterialDlg::IDC_TRANSPARENCY), wxTextCtrl);
        // Compared before OK is pressed, which separates a key lost while typing from a refusal by
        // the validator.
        EXPECT_EQ(box->GetValue().utf8_string(), c.typed);
        if (c.accepted) {
            EXPECT_EQ(PressOk(&dialog), wxID_OK);
        } else {
            wxTEST_DIALOG(EXPECT_EQ(PressOk(&dialog), wxID_NONE),
                          ExpectMessage(UnitIntervalValidator::RefusalMessage()));
        }
    }
    // The member holds the last accepted entry, ".5". One half is exact in binary, so the
    // comparison needs no tolerance.
    EXPECT_EQ(dialog.m_fTransparency, 0.5f);
}

TEST(UnitIntervalValidatorTest, ShowsTheShortestTextThatReadsBack) {
    for (const float value : {0.0f, 1.0f, 0.25f, 0.1f, 0.3333333f}) {
        // Starts outside 0..1, so a Parse() that returned true without storing a value could not
        // match.
        float back = -1.0f;
        EXPECT_TRUE(UnitIntervalValidator::Parse(UnitIntervalValidator::Format(value), &back));
        EXPECT_EQ(back, value);
    }
    EXPECT_EQ(UnitIntervalValidator::Format(1.0f), "1");
    // The float nearest to 0.1 is slightly larger than 0.1, yet "0.1" already reads back as that
    // same float, so no further digits are shown.
    EXPECT_EQ(UnitIntervalValidator::Format(0.1f), "0.1");
}

TEST_F(ExportCommandTest, NothingToExportIsSaidBeforeAnyDialog) {
    // An empty document; then a cloud without triangles (its sidecars are
    // missing), which only the point export can write.
    for (const ExportCase& c : kExports) {
        SCOPED_TRACE(c.file);
        wxTEST_DIALOG(Gui::Command(c.id), ExpectMessage("No data to export"));
    }
    const wxString lonely = Gui::ScratchDir() + "/lonely.pts";
    ASSERT_TRUE(wxCopyFile(Gui::Fixture("gui-square.pts"), lonely));
    Gui::Open(lonely);
    for (const ExportCase& c : kExports) {
        // Exports that can do without triangles are left out: with points loaded they would go on
        // to the save dialog and raise the request count checked below.
        if (c.needsTriangles) {
            SCOPED_TRACE(c.file);
            wxTEST_DIALOG(Gui::Command(c.id), ExpectMessage("No data to export"));
        }
    }
    // Gui::Reset() set the count to zero, so zero here shows that the refusals came before a save
    // path was asked for.
    EXPECT_EQ(Gui::Prompter().saveRequests, 0);
}

TEST_F(ExportCommandTest, UnwritablePlaceIsSaidBeforeTheMaterialDialog) {
    Gui::Open(Gui::Fixture("gui-square.pts"));
    for (const ExportCase& c : kExports) {
        SCOPED_TRACE(c.file);
        const wxString path = Gui::ScratchDir() + "/no-such-dir/" + c.file;
        Gui::Prompter().savePaths.push_back(path);
        // The message box is the sole dialog expected, for VRML too, so a Material dialog opened
        // before the file would fail the test.
        wxTEST_DIALOG(Gui::Command(c.id),
                      ExpectMessage("Could not open file " + path + ": No such file or directory"));
    }
}

TEST_F(ExportCommandTest, CancelledSaveDialogWritesNothing) {
    Gui::Open(Gui::Fixture("gui-square.pts"));
    for (const ExportCase& c : kExports) {
        Gui::Command(c.id);  // the script is empty: the user cancels
    }
    // A cancelled request is counted as well, so the eight exports must give eight requests, one
    // each. No dialog is expected, so VRML must not go on to its Material dialog.
    EXPECT_EQ(Gui::Prompter().saveRequests, static_cast<int>(std::size(kExports)));
}

TEST(DefaultExtensionTest, AddedOnlyToANameWithoutOne) {
    struct Case {
        const char* typed;
        const char* expected;
    };
    // A dot in a folder name, as in "/tmp/v1.2/scan", does not count as an extension, and one
    // typed by the user is kept even if it differs from the default. The empty path stays empty,
    // so a cancelled choice can still be told from a name.
    const Case cases[] = {
        {"/tmp/scan", "/tmp/scan.wrl"},
        {"/tmp/scan.wrl", "/tmp/scan.wrl"},
        {"/tmp/scan.txt", "/tmp/scan.txt"},
        {"/tmp/v1.2/scan", "/tmp/v1.2/scan.wrl"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(WithDefaultExtension(c.typed, "wrl"), c.expected);
    }
}

}  // namespace
