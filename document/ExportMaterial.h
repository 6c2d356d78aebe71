#pragma once

// The material of a VRML export, as chosen in the Material dialog: each value
// 0 to 1, kept as 32-bit floats the way the dialog holds them and widened to
// double only when written. The defaults are the ones the dialog starts with.
struct Material {
    float transparency = 0.0f;
    float ambientIntensity = 1.0f;
    float diffuseRed = 1.0f;
    float diffuseGreen = 1.0f;
    float diffuseBlue = 1.0f;
    float shininess = 0.0f;
};
