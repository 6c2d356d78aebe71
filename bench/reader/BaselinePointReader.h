#pragma once

#include <string>

class PointCloud;

// The point file read the plain way, as a yardstick for the real reader: one
// fgets into 512 bytes per line, then the four sscanf forms tried in order, one
// new point per line added to the cloud, which grows by its fixed 1000 slots.
// sscanf runs in the process locale, which the benchmark leaves at "C".
bool ReadPointFileBaseline(const std::string& path, PointCloud& cloud);

// The same reading with the cloud's storage doubled as it fills, as the real
// reader does: what the line reading and number conversion alone cost.
bool ReadPointFileBaselineDoubling(const std::string& path, PointCloud& cloud);
