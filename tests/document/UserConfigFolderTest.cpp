/*
 * Checks where the user's configuration folder is looked for and how it is made. The first test
 * steers UserConfigFolder through environment variables that ScopedEnv sets and restores; the
 * second reads the mode bits that CreatePrivateFolder leaves on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "document/UserConfigFolder.h"
#include "tests/support/TempDirectory.h"

namespace {

// Gives the permission bits without the file type, or -1 when stat fails, which equals no expected
// mode.
int ModeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// Sets an environment variable for one test, and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            // The text is copied before the variable changes, since setenv may invalidate the
            // pointer that getenv gave.
            saved = old;
            hadValue = true;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (hadValue) {
            setenv(name, saved.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

  private:
    // Kept as a pointer and used again in the destructor, so the name must live as long as the
    // object; the tests pass literals.
    const char* name;
    std::string saved;
    bool hadValue = false;
};

}  // namespace

TEST(UserConfigFolder, FollowsXdgConfigHomeOrFallsBackToDotConfig) {
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/somewhere/config");
        EXPECT_EQ(UserConfigFolder(), "/somewhere/config");
    }
    ScopedEnv home("HOME", "/home/someone");
    // Unset, empty and relative values all count as no value, so HOME decides.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        SCOPED_TRACE(ignored ? ignored : "unset");
        ScopedEnv xdg("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(UserConfigFolder(), "/home/someone/.config");
    }
}

TEST(UserConfigFolder, MissingFoldersAreMadePrivateAndExistingOnesKeepTheirMode) {
    TempDirectory temp;
    const std::string top = temp.Path() + "/fresh";
    const std::string config = top + "/account/.config";
    ASSERT_TRUE(CreatePrivateFolder(config));
    EXPECT_EQ(ModeOf(top), 0700);
    EXPECT_EQ(ModeOf(config), 0700);

    ASSERT_EQ(chmod(config.c_str(), 0755), 0);
    // An existing folder counts as success, also with a trailing slash, and its 0755 is not
    // tightened to 0700.
    EXPECT_TRUE(CreatePrivateFolder(config + "/"));
    EXPECT_EQ(ModeOf(config), 0755);

    // A file in the way.
    const std::string file = temp.Write("file", "x");
    EXPECT_FALSE(CreatePrivateFolder(file));
    EXPECT_FALSE(CreatePrivateFolder(file + "/below"));
    EXPECT_FALSE(CreatePrivateFolder(""));
}
