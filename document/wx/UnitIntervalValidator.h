#pragma once

#include <wx/valnum.h>

// A float from 0 to 1 in a text box. The toolkit's number validator filters
// keys as they are typed but lets OK fail without a word on text that is
// out of range (pasted, or typed as "1.5" through an intermediate "1."), so
// this one says what is wrong and keeps the focus on the box.
class UnitIntervalValidator : public wxFloatingPointValidator<float> {
  public:
    explicit UnitIntervalValidator(float* value);

    wxObject* Clone() const override { return new UnitIntervalValidator(*this); }
    bool Validate(wxWindow* parent) override;

    // The message shown for a refused entry.
    static const char* RefusalMessage();
};
