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
    engine::Vec2 beganAt;
};

// An app whose one scene records the touches that reach it.
class TouchApp : public engine::Application {
  public:
    explicit TouchApp(Seen* seen) : seen_(seen) {}

    bool applicationDidFinishLaunching() override {
        auto* scene = engine::Scene::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        Seen* seen = seen_;
        listener->onTouchBegan = [seen](engine::Touch* touch, engine::Event*) {
            ++seen->began;
            seen->beganAt = touch->getLocation();
            return true;
        };
        listener->onTouchEnded = [seen](engine::Touch*, engine::Event*) { ++seen->ended; };
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }

  private:
    Seen* seen_;
};

void pushMouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// Without a display the test runs itself again inside a virtual one.
bool rerunUnderVirtualDisplay(const char* filter, int& status) {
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

TEST(DesktopWindow, OpensTakesAClickAsOneTouchAndClosesCleanly) {
    if (std::getenv("QUILL_TEST_UNDER_XVFB") == nullptr) {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0 &&
            !(std::getenv("DISPLAY") && *std::getenv("DISPLAY"))) {
            GTEST_SKIP() << "no display and no xvfb-run";
        }
        int status = 0;
        if (rerunUnderVirtualDisplay("DesktopWindow.*", status)) {
            EXPECT_EQ(status, 0) << "the window test failed inside xvfb-run";
            return;
        }
    }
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
        if (frame == 8) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    std::ostringstream err;
    EXPECT_EQ(desktop::run(options, err, hooks), 0) << err.str();
    EXPECT_EQ(lastFrame, 8);
    EXPECT_EQ(seen.began, 1);
    EXPECT_EQ(seen.ended, 1);
    // Window (192, 128) of 384 x 512 is frame (384, 256): design (384, 768), y up.
    EXPECT_EQ(seen.beganAt, (engine::Vec2{384, 768}));
}

}  // namespace
