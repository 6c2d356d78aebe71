/*
 * Checks that AbsolutePath resolves names against the working folder and removes dots, parent
 * steps and doubled slashes.
 */
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "files/AbsolutePath.h"

namespace {

TEST(AbsolutePathTest, EverySpellingOfAFileGivesOnePath) {
    char folder[4096];
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    const std::string here = folder;
    // From /w/x the parent is /w; from the root it is empty, so ../a is expected as /a.
    const std::string parent = here == "/" ? "" : here.substr(0, here.rfind('/'));
    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {"a", here + "/a"},
        {"./a", here + "/a"},
        {".//a", here + "/a"},
        {"../a", parent + "/a"},
        {"/x/./y/../a.pts", "/x/a.pts"},
        {"/x//a.pts", "/x/a.pts"},
        {"/../a", "/a"},
        {"/", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AbsolutePath(c.path), c.expected);
    }
}

}  // namespace
