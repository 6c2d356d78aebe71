/*
 * Checks that a sidecar's path is the point file's path with its last three characters exchanged,
 * whatever they are, and empty when there are fewer than three.
 */
#include "document/SidecarPath.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(SidecarPath, ReplacesTheLastThreeCharacters) {
    struct Case {
        std::string point;
        std::string edge;
    };
    const std::vector<Case> cases = {
        {"scan.pts", "scan.edg"},
        {"a.xyz", "a.edg"},
        {"a.points", "a.poiedg"},  // characters, not the extension
        {"/data/run 1/scan.pts", "/data/run 1/scan.edg"},
        {"pts", "edg"},
        {"ab", ""},  // too short to have sidecars
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(SidecarPath(c.point, "edg"), c.edge);
    }
}

TEST(SidecarPath, KeepsPathsLongerThanOldLimits) {
    // 1 + 300 + 9 = 310 characters, more than a buffer of 260 could hold.
    const std::string deep = "/" + std::string(300, 'd') + "/scan.pts";
    const std::string ppm = SidecarPath(deep, "ppm");
    EXPECT_EQ(ppm.size(), deep.size());
    // Nine is the length of "/scan.ppm", so this compares the whole last component.
    EXPECT_EQ(ppm.substr(ppm.size() - 9), "/scan.ppm");
}

}  // namespace
