#pragma once

#include "document/TextureImage.h"
#include "tests/support/TempDirectory.h"

// The folder this test program writes its pictures into, removed when the
// program ends.
const TempDirectory& PpmScratch();

// A record whose every field differs from what a read would set, to show
// that a failed read leaves it alone.
TextureImage SentinelImage();
bool SameImage(const TextureImage& a, const TextureImage& b);
