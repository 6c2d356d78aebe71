/*
 * Switches the thread with uselocale and keeps the locale it returned; a null one means nothing to
 * restore.
 */
#include "geometry/CLocaleScope.h"

namespace {

locale_t GetCLocale() {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return cLocale;
}

}  // namespace

CLocaleScope::CLocaleScope()
    : previous(GetCLocale() != locale_t{} ? uselocale(GetCLocale()) : locale_t{}) {}

CLocaleScope::~CLocaleScope() {
    if (previous != locale_t{}) {
        uselocale(previous);
    }
}
