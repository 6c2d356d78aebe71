/*
 * Sorts wxWidgets key codes into what the view does with them. The three functions keep no state
 * and accept separate sets of codes, so a caller may ask them in any order.
 */
#include "interaction/wx/ViewKeys.h"

#include <wx/defs.h>

// On false, key is left untouched, so read it only after true.
bool ToNavigationKey(int keyCode, NavigationKey& key) {
    switch (keyCode) {
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            key = NavigationKey::PageUp;
            return true;
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            key = NavigationKey::PageDown;
            return true;
        case WXK_END:
        case WXK_NUMPAD_END:
            key = NavigationKey::End;
            return true;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            key = NavigationKey::Home;
            return true;
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
            key = NavigationKey::LeftArrow;
            return true;
        case WXK_UP:
        case WXK_NUMPAD_UP:
            key = NavigationKey::UpArrow;
            return true;
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
            key = NavigationKey::RightArrow;
            return true;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            key = NavigationKey::DownArrow;
            return true;
        default:
            return false;
    }
}

// The result is both test and amount: HandleViewKey adds it to the size when nonzero, so + at size
// 4 gives 5.
int PointSizeStep(int keyCode) {
    switch (keyCode) {
        case '+':
        case '=':
        case WXK_ADD:
        case WXK_NUMPAD_ADD:
            return 1;
        case '-':
        case WXK_SUBTRACT:
        case WXK_NUMPAD_SUBTRACT:
            return -1;
        default:
            return 0;
    }
}

bool IsFitKey(int keyCode) {
    // Key-down events report letters as capitals, character events as typed.
    return keyCode == 'F' || keyCode == 'f';
}
