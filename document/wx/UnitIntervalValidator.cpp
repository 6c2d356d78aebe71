#include "document/wx/UnitIntervalValidator.h"

#include <wx/textctrl.h>

#include "document/wx/TorneskMessage.h"

UnitIntervalValidator::UnitIntervalValidator(float* value)
    : wxFloatingPointValidator<float>(value, wxNUM_VAL_NO_TRAILING_ZEROES) {
    SetRange(0.0f, 1.0f);
}

const char* UnitIntervalValidator::RefusalMessage() {
    return "Enter a number from 0 to 1.";
}

bool UnitIntervalValidator::Validate(wxWindow*) {
    wxTextEntry* const box = GetTextEntry();
    if (!box || !GetWindow()->IsEnabled()) {
        return true;
    }
    LongestValueType value = 0;
    if (FromString(box->GetValue(), &value) && IsInRange(value)) {
        return true;
    }
    TorneskMessageBox(RefusalMessage());
    GetWindow()->SetFocus();
    box->SelectAll();
    return false;
}
