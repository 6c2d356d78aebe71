#pragma once

// Reads a number of the form [+-]digits[.digits][(e|E)[+-]digits] (one digit
// run before the exponent may be empty, not both) that is followed by white
// space, as isspace has it in the "C" locale, or by the end of the string.
// Gives the end of the number and its value, correctly rounded like strtod;
// null for anything else, including values beyond the range of a double.
// Only for such numbers is it certain that sscanf's "%lf" ends the number at
// the same place and converts it to the same value.
const char* ReadPlainDecimal(const char* text, double& value);
