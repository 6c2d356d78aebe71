// What the safe writer leaves where, beyond the fault table of the writers.
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/SafeFile.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WholeFile.h"

namespace {

TEST(SafeFileTest, TheTemporaryFileIsHiddenBesideTheTargetAndNamedForIt) {
    TempDirectory directory;
    SafeFile file;
    ASSERT_TRUE(file.Create(directory.File("model.wrl")));
    const std::vector<std::string> names = directory.List();
    ASSERT_EQ(names.size(), 1u);
    // The prefix is 19 characters long. Of the six that follow only the number is checked.
    EXPECT_EQ(names[0].substr(0, 19), ".model.wrl.tornesk-");
    EXPECT_EQ(names[0].size(), 19u + 6u);
    file.Discard();
    EXPECT_TRUE(directory.List().empty());
}

TEST(SafeFileTest, CompanionFilesTakeTheirPlaceOnlyTogether) {
    TempDirectory directory;
    const std::string model = directory.Write("model.obj", "old model");
    const std::string material = directory.Write("model.mtl", "old material");
    // The results of Write are not looked at, since a failed write has to show in the answer of
    // CommitTogether. Both files are destroyed on return, before the folder is listed.
    const auto commitBoth = [&](const std::string& materialText) {
        SafeFile first;
        SafeFile second;
        EXPECT_TRUE(first.Create(model));
        EXPECT_TRUE(second.Create(material));
        first.Write("new model", 9);
        second.Write(materialText.data(), materialText.size());
        return SafeFile::CommitTogether({&first, &second});
    };
    // The second file outgrows the file-size limit (as on a full disk): the
    // first, written whole, must not replace its old self either.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Lets the 9 bytes of the model through but not the 100 of the material. Only the soft limit
    // is lowered, so the process may raise it again.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool committed = commitBoth(std::string(100, 'm'));
    // Restored before the checks, as the limit holds for the whole process and would also hit
    // later files.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(committed);
    EXPECT_EQ(ReadWholeFile(model), "old model");
    EXPECT_EQ(ReadWholeFile(material), "old material");
    EXPECT_EQ(directory.List(), (std::vector<std::string>{"model.mtl", "model.obj"}));

    // The same steps succeed without the limit, so it was the limit that made the first attempt
    // fail.
    EXPECT_TRUE(commitBoth("new material"));
    EXPECT_EQ(ReadWholeFile(model), "new model");
    EXPECT_EQ(ReadWholeFile(material), "new material");
    EXPECT_EQ(directory.List(), (std::vector<std::string>{"model.mtl", "model.obj"}));
}

TEST(SafeFileTest, RefusalsNeedNoFileAndLeaveNone) {
    TempDirectory directory;
    ASSERT_EQ(mkdir(directory.File("folder").c_str(), 0755), 0);
    // Two links that point at each other, so following either never reaches a file.
    ASSERT_EQ(symlink("loop-b", directory.File("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", directory.File("loop-b").c_str()), 0);
    // A trailing slash asks for a folder, so missing/ gives EISDIR although nothing is there,
    // while missing/out gives ENOENT for its absent parent.
    const struct {
        std::string path;
        int errorNumber;
    } cases[] = {
        {"", ENOENT},
        {directory.File("folder"), EISDIR},
        {directory.File("folder/"), EISDIR},
        {directory.File("missing/"), EISDIR},
        {directory.File("loop-a"), ELOOP},
        {directory.File("missing/out"), ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SafeFile file;
        EXPECT_FALSE(file.Create(c.path));
        EXPECT_EQ(file.GetFailure().errorNumber, c.errorNumber);
        // Commit after a refused Create must fail as well, so a caller that missed the refusal is
        // not told that its file was written.
        EXPECT_FALSE(file.Commit());
    }
    // Only the entries made above remain, and both links are still in place.
    EXPECT_EQ(directory.List(), (std::vector<std::string>{"folder", "loop-a", "loop-b"}));
}

}  // namespace
