/*
 * Ties a text box to a float through a pointer that every clone shares, so the float must outlive
 * them all. The toolkit fills the box with TransferToWindow; on OK it calls Validate first and
 * TransferFromWindow only if that passes.
 */
#include "document/wx/UnitIntervalValidator.h"

#include <charconv>
#include <string>

#include <wx/textctrl.h>

#include "document/MessageTexts.h"
#include "wxbase/TorneskMessage.h"

UnitIntervalValidator::UnitIntervalValidator(float* value) : m_pValue(value) {}

const char* UnitIntervalValidator::RefusalMessage() {
    return kEnterUnitIntervalMessage;
}

bool UnitIntervalValidator::Parse(const wxString& text, float* value) {
    // Parsing must use up the whole trimmed text: "0.5x" stops at the x and is refused, as is an
    // empty entry. The caller's value is written only on success.
    const std::string trimmed = wxString(text).Trim(true).Trim(false).utf8_string();
    const char* const end = trimmed.data() + trimmed.size();
    float parsed = 0.0f;
    const auto [stop, error] = std::from_chars(trimmed.data(), end, parsed);
    // Written so that NaN fails too.
    if (error != std::errc() || stop != end || !(parsed >= 0.0f && parsed <= 1.0f)) {
        return false;
    }
    *value = parsed;
    return true;
}

wxString UnitIntervalValidator::Format(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    // to_chars adds no closing null, so the length is passed along.
    return error == std::errc() ? wxString(text, end - text) : wxString();
}

bool UnitIntervalValidator::TransferToWindow() {
    auto* box = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!box || !m_pValue) {
        return false;
    }
    // Unlike SetValue, ChangeValue sends no text event.
    box->ChangeValue(Format(*m_pValue));
    return true;
}

bool UnitIntervalValidator::TransferFromWindow() {
    auto* box = wxDynamicCast(GetWindow(), wxTextCtrl);
    return box && m_pValue && Parse(box->GetValue(), m_pValue);
}

bool UnitIntervalValidator::Validate(wxWindow*) {
    auto* box = wxDynamicCast(GetWindow(), wxTextCtrl);
    float value = 0.0f;
    if (!box || !box->IsEnabled() || Parse(box->GetValue(), &value)) {
        return true;
    }
    TorneskMessageBox(RefusalMessage());
    box->SetFocus();
    box->SelectAll();
    return false;
}
