/*
 * Runs the navigation keys through ApplyNavigationKey one at a time and checks that one component
 * of the relative transform moves by a fixed step, 0.002 for a translation or one degree for a
 * rotation. The other relative components and the checked global ones must keep their values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "interaction/NavigationKey.h"

namespace {

struct KeyCase {
    const char* name;
    NavigationKey key;
    Vector3 translationChange;
    Vector3 rotationChange;
};

}  // namespace

TEST(NavigationKey, EachKeyStepsOneComponentOfTheRelativeTransform) {
    // Left and Right turn about x and Up and Down about y, so Left takes the x angle from 10 to 9.
    // Empty braces stand for no change.
    const std::vector<KeyCase> cases = {
        {"Page Up", NavigationKey::PageUp, {0.002, 0, 0}, {}},
        {"Page Down", NavigationKey::PageDown, {-0.002, 0, 0}, {}},
        {"End", NavigationKey::End, {}, {0, 0, -1}},
        {"Home", NavigationKey::Home, {}, {0, 0, 1}},
        {"Left", NavigationKey::LeftArrow, {}, {-1, 0, 0}},
        {"Up", NavigationKey::UpArrow, {}, {0, 1, 0}},
        {"Right", NavigationKey::RightArrow, {}, {1, 0, 0}},
        {"Down", NavigationKey::DownArrow, {}, {0, -1, 0}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view for each key keeps one key's step out of the next one's result.
        ViewState view;
        view.ResetTransforms();
        view.m_relTranslation = Vector3(1.0, 2.0, 3.0);
        view.m_relRotation = Vector3(10.0, 20.0, 30.0);
        ApplyNavigationKey(view, c.key);
        EXPECT_DOUBLE_EQ(view.m_relTranslation.x, 1.0 + c.translationChange.x);
        EXPECT_DOUBLE_EQ(view.m_relTranslation.y, 2.0 + c.translationChange.y);
        EXPECT_DOUBLE_EQ(view.m_relTranslation.z, 3.0 + c.translationChange.z);
        EXPECT_DOUBLE_EQ(view.m_relRotation.x, 10.0 + c.rotationChange.x);
        EXPECT_DOUBLE_EQ(view.m_relRotation.y, 20.0 + c.rotationChange.y);
        EXPECT_DOUBLE_EQ(view.m_relRotation.z, 30.0 + c.rotationChange.z);
        // The keyboard never moves the whole scene.
        EXPECT_EQ(view.m_globalTranslation.z, -2.0);
        EXPECT_EQ(view.m_globalRotation.y, 180.0);
        EXPECT_EQ(view.m_globalRotation.z, 180.0);
    }
}
