#pragma once

// Character classes as the C library sees them in the "C" locale, whatever
// locale the process runs in: the readers must split and scan lines exactly
// as sscanf does there.

// White space as isspace has it: blank, tab, newline, vertical tab, form feed,
// carriage return.
inline bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}
