#pragma once

#include <string>

class PointCloud;

// The point file read the plain way, as a yardstick for the real reader: one
// fgets into 512 bytes per line, then the four sscanf forms tried in order, one
// new point per line added to the cloud (which grows by 1000 slots). sscanf runs
// in the process locale, which the benchmark leaves at "C".
bool ReadPointFileBaseline(const std::string& path, PointCloud& cloud);
