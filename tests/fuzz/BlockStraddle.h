#pragma once

#include <cstddef>
#include <string>

// The readers take their files in blocks of 1 MiB. Put before an input, this
// filler makes the first block end `inside` bytes into it, so that a line
// there is cut by the block's end. Its lines (fewer than 500 characters of
// 'x' each, the last one ending the filler) are used by no reader; pieces
// gives their count. Should the block size change, the inputs merely stop
// straddling it.
std::string BlockStraddleFiller(std::size_t inside, long long& pieces);
