#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "desktop/runner.h"
#include "desktop_test_support.h"
#include "platform/engine/engine.h"

namespace {

using desktop_test::TempFolder;

struct Seen {
    int began = 0;
    int ended = 0;
    engine::Vec2 firstAt;
    engine::Vec2 beganAt;
    int backKeys = 0;
    int backgrounds = 0;
    int foregrounds = 0;
};

// An app whose one scene records the touches and back keys that reach it, and which counts its
// trips to the background.
class TouchApp : public engine::Application {
  public:
    explicit TouchApp(Seen* seen) : seen_(seen) {}

    bool applicationDidFinishLaunching() override {
        auto* scene = engine::Scene::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        Seen* seen = seen_;
        listener->onTouchBegan = [seen](engine::Touch* touch, engine::Event*) {
            if (++seen->began == 1) seen->firstAt = touch->getLocation();
            seen->beganAt = touch->getLocation();
            return true;
        };
        listener->onTouchEnded = [seen](engine::Touch*, engine::Event*) { ++seen->ended; };
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [seen](engine::EventKeyboard::KeyCode code, engine::Event*) {
            if (code == engine::EventKeyboard::KeyCode::KEY_BACK) ++seen->backKeys;
        };
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++seen_->backgrounds; }
    void applicationWillEnterForeground() override { ++seen_->foregrounds; }

  private:
    Seen* seen_;
};

void pushMouseButton(Uint32 type, int x, int y, Uint32 mouse = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = mouse;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// A finger on a touch screen, at a fraction of the window's width and height.
void pushFinger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = 5;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
}

void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void pushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&event);
}

void pushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// The title of the one window the runner has open.
std::string openWindowTitle() {
    for (Uint32 id = 1; id < 64; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return SDL_GetWindowTitle(window);
    }
    return "";
}

// Without a display the test runs itself again inside a virtual one.
bool rerunUnderVirtualDisplay(const std::string& filter, int& status) {
    if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) return false;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The display, bus and driver libraries keep allocations for the life of the process, which
    // a leak checker would report; the headless tests cover the runner's own memory.
    const std::string command =
        "QUILL_TEST_UNDER_XVFB=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 "
        "1280x1024x24' '" +
        self + "' --gtest_filter='" + filter + "' > /dev/null 2>&1";
    status = std::system(command.c_str());
    return true;
}

// True when the calling test has nothing more to do here: it ran inside a virtual display (and
// failed there if it failed), or there is no display at all.
bool ranElsewhere() {
    if (std::getenv("QUILL_TEST_UNDER_XVFB") != nullptr) return false;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0 &&
        !(std::getenv("DISPLAY") && *std::getenv("DISPLAY"))) {
        [] { GTEST_SKIP() << "no display and no xvfb-run"; }();
        return true;
    }
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    int status = 0;
    if (!rerunUnderVirtualDisplay(std::string(test->test_suite_name()) + "." + test->name(),
                                  status)) {
        return false;
    }
    EXPECT_EQ(status, 0) << "the window test failed inside xvfb-run";
    return true;
}

TEST(DesktopWindow, OpensTakesAClickOrATapAsOneTouchAndClosesCleanly) {
    if (ranElsewhere()) return;
    TempFolder folder("quill-window");
    Seen seen;
    desktop::RunnerOptions options;
    options.scale = 0.5f;  // a 384 x 512 window
    options.scaleGiven = true;
    options.writablePath = folder.file("w");
    desktop::RunnerHooks hooks;
    hooks.makeApplication = [&seen] {
        return std::unique_ptr<engine::Application>(new TouchApp(&seen));
    };
    int lastFrame = 0;
    hooks.onWindowFrame = [&lastFrame](int frame) {
        lastFrame = frame;
        if (frame == 3) pushMouseButton(SDL_MOUSEBUTTONDOWN, 192, 128);
        if (frame == 4) pushMouseButton(SDL_MOUSEBUTTONUP, 192, 128);
        // A tap on a touch screen, with the mouse events SDL makes up for it.
        if (frame == 5) {
            pushFinger(SDL_FINGERDOWN, 0.25f, 0.75f);
            pushMouseButton(SDL_MOUSEBUTTONDOWN, 96, 384, SDL_TOUCH_MOUSEID);
        }
        if (frame == 6) {
            pushFinger(SDL_FINGERUP, 0.25f, 0.75f);
            pushMouseButton(SDL_MOUSEBUTTONUP, 96, 384, SDL_TOUCH_MOUSEID);
        }
        if (frame == 8) pushQuit();
    };
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(desktop::run(options, out, err, hooks), 0) << err.str();
    EXPECT_EQ(lastFrame, 8);
    EXPECT_EQ(seen.began, 2);
    EXPECT_EQ(seen.ended, 2);
    // Window (192, 128) of 384 x 512 is frame (384, 256): design (384, 768), y up.
    EXPECT_EQ(seen.firstAt, (engine::Vec2{384, 768}));
    // The finger at a quarter across and three quarters down: design (192, 256).
    EXPECT_EQ(seen.beganAt, (engine::Vec2{192, 256}));
}

TEST(DesktopWindow, EscapeAndBackspaceAreTheBackKeyAndLosingFocusOrMinimisingIsTheBackground) {
    if (ranElsewhere()) return;
    TempFolder folder("quill-window-keys");
    Seen seen;
    desktop::RunnerOptions options;
    options.scale = 0.5f;
    options.scaleGiven = true;
    options.writablePath = folder.file("w");
    desktop::RunnerHooks hooks;
    hooks.makeApplication = [&seen] {
        return std::unique_ptr<engine::Application>(new TouchApp(&seen));
    };
    hooks.onWindowFrame = [](int frame) {
        switch (frame) {
            case 2:
                pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
                pushKey(SDL_KEYUP, SDLK_ESCAPE);
                pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
                pushKey(SDL_KEYUP, SDLK_BACKSPACE);
                pushKey(SDL_KEYUP, SDLK_SPACE);
                break;
            case 3:
                pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                break;
            case 4:
                pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
                pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                break;
            case 5:
                pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                break;
            case 6:
                pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
                break;
            case 7:
                pushQuit();
                break;
            default:
                break;
        }
    };
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(desktop::run(options, out, err, hooks), 0) << err.str();
    EXPECT_EQ(seen.backKeys, 2);
    EXPECT_EQ(seen.backgrounds, 2);
    EXPECT_EQ(seen.foregrounds, 2);
}

// The desktop is the host: the exit dialog the title screen's back key asks for is the quit.
TEST(DesktopWindow, EscapeOnTheTitleScreenQuits) {
    if (ranElsewhere()) return;
    TempFolder folder("quill-window-quit");
    desktop::RunnerOptions options;
    options.scale = 0.5f;
    options.scaleGiven = true;
    options.writablePath = folder.file("w");
    desktop::RunnerHooks hooks;
    int lastFrame = 0;
    // The title is up and listening from 2.5 s of game time.
    hooks.onWindowFrame = [&lastFrame](int frame) {
        lastFrame = frame;
        if (frame == 200) {
            pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
            pushKey(SDL_KEYUP, SDLK_ESCAPE);
        }
        if (frame == 400) pushQuit();
    };
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(desktop::run(options, out, err, hooks), 0) << err.str();
    EXPECT_EQ(lastFrame, 200);
}

// Left to itself the window library would draw off screen for ever.
TEST(DesktopWindow, WithoutADisplayTheRunnerSaysSoAndExitsWithOne) {
    TempFolder folder("quill-no-display");
    int status = 0;
    const std::string stdoutText = desktop_test::runProgram(
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") +
            QUILL_RUNNER_PROGRAM + "' --seconds 2 --writable '" + folder.file("w") + "' 2> '" +
            folder.file("log.txt") + "'",
        status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(stdoutText, "");
    const auto log = desktop_test::readLines(folder.file("log.txt"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(),
              "quillmoor: no display to open a window on; play with --headless, or in a virtual "
              "display: xvfb-run scripts/play");
}

TEST(DesktopWindow, TheGamesWindowIsTitledAfterItsFirstView) {
    if (ranElsewhere()) return;
    TempFolder folder("quill-window-title");
    desktop::RunnerOptions options;
    options.scale = 0.5f;
    options.scaleGiven = true;
    options.writablePath = folder.file("w");
    desktop::RunnerHooks hooks;
    std::string title;
    hooks.onWindowFrame = [&title](int frame) {
        if (frame == 2) {
            title = openWindowTitle();
            pushQuit();
        }
    };
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(desktop::run(options, out, err, hooks), 0) << err.str();
    EXPECT_EQ(title, "AndroidSampleProject");
}

}  // namespace
