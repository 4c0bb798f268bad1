/*
 * Calls the native entry points as the Java host would, from a second thread, and checks what they
 * leave behind on the engine side. A call copies its arguments out of the fake JNI environment and
 * posts its effect; the effect lands in the shared values, the log, the search paths or the user
 * store when the engine thread steps the next frame. Hence the usual shape of a test: make the
 * Java values, call, step one frame, then compare.
 */
#include "bridge/android_jni.h"

#ifdef QUILL_HAVE_JNI

#include "bridge_fixture.h"
#include "fake_jni_env.h"

#include <climits>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

using bridgetest::BridgeTest;
using bridgetest::FakeJniEnv;

class EntryPointTest : public BridgeTest {
  protected:
    // Calls from a host thread of its own, as the host does.
    void fromHostThread(const std::function<void(JNIEnv*)>& call) {
        // Joining before the return means the effects are already posted when the test steps its
        // next frame, and that the fake is not used by two threads at once.
        std::thread host([&] { call(fake.env()); });
        host.join();
    }

    // Matches a whole log line exactly; a line that merely contains the text does not count.
    bool logged(const std::string& line) const {
        for (const auto& entry : engine::getLogLines()) {
            if (entry == line) {
                return true;
            }
        }
        return false;
    }

    FakeJniEnv fake;
};

TEST_F(EntryPointTest, PlainValuesArriveOnTheEngineThreadAtTheNextFrame) {
    jstring path = fake.string("/sdcard/promo/more.png");
    fromHostThread([&](JNIEnv* env) {
        QUILL_JNI_NAME(getMorePath)(env, nullptr, path);
        QUILL_JNI_NAME(isMoreAppShowFromService)(env, nullptr, JNI_TRUE);
        QUILL_JNI_NAME(isshowFullAdAtLevelScreenFromService)(env, nullptr, JNI_TRUE);
        QUILL_JNI_NAME(FullAdClosedCallback)(env, nullptr, JNI_TRUE);
        QUILL_JNI_NAME(saveShareCallback)(env, nullptr);
    });
    // No frame has run since the calls, so the shared values must still be at their starting
    // state.
    EXPECT_EQ(MoreAppPath, "");
    EXPECT_FALSE(isMoreAppShowFromService);

    frame();
    EXPECT_EQ(MoreAppPath, "/sdcard/promo/more.png");
    EXPECT_TRUE(isMoreAppShowFromService);
    EXPECT_TRUE(isshowFullAdAtLevelScreenFromService);
    EXPECT_TRUE(FullAdClosed);
    EXPECT_EQ(
        engine::getLogLines(),
        (std::vector<std::string>{"MoreAppBTNImgPath : /sdcard/promo/more.png", "img Path 1"}));

    // The second round shows that values can go back: JNI_FALSE clears the flag set above, and a
    // null path empties the stored one.
    fromHostThread([&](JNIEnv* env) {
        QUILL_JNI_NAME(isMoreAppShowFromService)(env, nullptr, JNI_FALSE);
        QUILL_JNI_NAME(getMorePath)(env, nullptr, nullptr);
    });
    frame();
    EXPECT_FALSE(isMoreAppShowFromService);
    EXPECT_EQ(MoreAppPath, "");
}

TEST_F(EntryPointTest, HostTextIsLoggedAsTextNeverAsTheFormat) {
    // The percent signs would be read as conversions if the text were used as a format. The other
    // bytes are U+2713 and U+1F388; the second lies above U+FFFF, so it also takes the path
    // through a UTF-16 surrogate pair and back to four UTF-8 bytes.
    jstring path = fake.string("%s%n%d \xE2\x9C\x93 \xF0\x9F\x8E\x88");
    fromHostThread([&](JNIEnv* env) { QUILL_JNI_NAME(getMorePath)(env, nullptr, path); });
    frame();
    EXPECT_EQ(MoreAppPath, "%s%n%d \xE2\x9C\x93 \xF0\x9F\x8E\x88");
    EXPECT_TRUE(logged("MoreAppBTNImgPath : %s%n%d \xE2\x9C\x93 \xF0\x9F\x8E\x88"));
}

TEST_F(EntryPointTest, ALoneSurrogateFromJavaBecomesAReplacementCharacter) {
    // The literal is split because a hex escape takes as many hex digits as follow, and b is one.
    // The lone high surrogate D800 has no UTF-8 form and must arrive as U+FFFD, the bytes EF BF
    // BD.
    jstring broken = fake.utf16(
        u"a\xD800"
        u"b");
    fromHostThread([&](JNIEnv* env) { QUILL_JNI_NAME(getMorePath)(env, nullptr, broken); });
    frame();
    EXPECT_EQ(MoreAppPath,
              "a\xEF\xBF\xBD"
              "b");
}

TEST_F(EntryPointTest, PauseViewPausesAndAResumeViewPostedWhilePausedStillRuns) {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    // An interval of 0 makes the callback run on every unpaused frame, so the counter shows
    // whether the scene's timers are moving.
    int timerRuns = 0;
    scene->schedule([&timerRuns](float) { ++timerRuns; }, 0.0f, "count");
    sound()->playBackgroundMusic("main screen.mp3", true);
    const unsigned effect = sound()->playEffect("voice.mp3");

    fromHostThread([](JNIEnv* env) { QUILL_JNI_NAME(PauseView)(env, nullptr); });
    frame();
    EXPECT_TRUE(director()->isPaused());
    // The count is taken after the pausing frame, because the test does not fix whether the timer
    // still ran within that frame.
    const int runsWhenPaused = timerRuns;
    advance(1.0f);
    EXPECT_EQ(timerRuns, runsWhenPaused);
    // Sound is left alone.
    EXPECT_TRUE(sound()->isBackgroundMusicPlaying());
    EXPECT_TRUE(sound()->isEffectPlaying(effect));
    EXPECT_FALSE(sound()->playingEffects().front().paused);

    fromHostThread([](JNIEnv* env) { QUILL_JNI_NAME(ResumeView)(env, nullptr); });
    // The director is still paused when this frame starts, so posted work has to be run by paused
    // frames too; otherwise nothing could ever resume the game from the host.
    frame();
    EXPECT_FALSE(director()->isPaused());
    // The count is compared after one more full frame, since the resuming frame itself need not
    // have run the timer.
    frame();
    EXPECT_GT(timerRuns, runsWhenPaused);
}

TEST_F(EntryPointTest, PromotionListsAreRefilledFromEachArrayWhateverTheOtherHolds) {
    // Old entries are put in first so that a refill which appended instead of replacing would show
    // up.
    MoreAppImgPath = {"old"};
    MoreAppBTNImgUrl = {"old1", "old2"};
    // A nullopt entry becomes a null element and must arrive as an empty string that keeps its
    // place. The four arrays hold 3 + 1 + 0 + 2 = 6 elements; the null one yields no reference,
    // which leaves five to give back.
    jobjectArray imgPaths = fake.stringArray({"p1", std::nullopt, "p3"});
    jobjectArray imgUrls = fake.stringArray({"u1"});
    jobjectArray btnPaths = fake.stringArray({});
    jobjectArray btnUrls = fake.stringArray({"b1", "b2"});
    fromHostThread([&](JNIEnv* env) {
        QUILL_JNI_NAME(getMoreAppImgPath)(env, nullptr, imgPaths, imgUrls);
        QUILL_JNI_NAME(getMoreAppBtnImgPath)(env, nullptr, btnPaths, btnUrls);
    });
    frame();
    EXPECT_EQ(MoreAppImgPath, (std::vector<std::string>{"p1", "", "p3"}));
    EXPECT_EQ(MoreAppImgUrl, (std::vector<std::string>{"u1"}));
    EXPECT_TRUE(MoreAppBTNImgPath.empty());
    EXPECT_EQ(MoreAppBTNImgUrl, (std::vector<std::string>{"b1", "b2"}));
    // The list also fixes what is not logged: the image URL u1 was stored but has no line here.
    EXPECT_EQ(
        engine::getLogLines(),
        (std::vector<std::string>{"MoreAppImgPath : p1", "MoreAppImgPath : ", "MoreAppImgPath : p3",
                                  "MoreAppBTNImgUrl : b1", "MoreAppBTNImgUrl : b2"}));
    // Every element reference taken from the arrays was given back.
    EXPECT_EQ(fake.localRefsDeleted(), 5);

    // A null array empties its own list, while the URL list beside it is still filled from its
    // array.
    fromHostThread([&](JNIEnv* env) {
        QUILL_JNI_NAME(getMoreAppImgPath)(env, nullptr, nullptr, imgUrls);
    });
    frame();
    EXPECT_TRUE(MoreAppImgPath.empty());
    EXPECT_EQ(MoreAppImgUrl, (std::vector<std::string>{"u1"}));
}

TEST_F(EntryPointTest, ButtonImageListsLogEachPathThenEachUrl) {
    jobjectArray paths = fake.stringArray({"btn1.png", "btn2.png"});
    jobjectArray urls = fake.stringArray({"http://a", "http://b"});
    fromHostThread([&](JNIEnv* env) {
        QUILL_JNI_NAME(getMoreAppBtnImgPath)(env, nullptr, paths, urls);
    });
    frame();
    EXPECT_EQ(MoreAppBTNImgPath, (std::vector<std::string>{"btn1.png", "btn2.png"}));
    EXPECT_EQ(MoreAppBTNImgUrl, (std::vector<std::string>{"http://a", "http://b"}));
    EXPECT_EQ(
        engine::getLogLines(),
        (std::vector<std::string>{"MoreAppBTNImgPath : btn1.png", "MoreAppBTNImgPath : btn2.png",
                                  "MoreAppBTNImgUrl : http://a", "MoreAppBTNImgUrl : http://b"}));
}

// The first entry sets the display rate, the second the refresh rate and the third the button
// rate; a rate without an entry stays at 3. A fourth entry sets no rate but is kept in
// MoreAppExtras and logged.
TEST_F(EntryPointTest, MoreAppExtrasSetAsManyRatesAsItHasEntries) {
    struct Case {
        std::optional<std::vector<jint>> extras;
        int display, refresh, button;
    };
    const Case cases[] = {
        {std::vector<jint>{}, 3, 3, 3},        {std::nullopt, 3, 3, 3},
        {std::vector<jint>{7}, 7, 3, 3},       {std::vector<jint>{7, 8}, 7, 8, 3},
        {std::vector<jint>{7, 8, 9}, 7, 8, 9}, {std::vector<jint>{7, 8, 9, 10}, 7, 8, 9},
    };
    for (const auto& c : cases) {
        processState = ProcessState{};
        // The log is emptied per case because its line count must equal this case's entries; left
        // to grow, it would hold 1 + 2 = 3 lines after the two-entry case.
        engine::clearLog();
        jintArray array = c.extras ? fake.intArray(*c.extras) : nullptr;
        fromHostThread([&](JNIEnv* env) { QUILL_JNI_NAME(getMoreAppExtras)(env, nullptr, array); });
        frame();
        const size_t count = c.extras ? c.extras->size() : 0;
        EXPECT_EQ(MoreInterstitialDisplayRate, c.display) << count;
        EXPECT_EQ(MoreInterstitialRefreshRate, c.refresh) << count;
        EXPECT_EQ(MoreBTNRefreshRate, c.button) << count;
        const std::vector<jint> given = c.extras.value_or(std::vector<jint>{});
        EXPECT_EQ(MoreAppExtras, std::vector<int>(given.begin(), given.end()));
        EXPECT_EQ(engine::getLogLines().size(), count);
    }
    // The log still holds the last case's lines, so this looks for its fourth entry.
    EXPECT_TRUE(logged("MoreAppExtras : 10"));
}

TEST_F(EntryPointTest, ScaleMyViewStoresTheLeadingIntegerPlusOne) {
    struct Case {
        std::optional<std::string> text;
        float expected;
    };
    // Numbers too long for an int stop at its limits before one is added. The addition is done in
    // float: near 2^31 neighbouring floats are 256 apart, so INT_MAX + 1.0f is 2147483648 and the
    // one does not show.
    const Case cases[] = {
        {"99", 100.0f},
        {"  42px", 43.0f},
        {"-5", -4.0f},
        {"+7", 8.0f},
        {"99999999999999999999999", static_cast<float>(INT_MAX) + 1.0f},
        {"-99999999999999999999999", static_cast<float>(INT_MIN) + 1.0f},
        // No leading number reads as 0; only a null text leaves the value as it was.
        {"abc", 1.0f},
        {"", 1.0f},
        {"px42", 1.0f},
        {std::nullopt, 100.0f},
    };
    for (const auto& c : cases) {
        // A known value goes in before each case, so the null text can be seen to leave it alone.
        ScalePixels = 100.0f;
        jstring text = c.text ? fake.string(*c.text) : nullptr;
        fromHostThread([&](JNIEnv* env) { QUILL_JNI_NAME(ScaleMyView)(env, nullptr, text); });
        frame();
        EXPECT_EQ(ScalePixels, c.expected) << c.text.value_or("<null>");
    }
}

TEST_F(EntryPointTest, AMountedFolderBecomesTheOnlySearchPathAndIsStored) {
    // Both folders are mounted within one frame, so the second effect has to replace the first and
    // not add to it.
    jstring first = fake.string("/mnt/obb/one");
    jstring second = fake.string("/mnt/obb/two");
    fromHostThread([&](JNIEnv* env) {
        QUILL_JNI_NAME(getMountFilePath)(env, nullptr, first);
        QUILL_JNI_NAME(getMountFilePath)(env, nullptr, second);
    });
    frame();
    const auto paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    // rfind with position 0 tests for a prefix. The path searched is the QEV folder inside the
    // mounted one.
    EXPECT_EQ(paths.front().rfind("/mnt/obb/two/QEV", 0), 0u) << paths.front();
    // getSearchPaths also lists the default resource root when there is one, which allows for a
    // second entry.
    const bool hasRoot = !engine::FileUtils::getInstance()->getDefaultResourceRootPath().empty();
    EXPECT_EQ(paths.size(), hasRoot ? 2u : 1u) << "only the mounted folder before the root";
    for (const auto& path : paths) {
        EXPECT_EQ(path.find("/mnt/obb/one"), std::string::npos) << path;
    }
    // Flushed: a restart still reads it.
    store::UserDefault::destroyInstance();
    EXPECT_TRUE(store::UserDefault::getInstance()->getBoolForKey("isObbLoaded"));
}

TEST_F(EntryPointTest, AnEmptyOrNullMountFolderChangesNothing) {
    const auto before = engine::FileUtils::getInstance()->getSearchPaths();
    jstring empty = fake.string("");
    fromHostThread([&](JNIEnv* env) {
        QUILL_JNI_NAME(getMountFilePath)(env, nullptr, empty);
        QUILL_JNI_NAME(getMountFilePath)(env, nullptr, nullptr);
    });
    frame();
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), before);
    // hasKey is asked, not the value, because a missing flag and a stored false would both read as
    // false.
    EXPECT_FALSE(store::UserDefault::getInstance()->hasKey("isObbLoaded"));
}

TEST_F(EntryPointTest, AdServiceReportsShowTheirMessageBoxThenStoreTheFlag) {
    fromHostThread([](JNIEnv* env) { QUILL_JNI_NAME(isAdColonyAdAvailable)(env, nullptr); });
    // The box must not appear on the host's thread; it waits for the frame like the other effects.
    EXPECT_TRUE(engine::getMessageBoxes().empty());
    frame();
    // Dropping the instance makes the next read come from the store folder, which shows that the
    // flag was saved and not just held in memory.
    store::UserDefault::destroyInstance();
    EXPECT_TRUE(store::UserDefault::getInstance()->getBoolForKey("isAdColonyAdAvailable"));

    fromHostThread([](JNIEnv* env) { QUILL_JNI_NAME(AdColonyVideoShown)(env, nullptr); });
    frame();
    store::UserDefault::destroyInstance();
    EXPECT_TRUE(store::UserDefault::getInstance()->hasKey("isAdColonyAdAvailable"));
    // The default of true would come back if the key were missing, so a false here must be a
    // stored one.
    EXPECT_FALSE(store::UserDefault::getInstance()->getBoolForKey("isAdColonyAdAvailable", true));

    const auto boxes = engine::getMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "AdColony ad Available");
    EXPECT_EQ(boxes[0].text, "AdColony ad Available");
    EXPECT_EQ(boxes[1].title, "AdColony Video Compelte");
    EXPECT_EQ(boxes[1].text, "AdColony Video Compelte");
}

// The engine thread reads the path every frame while the host keeps writing it: with the
// effects posted, the reader only ever sees whole strings the host sent.
TEST_F(EntryPointTest, AHostThreadWritingWhileTheEngineReadsNeverTearsAString) {
    constexpr int kWrites = 2000;
    // Text i is one letter repeated: text 0 is "a" and text 27 is 28 times "b". A mix of two
    // writes would therefore show two different letters.
    auto textFor = [](int i) {
        return std::string(static_cast<size_t>(i % 50 + 1), static_cast<char>('a' + i % 26));
    };
    std::vector<jstring> texts;
    // The strings are made before the thread starts, because the fake must not be built up while
    // another thread is calling through it.
    for (int i = 0; i < kWrites; ++i) {
        texts.push_back(fake.string(textFor(i)));
    }
    std::thread host([&] {
        for (jstring text : texts) {
            QUILL_JNI_NAME(getMorePath)(fake.env(), nullptr, text);
        }
    });
    // Text 1999 is 50 times "x". The loop below has an upper bound, so a value that never arrives
    // fails the test and does not hang it.
    const std::string last = textFor(kWrites - 1);
    bool whole = true;
    for (int i = 0; i < 1000000 && MoreAppPath != last; ++i) {
        frame();
        // An empty value is accepted because the first frames may run before anything has been
        // posted.
        const std::string seen = MoreAppPath;
        whole = whole && (seen.empty() || (seen.size() <= 50 &&
                                           seen.find_first_not_of(seen[0]) == std::string::npos));
    }
    host.join();
    EXPECT_TRUE(whole);
    EXPECT_EQ(MoreAppPath, last);
}

}  // namespace

#endif
