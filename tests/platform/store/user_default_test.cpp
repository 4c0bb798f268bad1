/*
 * Tests the key-value store against real files in a temporary folder made for each test. Setters
 * change values in memory, flush writes them to disk, and restart drops the singleton so that the
 * next db() call loads the file again. Some tests bypass the store and write or read its file
 * directly to imitate damage and crashes. The folder and the log sink are process-wide settings,
 * so the fixture sets both before a test touches the store and puts them back afterwards.
 */
#include "platform/store/user_default.h"
#include "platform/store/store_log.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real folder name only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        store::UserDefault::setFolder(folder.string());
        store::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink captured this fixture, so it is cleared before the fixture goes; the folder is
        // deleted last, once the store no longer points at it.
        store::setLogSink(nullptr);
        store::UserDefault::setFolder(".");
        fs::remove_all(folder);
    }

    // Asks for the instance on each use, because a pointer kept across restart() would dangle.
    store::UserDefault* db() { return store::UserDefault::getInstance(); }
    fs::path file() const { return folder / store::UserDefault::kFileName; }
    // What the next process would see.
    void restart() { store::UserDefault::destroyInstance(); }

    void writeFile(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    fs::path folder;
    std::vector<std::string> logLines;
};

TEST_F(UserDefaultTest, AbsentKeysReadAsFalseZeroAndEmptyOrTheGivenDefault) {
    EXPECT_FALSE(db()->getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(db()->getIntegerForKey("SpineResetData"), 0);
    EXPECT_EQ(db()->getFloatForKey("AdScaleRatio"), 0.0f);
    EXPECT_EQ(db()->getStringForKey("1000"), "");
    EXPECT_TRUE(db()->getBoolForKey("x", true));
    EXPECT_EQ(db()->getIntegerForKey("x", 7), 7);
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(UserDefaultTest, AnyKeyAndValueTextSurvivesFlushAndRestart) {
    // Texts that would break a format built on separators, line ends, C strings or UTF-8, plus
    // some that look like length-prefixed records. The explicit length of 10 keeps the part after
    // the nul, where a plain literal would stop at 3 characters.
    const std::vector<std::string> texts = {
        "",
        "SpineDataFlag_",
        "with space and = ; < > & \" '",
        "line\nbreak\r\n",
        std::string("nul\0inside", 10),
        "end 3 0123456789abcdef\n",
        "s 3:abc 1:x\n",
        "\xff\xfe not utf-8",
        "caf\xC3\xA9 \xE2\x9C\x93",
        std::string(5000, 'k'),
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        // Each text serves as key and as value, paired from opposite ends: the empty key gets the
        // 5000-character value and the 5000-character key gets the empty one. The "int:" prefix
        // keeps the integer keys from overwriting the string keys.
        db()->setStringForKey(texts[i], texts[texts.size() - 1 - i]);
        db()->setIntegerForKey("int:" + texts[i], static_cast<int>(i));
    }
    db()->setBoolForKey("bool", true);
    db()->setIntegerForKey("min", INT_MIN);
    db()->setIntegerForKey("max", INT_MAX);
    // 0.1f is not exact in binary and 1e-38f lies below the smallest normal float, about 1.18e-38.
    // Both are compared exactly after the restart, so the file must keep full float precision.
    db()->setFloatForKey("float", 0.1f);
    db()->setFloatForKey("tiny", 1e-38f);
    ASSERT_TRUE(db()->flush());
    restart();

    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(db()->getStringForKey(texts[i]), texts[texts.size() - 1 - i]) << i;
        EXPECT_EQ(db()->getIntegerForKey("int:" + texts[i]), static_cast<int>(i)) << i;
    }
    EXPECT_TRUE(db()->getBoolForKey("bool"));
    EXPECT_EQ(db()->getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(db()->getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(db()->getFloatForKey("float"), 0.1f);
    EXPECT_EQ(db()->getFloatForKey("tiny"), 1e-38f);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(UserDefaultTest, ValuesThatWereNotFlushedAreGoneAfterARestart) {
    db()->setIntegerForKey("kept", 1);
    ASSERT_TRUE(db()->flush());
    db()->setIntegerForKey("kept", 2);
    db()->setIntegerForKey("lost", 3);
    // Destroying the instance must not flush by itself, or kept would read 2 and lost would exist.
    restart();
    EXPECT_EQ(db()->getIntegerForKey("kept"), 1);
    EXPECT_FALSE(db()->hasKey("lost"));
}

TEST_F(UserDefaultTest, ReadingAKeyWithAnotherTypeHasADefinedResult) {
    struct Case {
        const char* name;
        void (*write)(store::UserDefault*);
        bool asBool;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // A number is true when it is not zero, and a float read as an int drops its fraction (2.75
    // gives 2) or stops at INT_MAX (1e20). Text is read by its leading number, so "12abc" gives
    // 12, while "true" and "hello" have none and give the caller's default of 5. As a bool, "0" is
    // false.
    const Case cases[] = {
        {"bool true", [](store::UserDefault* d) { d->setBoolForKey("k", true); }, true, 1, 1.0f,
         "true"},
        {"bool false", [](store::UserDefault* d) { d->setBoolForKey("k", false); }, false, 0, 0.0f,
         "false"},
        {"int", [](store::UserDefault* d) { d->setIntegerForKey("k", -42); }, true, -42, -42.0f,
         "-42"},
        {"int zero", [](store::UserDefault* d) { d->setIntegerForKey("k", 0); }, false, 0, 0.0f,
         "0"},
        {"float", [](store::UserDefault* d) { d->setFloatForKey("k", 2.75f); }, true, 2, 2.75f,
         "2.75"},
        {"huge float", [](store::UserDefault* d) { d->setFloatForKey("k", 1e20f); }, true, INT_MAX,
         1e20f, "1e+20"},
        {"numeric string", [](store::UserDefault* d) { d->setStringForKey("k", "12abc"); }, true,
         12, 12.0f, "12abc"},
        {"overflowing string",
         [](store::UserDefault* d) { d->setStringForKey("k", "99999999999999999999"); }, true,
         INT_MAX, 1e20f, "99999999999999999999"},
        {"string true", [](store::UserDefault* d) { d->setStringForKey("k", "true"); }, true, 5,
         5.0f, "true"},
        {"string zero", [](store::UserDefault* d) { d->setStringForKey("k", "0"); }, false, 0, 0.0f,
         "0"},
        {"text", [](store::UserDefault* d) { d->setStringForKey("k", "hello"); }, true, 5, 5.0f,
         "hello"},
    };
    for (const auto& c : cases) {
        // All cases reuse key k, so each write must replace the type as well as the value left by
        // the case before.
        c.write(db());
        // Defaults of true and 5 show where a read falls back to the default.
        EXPECT_EQ(db()->getBoolForKey("k", true), c.asBool) << c.name;
        EXPECT_EQ(db()->getIntegerForKey("k", 5), c.asInt) << c.name;
        EXPECT_FLOAT_EQ(db()->getFloatForKey("k", 5.0f), c.asFloat) << c.name;
        EXPECT_EQ(db()->getStringForKey("k", "default"), c.asString) << c.name;
    }
}

TEST_F(UserDefaultTest, ADamagedFileIsMovedAsideWithALogLineAndTheStoreStartsEmpty) {
    const std::string garbage = "<?xml version=\"1.0\"?><map><int key=\"a\">1</int>";
    writeFile(file(), garbage);
    // The first access loads the file, and only then is the damage found and the file renamed; the
    // 1 in the garbage must not come through.
    EXPECT_EQ(db()->getIntegerForKey("a"), 0);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(readFile(folder / "UserDefault.store.damaged"), garbage);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("damaged"), std::string::npos);
    EXPECT_NE(logLines[0].find("UserDefault.store.damaged"), std::string::npos);

    // The next good flush does not touch the kept copy; a second damaged file gets its own.
    db()->setIntegerForKey("a", 2);
    ASSERT_TRUE(db()->flush());
    writeFile(file(), "damaged again");
    restart();
    EXPECT_FALSE(db()->hasKey("a"));
    EXPECT_EQ(readFile(folder / "UserDefault.store.damaged"), garbage);
    EXPECT_EQ(readFile(folder / "UserDefault.store.damaged.1"), "damaged again");
}

TEST_F(UserDefaultTest, EveryTruncationOrFlippedByteOfAGoodFileIsTreatedAsDamage) {
    db()->setStringForKey("name", "value");
    db()->setIntegerForKey("SpineResetData", 1000);
    db()->setBoolForKey("isObbLoaded", true);
    ASSERT_TRUE(db()->flush());
    const std::string good = readFile(file());

    for (size_t length = 0; length < good.size(); ++length) {
        writeFile(file(), good.substr(0, length));
        restart();
        EXPECT_TRUE(db()->keys().empty()) << "truncated to " << length;
        fs::remove(folder / "UserDefault.store.damaged");
    }
    for (size_t at = 0; at < good.size(); ++at) {
        std::string flipped = good;
        // Flipping the lowest bit turns the digit 1 into 0, which still reads as a number, so
        // parsing alone would not reveal the change.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
        writeFile(file(), flipped);
        restart();
        EXPECT_TRUE(db()->keys().empty()) << "byte " << at << " flipped";
        fs::remove(folder / "UserDefault.store.damaged");
    }
}

TEST_F(UserDefaultTest, ACrashBetweenWriteAndRenameKeepsTheLastFlushedStore) {
    db()->setIntegerForKey("Bestscore", 40);
    ASSERT_TRUE(db()->flush());
    const std::string good = readFile(file());
    // What a crash mid-flush leaves: a partial temporary file beside the intact old one.
    writeFile(folder / "UserDefault.store.tmp", good.substr(0, good.size() / 2));
    restart();
    EXPECT_EQ(db()->getIntegerForKey("Bestscore"), 40);
    EXPECT_FALSE(fs::exists(folder / "UserDefault.store.tmp"));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(UserDefaultTest, AFlushedValueSurvivesTheProcessBeingKilledAfterwards) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child inherits the folder setting and so writes the file the parent reads later.
        // SIGKILL cannot be caught and runs no destructors or exit handlers, so the unflushed 2
        // has no way to disk.
        store::UserDefault* d = store::UserDefault::getInstance();
        d->setIntegerForKey("isReplayRunner", 1);
        d->flush();
        d->setIntegerForKey("isReplayRunner", 2);
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    restart();
    EXPECT_EQ(db()->getIntegerForKey("isReplayRunner"), 1);
}

TEST_F(UserDefaultTest, AFlushThatCannotWriteReportsItAndKeepsTheValuesInMemory) {
    // No path can exist below a regular file, so the write fails even for a user whom permission
    // bits would not stop.
    const fs::path notAFolder = folder / "plain-file";
    writeFile(notAFolder, "x");
    store::UserDefault::setFolder(notAFolder.string());
    db()->setIntegerForKey("a", 1);
    EXPECT_FALSE(db()->flush());
    EXPECT_EQ(db()->getIntegerForKey("a"), 1);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("could not write"), std::string::npos);
}

TEST_F(UserDefaultTest, TheObserverHearsEachSetAsText) {
    std::vector<std::string> heard;
    db()->setObserver([&heard](const std::string& key, const std::string& text) {
        heard.push_back(key + "=" + text);
    });
    db()->setBoolForKey("isObbLoaded", true);
    db()->setIntegerForKey("SpineIndex", 1);
    db()->setFloatForKey("AdScaleRatio", 1.0f);
    db()->setStringForKey("name", "x y");
    // The observer refers to the local vector, so it must be removed before the test returns.
    db()->setObserver(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"isObbLoaded=true", "SpineIndex=1", "AdScaleRatio=1",
                                               "name=x y"}));
}

}  // namespace
