/*
 * Checks how file names turn into paths: the order of the search roots, the forgetting of earlier
 * lookups, the refusal of names that lead out of the roots, and writing to the writable folder.
 * SetUp puts files with different contents into two roots and one file outside both, so the text
 * that is read back tells which place answered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine_fixture.h"
#include "platform/engine/file_utils.h"

namespace engine_test {
namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

// Two roots: the default asset root, and a mounted folder on the search path.
class FileUtilsTest : public EngineTest {
  protected:
    void SetUp() override {
        // Has to come first, because folder_ is created there.
        EngineTest::SetUp();
        root_ = folder_ / "root";
        mount_ = folder_ / "mount" / "QEV";
        fs::create_directories(root_ / "fonts");
        fs::create_directories(mount_);
        // a.png exists in both roots with different text, the font only in the default root, and
        // secret.txt in neither.
        write(root_ / "a.png", "root");
        write(root_ / "fonts" / "f.ttf", "font");
        write(mount_ / "a.png", "mount");
        write(folder_ / "secret.txt", "outside");
        files()->setDefaultResourceRootPath(root_.string());
        // Each test starts with the default root alone; the mounted folder is added only where a
        // test asks for it.
        files()->setSearchPaths({});
    }
    static void write(const fs::path& path, const std::string& text) {
        // In a helper, ASSERT leaves only the helper; the test is marked as failed but goes on.
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(text, path.string()));
    }
    static FileUtils* files() { return FileUtils::getInstance(); }

    fs::path root_;
    fs::path mount_;
};

TEST_F(FileUtilsTest, SearchPathsComeBeforeTheDefaultRootAndReplacingThemForgetsLookups) {
    // This lookup finds a.png in the root. If its result were remembered past the next line, the
    // mounted copy would not be found.
    EXPECT_EQ(files()->getStringFromFile("a.png"), "root");
    files()->setSearchPaths({mount_.string()});
    EXPECT_EQ(files()->getStringFromFile("a.png"), "mount");
    EXPECT_EQ(files()->getStringFromFile("fonts/f.ttf"), "font") << "the root stays behind";
    // The default root is always listed last, with a slash added.
    EXPECT_EQ(files()->getSearchPaths().back(), root_.string() + "/");
    files()->setSearchPaths({(folder_ / "elsewhere").string()});
    // The new folder holds no a.png, so the root answers, and the earlier hit in the mounted
    // folder no longer counts.
    EXPECT_EQ(files()->getStringFromFile("a.png"), "root");
}

TEST_F(FileUtilsTest, NamesFromCodeResolveOnlyInsideTheRootsWhileFullPathsAreUsedAsGiven) {
    struct Case {
        std::string name;
        bool found;
    };
    // 2500 times two characters make 5000, beyond the usual Linux path limit of 4096; the names of
    // 300 characters exceed the common limit of 255 for one name.
    std::string deep;
    for (int i = 0; i < 2500; ++i) deep += "d/";
    // The explicit length of 9 keeps the zero byte inside the string. Cut off at that byte, the
    // name would read a.png, which exists, and the lookup would wrongly succeed.
    const std::vector<Case> cases = {
        {"a.png", true},
        {"fonts/f.ttf", true},
        {"../secret.txt", false},
        {"fonts/../../secret.txt", false},
        {std::string("a.png\0.txt", 9), false},
        {"", false},
        {"absent.png", false},
        {(folder_ / "secret.txt").string(), true},
        {(folder_ / "absent.txt").string(), false},
        // Longer than the file system allows, in one name and in the whole path.
        {std::string(300, 'n') + ".png", false},
        {"fonts/" + std::string(300, 'n'), false},
        {(folder_ / std::string(300, 'n')).string(), false},
        {deep + "a.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files()->isFileExist(c.name), c.found);
    }
    EXPECT_EQ(files()->fullPathForFilename((folder_ / "secret.txt").string()),
              (folder_ / "secret.txt").string());
}

TEST_F(FileUtilsTest, TheWritableFolderAndWrittenFilesAreKnown) {
    EXPECT_EQ(files()->getWritablePath(), folder_.string() + "/");
    std::string path = files()->getWritablePath() + "Image_Save1.png";
    EXPECT_TRUE(files()->writeStringToFile("bytes", path));
    // SetUp has already written files, so only the latest entry is compared.
    EXPECT_EQ(files()->getWrittenFiles().back(), path);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // Writing does not create missing folders, so this fails without them.
    EXPECT_FALSE(files()->writeStringToFile("x", (folder_ / "no" / "such" / "dir.png").string()));
}

}  // namespace
}  // namespace engine_test
