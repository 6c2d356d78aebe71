#pragma once

// The Preferences dialog shows each background colour component (0 to 1) as
// a slider position (0 to 100); a position p stands for p * 0.01.
constexpr int kSliderMin = 0;
constexpr int kSliderMax = 100;

// The position that shows component: rounded to the nearest whole position,
// not truncated, because p * 0.01 * 100 lands just below p for some p (29 and
// 58 among them) and truncation would make the dialog creep down one step
// each time it is confirmed. Out-of-range and NaN components are clamped.
int SliderPositionFromComponent(double component);

// The component a slider position stands for; positions outside 0..100 are
// clamped first.
double ComponentFromSliderPosition(int position);
