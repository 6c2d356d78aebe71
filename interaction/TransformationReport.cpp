#include "interaction/TransformationReport.h"

#include <charconv>

namespace {

// Appends value with a fixed number of decimals, as printf's "%.Nf" in the
// "C" locale would. The buffer holds any double: 309 integer digits, sign,
// point and the decimals.
void AppendFixed(std::string& text, double value, int decimals) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    text.append(buffer, result.ptr);
}

}  // namespace

std::string FormatTransformationReport(const ViewState& view) {
    const Vector3& t = view.m_relTranslation;
    const Vector3& r = view.m_relRotation;
    std::string text;
    text += "Tx =\t";
    AppendFixed(text, t.x, 6);
    text += " \nTy =\t";
    AppendFixed(text, t.y, 6);
    text += "\nTz =\t";
    AppendFixed(text, t.z, 6);
    text += "\n\n      Rx =\t";
    AppendFixed(text, r.x, 6);
    text += " \nRy =\t";
    AppendFixed(text, r.y, 6);
    text += "\nRz =\t";
    AppendFixed(text, r.z, 6);
    return text;
}

std::string FormatTransformationStatus(const ViewState& view) {
    const Vector3& t = view.m_relTranslation;
    const Vector3& r = view.m_relRotation;
    std::string text = "T ";
    AppendFixed(text, t.x, 3);
    text += ' ';
    AppendFixed(text, t.y, 3);
    text += ' ';
    AppendFixed(text, t.z, 3);
    text += "  R ";
    AppendFixed(text, r.x, 1);
    text += ' ';
    AppendFixed(text, r.y, 1);
    text += ' ';
    AppendFixed(text, r.z, 1);
    return text;
}
