#pragma once

#include <wx/validate.h>

// A float from 0 to 1 in a text box. The box takes whatever is typed; OK
// refuses text that is not such a number, says what is wrong and keeps the
// focus on the box, before anything is taken over. (The toolkit's number
// validator drops refused keys as they are typed instead: "1.5" would become
// "1." without a word and be taken as 1.)
//
// Numbers are read and shown with a "." whatever the locale, as the exports
// write them.
class UnitIntervalValidator : public wxValidator {
  public:
    explicit UnitIntervalValidator(float* value);
    UnitIntervalValidator(const UnitIntervalValidator& other) = default;

    wxObject* Clone() const override { return new UnitIntervalValidator(*this); }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;
    bool Validate(wxWindow* parent) override;

    // The message shown for a refused entry.
    static const char* RefusalMessage();

    // The number in text, which may stand between spaces; false when text is
    // anything else or the number lies outside 0..1.
    static bool Parse(const wxString& text, float* value);
    // The shortest text that reads back as value.
    static wxString Format(float value);

  private:
    float* m_pValue;
};
