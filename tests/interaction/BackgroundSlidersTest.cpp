/*
 * Checks the two conversions between a slider position, 0 to 100, and a colour component, 0.0 to
 * 1.0. The first tests send positions to components and back and demand exact equality; the later
 * ones pin the ends, the middle and the clamping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "interaction/BackgroundSliders.h"

// Truncation would reopen 29 at 28 and 58 at 57; rounding must bring every
// position back.
TEST(BackgroundSliders, EveryPositionReopensUnchanged) {
    for (int position = kSliderMin; position <= kSliderMax; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(SliderPositionFromComponent(ComponentFromSliderPosition(position)), position);
    }
}

// Opening the dialog and pressing OK without moving a slider keeps the colour
// bit for bit, however often it is done.
TEST(BackgroundSliders, ConfirmingUnchangedKeepsTheColour) {
    for (int position = kSliderMin; position <= kSliderMax; ++position) {
        SCOPED_TRACE(position);
        const double component = ComponentFromSliderPosition(position);
        double again = component;
        // Three trips, not one, because an error too small to show in the first could add up with
        // each further one.
        for (int round = 0; round < 3; ++round) {
            again = ComponentFromSliderPosition(SliderPositionFromComponent(again));
        }
        EXPECT_EQ(again, component);
    }
}

TEST(BackgroundSliders, EndsAndMiddleAreExact) {
    EXPECT_EQ(ComponentFromSliderPosition(0), 0.0);
    EXPECT_EQ(ComponentFromSliderPosition(50), 0.5);
    EXPECT_EQ(ComponentFromSliderPosition(100), 1.0);
    EXPECT_EQ(SliderPositionFromComponent(0.0), 0);
    EXPECT_EQ(SliderPositionFromComponent(1.0), 100);
}

TEST(BackgroundSliders, OutOfRangeValuesAreClamped) {
    struct Case {
        double component;
        int position;
    };
    // 0.004 is 0.4 of a step and rounds to 0, while 0.006 is 0.6 and rounds to 1. NaN needs its
    // own row because it compares false with both limits, so a plain pair of range checks would
    // let it through.
    const std::vector<Case> cases = {
        {-0.5, 0},
        {1.5, 100},
        {0.004, 0},
        {0.006, 1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 100},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        EXPECT_EQ(SliderPositionFromComponent(c.component), c.position);
    }
    EXPECT_EQ(ComponentFromSliderPosition(-7), 0.0);
    EXPECT_EQ(ComponentFromSliderPosition(250), 1.0);
}
