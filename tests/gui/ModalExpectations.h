#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

// Dialog expectations report through GoogleTest; an unexpected dialog is a
// failed test, never a modal loop that waits for a user who is not there.
#include <wx/modalhook.h>
class GTestModalHook;
#define wxTEST_DIALOG_HOOK_CLASS GTestModalHook
#include <wx/testing.h>

class GTestModalHook : public wxTestingModalHook {
  public:
    GTestModalHook(const char* file, int line, const char* func)
        : wxTestingModalHook(file, line, func) {}

  protected:
    void ReportFailure(const wxString& message) override { ADD_FAILURE() << message.utf8_string(); }
};

// A message box with exactly this text, captioned "Tornesk", answered OK.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
  public:
    explicit ExpectMessage(const wxString& text) : m_text(text) {}

  protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        EXPECT_EQ(dialog->GetMessage().utf8_string(), m_text.utf8_string());
        EXPECT_EQ(dialog->GetTitle().utf8_string(), "Tornesk");
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "message box \"" + m_text + "\""; }

  private:
    wxString m_text;
};

// A dialog of type T handled by a function of the test, which acts as the
// user and gives the dialog's result.
template <class T>
class ExpectDialog : public wxExpectModalBase<T, ExpectDialog<T>> {
  public:
    explicit ExpectDialog(std::function<int(T*)> act) : m_act(std::move(act)) {}

  protected:
    int OnInvoked(T* dialog) const override { return m_act(dialog); }

  private:
    std::function<int(T*)> m_act;
};
