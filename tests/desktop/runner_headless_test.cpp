/*
 * Plays whole headless runs inside the test process and checks what they leave behind: trace
 * lines, exit statuses, messages, pictures and the calls that reach an application. Tests that
 * need an application of their own call desktop::run with hooks that make it; the others pass
 * arguments to runnerMain and get the game itself. The runner creates and owns the application, so
 * these record into static members that the test can read once the run is over. Each test keeps
 * its files in a TempFolder of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "desktop/runner.h"
#include "desktop_test_support.h"
#include "platform/audio/audio_engine.h"
#include "platform/engine/engine.h"
#include "platform/host/host_call.h"
#include "platform/render/png.h"
#include "platform/store/user_default.h"

namespace desktop_test {

// The main layer of the trace test's scene; its class name is what the trace prints.
class TraceLayer : public engine::Layer {
  public:
    static TraceLayer* create() {
        auto* layer = new TraceLayer();
        layer->init();
        // The engine's autorelease takes over the new layer, so a caller must not delete it.
        return engine::autoreleased(layer);
    }
};

}  // namespace desktop_test

namespace {

using desktop_test::readLines;
using desktop_test::TempFolder;

// An app that, half a second in, does one of everything the trace reports.
class TracedApp : public engine::Application {
  public:
    // Ids are never reused within a process, so the test reads the one the effect got.
    static inline unsigned effectId = 0;

    bool applicationDidFinishLaunching() override {
        auto* scene = engine::Scene::create();
        auto* layer = desktop_test::TraceLayer::create();
        scene->addChild(layer);
        // Half a second in, so that these events are stamped 0.500 and stand apart from the
        // scene's line at 0.000.
        layer->scheduleOnce([](float) { noticeEverything(); }, 0.5f, "everything");
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }

  private:
    static void noticeEverything() {
        auto* audio = audio::AudioEngine::getInstance();
        // Neither sound exists in this test, so each name turns up twice in the trace: once for
        // the request to play it and once as a missing file.
        audio->playBackgroundMusic("theme.mp3", true);
        effectId = audio->playEffect("tap.mp3");
        audio->stopEffect(effectId);
        audio->stopAllEffects();
        audio->setEffectsVolume(0.5f);
        audio->setBackgroundMusicVolume(0);
        audio->stopBackgroundMusic();
        host::callStaticVoid("org/example/Host", "ping", "()V");
        host::callStaticVoid("org/example/Host", "say", "(Ljava/lang/String;)V", "hello there");
        store::UserDefault::getInstance()->setIntegerForKey("level", 3);
        engine::Application::getInstance()->openURL("https://example.org/page");
        engine::Sprite::create("no such picture.png");
        auto* files = engine::FileUtils::getInstance();
        // Two files are written but only shot.png is expected in the trace; a line for note.txt
        // would make the test fail.
        files->writeStringToFile("not a picture", files->getWritablePath() + "/note.txt");
        files->writeStringToFile("a picture", files->getWritablePath() + "/shot.png");
    }
};

desktop::RunnerHooks tracedHooks() {
    desktop::RunnerHooks hooks;
    // The unique_ptr hands the application over to the runner.
    hooks.makeApplication = [] { return std::unique_ptr<engine::Application>(new TracedApp()); };
    return hooks;
}

TEST(HeadlessRun, TraceWritesOneLineInItsExactFormatPerNoticeableEvent) {
    TempFolder folder("quill-trace");
    desktop::RunnerOptions options;
    options.headless = true;
    // Long enough to pass the 0.5 second mark at which the app acts.
    options.seconds = 1;
    options.writablePath = folder.file("writable");
    options.tracePath = folder.file("trace.txt");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(desktop::run(options, out, err, tracedHooks()), 0) << err.str();
    EXPECT_EQ(out.str(), "");

    // Has to be built after the run, because effectId gets its value during it.
    const std::vector<std::string> expected = {
        "0.000 scene desktop_test::TraceLayer",
        "0.500 music play \"theme.mp3\" loop=1",
        "0.500 effect play \"tap.mp3\" id=" + std::to_string(TracedApp::effectId) + " loop=0",
        "0.500 effect stop id=" + std::to_string(TracedApp::effectId),
        "0.500 effect stop-all",
        "0.500 effect volume 0.5",
        "0.500 music volume 0",
        "0.500 music stop",
        "0.500 host Host.ping ()V",
        "0.500 host Host.say (Ljava/lang/String;)V hello there",
        "0.500 store level=3",
        "0.500 url https://example.org/page",
        "0.500 file shot.png",
        "0.500 missing no such picture.png",
        // Sounds are files like any other, reported also where nothing plays them.
        "0.500 missing theme.mp3",
        "0.500 missing tap.mp3",
    };
    auto lines = readLines(options.tracePath);
    // Sorted copies are compared because the order of lines within one moment is not part of what
    // is checked. A line too many, too few or repeated still fails, since the lists must be equal
    // in length.
    std::vector<std::string> sortedLines = lines;
    std::vector<std::string> sortedExpected = expected;
    std::sort(sortedLines.begin(), sortedLines.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(sortedLines, sortedExpected);
    ASSERT_FALSE(lines.empty());
    // The one position that is fixed: the scene's line opens the trace, ahead of everything that
    // happens in it.
    EXPECT_EQ(lines.front(), expected.front());
}

// Counts what the script's lifecycle lines and back key do to the app.
class LifecycleApp : public engine::Application {
  public:
    static inline int backgrounds = 0;
    static inline int foregrounds = 0;
    static inline int backKeys = 0;

    bool applicationDidFinishLaunching() override {
        auto* scene = engine::Scene::create();
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [](engine::EventKeyboard::KeyCode code, engine::Event*) {
            // Counted on release, so one press and release of the key makes one.
            if (code == engine::EventKeyboard::KeyCode::KEY_BACK) ++backKeys;
        };
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
};

TEST(HeadlessRun, ScriptedBackKeyAndLifecycleReachTheAppOncePerChange) {
    TempFolder folder("quill-lifecycle");
    desktop::RunnerOptions options;
    options.headless = true;
    options.writablePath = folder.file("w");
    // The app starts in the foreground, so the first line changes nothing and must not be counted;
    // nor must the second of the two background lines. That leaves one real change each way, and
    // the expected count is 1 for both.
    options.scriptPath = folder.write(
        "play.txt", "foreground\nback\nwait 0.1\nbackground\nbackground\nwait 0.1\nforeground\n");
    desktop::RunnerHooks hooks;
    hooks.makeApplication = [] { return std::unique_ptr<engine::Application>(new LifecycleApp()); };
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(desktop::run(options, out, err, hooks), 0) << err.str();
    EXPECT_EQ(LifecycleApp::backKeys, 1);
    EXPECT_EQ(LifecycleApp::backgrounds, 1);
    EXPECT_EQ(LifecycleApp::foregrounds, 1);
}

// Writes down each touch event that reaches it: "began 1@10,20 2@30,40", fingers by touch id.
class FingersApp : public engine::Application {
  public:
    static inline std::vector<std::string> events;

    bool applicationDidFinishLaunching() override {
        auto* scene = engine::Scene::create();
        // The listener below is to receive several fingers in one call, so multiple touch is
        // switched on before the scene runs.
        engine::Director::getInstance()->getOpenGLView()->setMultipleTouchEnabled(true);
        auto* listener = engine::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = note("began");
        listener->onTouchesMoved = note("moved");
        listener->onTouchesEnded = note("ended");
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }

  private:
    static std::function<void(const std::vector<engine::Touch*>&, engine::Event*)> note(
        const std::string& phase) {
        // The phase is captured by value: the handler is called long after the string passed to
        // note() is gone.
        return [phase](const std::vector<engine::Touch*>& touches, engine::Event*) {
            std::string line = phase;
            for (const engine::Touch* touch : touches) {
                // Coordinates are cut to whole numbers to keep the expected text free of decimals.
                line += " " + std::to_string(touch->getID()) + "@" +
                        std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                        std::to_string(static_cast<int>(touch->getLocation().y));
            }
            events.push_back(line);
        };
    }
};

TEST(HeadlessRun, AScriptsFingersReachTheGameTogetherAsOnATouchScreen) {
    TempFolder folder("quill-fingers");
    desktop::RunnerOptions options;
    options.headless = true;
    options.writablePath = folder.file("w");
    // Fingers count from 1 in a script and from 0 as touch ids, so "down 300 300 2" arrives as
    // 1@300,300. A line without a finger number means finger 1, as "move 160 150" shows. Lines of
    // the same kind with no wait between them arrive as one event with both fingers; the last move
    // and up have no wait between them either, but differ in kind and make two.
    options.scriptPath = folder.write("pinch.txt",
                                      "down 100 100\ndown 300 300 2\nwait 0.1\n"
                                      "move 150 150 1\nmove 250 250 2\nwait 0.1\n"
                                      "up 250 250 2\nwait 0.1\nmove 160 150\nup 160 150 1\n");
    desktop::RunnerHooks hooks;
    hooks.makeApplication = [] { return std::unique_ptr<engine::Application>(new FingersApp()); };
    std::ostringstream out;
    std::ostringstream err;
    // The list is static and would otherwise keep the events of an earlier run in this process.
    FingersApp::events.clear();
    ASSERT_EQ(desktop::run(options, out, err, hooks), 0) << err.str();
    EXPECT_EQ(FingersApp::events, (std::vector<std::string>{
                                      "began 0@100,100 1@300,300",
                                      "moved 0@150,150 1@250,250",
                                      "ended 1@250,250",
                                      "moved 0@160,150",
                                      "ended 0@160,150",
                                  }));
}

// The title screen's back key asks the host for its exit dialog; the desktop, in the host's
// place, quits there and then, whatever the script still holds.
TEST(HeadlessRun, TheGamesRequestForTheExitDialogEndsTheRun) {
    TempFolder folder("quill-quit");
    std::ostringstream out;
    std::ostringstream err;
    // Both the 30 seconds and the script reach well beyond the back key at 3 seconds, so only the
    // request itself can end the run there. A trace path of "-" sends the trace to out, where the
    // test reads it.
    const int status = desktop::runnerMain(
        {"quillmoor", "--headless", "--seconds", "30", "--writable", folder.file("w"), "--script",
         folder.write("quit.txt", "wait 3\nback\nwait 20\ntap 384 512\n"), "--trace", "-"},
        out, err);
    EXPECT_EQ(status, 0) << err.str();
    std::istringstream trace(out.str());
    std::string line;
    std::string last;
    while (std::getline(trace, line)) last = line;
    // Had the run gone on, any later trace line would have taken this one's place as the last.
    EXPECT_EQ(last, "3.000 host AppActivity.getInstance ()V");
}

TEST(HeadlessRun, UnusableFilesAndFoldersAreRefusedAtStartInOneLine) {
    TempFolder folder("quill-refusals");
    std::filesystem::create_directories(folder.file("a folder"));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string says;
    };
    // An unusable script counts as a mistake in the arguments and gives status 2; an unusable
    // writable folder gives 1.
    const Case cases[] = {
        {{"--script", folder.file("a folder")},
         2,
         "quillmoor: the script '" + folder.file("a folder") + "' is a folder, not a file"},
        {{"--script", folder.file("absent.txt")},
         2,
         "quillmoor: cannot read the script '" + folder.file("absent.txt") + "'"},
        // A folder that is there but takes no files, even for root.
        {{"--writable", "/proc/self"},
         1,
         "quillmoor: cannot write into the writable folder '/proc/self': "},
        {{"--writable", folder.write("a file", "")},
         1,
         "quillmoor: cannot use '" + folder.file("a file") + "' as the writable folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // A command line that is fine by itself. Each case is added at the end, so a second
        // --writable overrides the one given here, while the script cases keep the good folder and
        // can fail only because of the script.
        std::vector<std::string> arguments = {"quillmoor", "--headless", "--seconds",
                                              "1",         "--writable", folder.file("w")};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(desktop::runnerMain(arguments, out, err), c.status);
        EXPECT_EQ(out.str(), "");
        const std::string said = err.str();
        // Tests that the message starts with the expected text. What follows is left open, such as
        // the reason after the colon for /proc/self.
        EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
        // Exactly one newline, so the refusal is a single line with no pointer to help after it.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

TEST(HeadlessRun, AScriptWithABadLineExitsWithStatusTwoAndItsLineNumber) {
    TempFolder folder("quill-bad-script");
    // The third line lacks its second coordinate. The comment line above it counts too, so the
    // number reported is the one an editor shows. No --seconds is needed, as a script is enough
    // for a headless run.
    const std::string script = folder.write("play.txt", "wait 0.5\n# fine so far\ntap 100\n");
    std::ostringstream out;
    std::ostringstream err;
    const int status = desktop::runnerMain(
        {"quillmoor", "--headless", "--writable", folder.file("w"), "--script", script}, out, err);
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.str().find("script line 3:"), std::string::npos) << err.str();
}

TEST(HeadlessRun, TheGameRunsScriptedAndLeavesAScreenshotOfTheDesignSize) {
    TempFolder folder("quill-headless");
    // The script takes its picture at 1.5 seconds, later than the --seconds 1 given below. Since
    // mid.png must exist, the shorter time may not cut the script off.
    const std::string script = folder.write(
        "play.txt", "wait 1.5\ntap 384 512\nscreenshot " + folder.file("mid.png") + "\nwait 0.5\n");
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        desktop::runnerMain({"quillmoor", "--headless", "--seconds", "1", "--seed", "7",
                             "--writable", folder.file("w"), "--script", script, "--trace",
                             folder.file("trace.txt"), "--screenshot", folder.file("last.png")},
                            out, err);
    ASSERT_EQ(status, 0) << err.str();
    for (const char* picture : {"mid.png", "last.png"}) {
        // Each picture comes by its own route, mid.png from the script's screenshot line and
        // last.png from the --screenshot option, and both must have the design size.
        const auto size = render::readPngSize(folder.file(picture));
        ASSERT_TRUE(size) << picture;
        EXPECT_EQ(size->width, 768);
        EXPECT_EQ(size->height, 1024);
    }
    const auto lines = readLines(folder.file("trace.txt"));
    // Every line needs a time with three decimals, one space and then some text, as in "0.000
    // scene ...".
    const std::regex stamped(R"(\d+\.\d{3} \S.*)");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    // Only the start of the line is checked, so the game's first scene may change its name without
    // breaking this test.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("0.000 scene ", 0) == 0;
    }));
}

}  // namespace
