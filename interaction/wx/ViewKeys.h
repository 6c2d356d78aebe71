#pragma once

#include "interaction/NavigationKey.h"

// What the toolkit's key codes mean to the view. The keypad's keys act as
// the main keyboard's: with NumLock off its 9, 3, 7, 1 and arrows are Page
// Up, Page Down, Home, End and the arrows, and its + and - are + and -.

// The navigation key of keyCode; false for any other key.
bool ToNavigationKey(int keyCode, NavigationKey& key);

// +1 for a key that makes points larger (+, and = which shares its key), -1
// for one that makes them smaller (-), 0 for any other.
int PointSizeStep(int keyCode);

// Whether keyCode is F (either case), which frames the scan.
bool IsFitKey(int keyCode);
