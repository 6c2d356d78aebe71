/*
 * Converts colour components to slider positions and back, clamping both ways.
 */
#include "interaction/BackgroundSliders.h"

#include <algorithm>
#include <cmath>

int SliderPositionFromComponent(double component) {
    const double scaled = component * 100.0;
    if (!(scaled > kSliderMin)) {  // also NaN
        return kSliderMin;
    }
    // Tested before rounding, so infinity and huge values never reach lround.
    if (scaled >= kSliderMax) {
        return kSliderMax;
    }
    return static_cast<int>(std::lround(scaled));
}

double ComponentFromSliderPosition(int position) {
    return static_cast<double>(std::clamp(position, kSliderMin, kSliderMax)) * 0.01;
}
