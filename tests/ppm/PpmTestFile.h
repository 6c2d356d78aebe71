#pragma once

#include <string>

#include "document/TextureImage.h"

// Writes bytes to a fresh file in this test program's temporary folder and
// gives its path.
std::string WritePpmTestFile(const std::string& name, const std::string& bytes);

// The path of a file in tests/fixtures.
std::string PpmFixture(const std::string& name);

// A record whose every field differs from what a read would set, to show
// that a failed read leaves it alone.
TextureImage SentinelImage();
bool SameImage(const TextureImage& a, const TextureImage& b);
