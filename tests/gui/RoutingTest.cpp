// A command goes to the view, then the document, then the frame, then the
// application; the first that handles it wins.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/TorneskApp.h"
#include "document/wx/TorneskDoc.h"
#include "interaction/wx/TorneskView.h"
#include "tests/gui/GuiEnvironment.h"

namespace {

constexpr int kProbeCommand = 16999;

// Notes that the command reached its handler and, unless told to stop it,
// passes it on.
struct Probe {
    std::string name;
    wxEvtHandler* target;
    std::vector<std::string>* log;
    bool handles = false;

    void OnCommand(wxCommandEvent& event) {
        log->push_back(name);
        event.Skip(!handles);
    }
};

class RoutingTest : public ::testing::Test {
  protected:
    // Bound once for the whole run and never unbound: the toolkit's dynamic
    // event tables do not take well to handlers coming and going on the
    // application object.
    static std::vector<Probe>& Probes() {
        static std::vector<Probe>* probes = [] {
            auto* made = new std::vector<Probe>{{"view", &Gui::View(), &Log()},
                                                {"document", &Gui::Doc(), &Log()},
                                                {"frame", &Gui::Frame(), &Log()},
                                                {"application", &Gui::App(), &Log()}};
            for (Probe& probe : *made) {
                probe.target->Bind(wxEVT_MENU, &Probe::OnCommand, &probe, kProbeCommand);
            }
            return made;
        }();
        return *probes;
    }
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }

    void SetUp() override {
        Gui::Reset();
        for (Probe& probe : Probes()) {
            probe.handles = false;
        }
    }

    // Where the command went, each handler named once, in order.
    static std::vector<std::string> Route() {
        Log().clear();
        Gui::Command(kProbeCommand);
        std::vector<std::string> route;
        for (const std::string& name : Log()) {
            if (std::find(route.begin(), route.end(), name) == route.end()) {
                route.push_back(name);
            }
        }
        return route;
    }
};

TEST_F(RoutingTest, ViewThenDocumentThenFrameThenApplication) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(Route(), (Names{"view", "document", "frame", "application"}));
    Probes()[1].handles = true;
    EXPECT_EQ(Route(), (Names{"view", "document"}));
    Probes()[0].handles = true;
    EXPECT_EQ(Route(), (Names{"view"}));
}

TEST_F(RoutingTest, OpenReachesTheDocumentNotTheFrameworksOpening) {
    // The framework's own opening would show its file dialog; the document's
    // asks our prompter.
    Gui::Command(wxID_OPEN);
    EXPECT_EQ(Gui::Prompter().openRequests, 1);
}

}  // namespace
