/*
 * Steps the director frame by frame to pin down when a scene replacement takes effect and what it
 * leaves behind. replaceScene only files a request; a later frame carries it out after its timers
 * and actions have run and before the autorelease pool is emptied. A fade goes in between as a
 * scene of its own: it keeps the outgoing and incoming scenes running with input off, then hands
 * over to the incoming one. Tracked objects count their destruction, which shows whether scenes,
 * children, timers or actions are still held somewhere.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/actions.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener_touch.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/engine/transition.h"
#include "platform/host/engine_queue.h"

namespace engine_test {
namespace {

using engine::Scene;
using engine::TransitionFade;

class DirectorTest : public EngineTest {
  protected:
    // A scene whose destruction is counted.
    Scene* trackedScene() { return Tracked<Scene>::create(&destroyedScenes_); }

    int destroyedScenes_ = 0;
};

// Logs its entry and makes a throw-away node there, as a level's set-up does.
class EnteringScene : public Scene {
  public:
    // Both pointers must be set before the scene is entered, since onEnter writes through them.
    static EnteringScene* make(std::vector<std::string>* order, int* destroyed) {
        auto* scene = new EnteringScene();
        scene->init();
        scene->order_ = order;
        scene->destroyed_ = destroyed;
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        order_->push_back("enter");
        // Nobody retains this node, so only the pool keeps it alive. Its destruction within the
        // same frame proves that the pool is emptied after the scene is entered.
        Tracked<engine::Node>::create(destroyed_);
    }

  private:
    std::vector<std::string>* order_ = nullptr;
    int* destroyed_ = nullptr;
};

// The work is registered in a different order from the one expected: the host job is posted last
// but must run first. That way the result shows the order of the frame, not the order of the
// calls.
TEST_F(DirectorTest, OneFrameRunsHostWorkTimersActionsSceneSwitchThenAutorelease) {
    std::vector<std::string> order;
    int destroyed = 0;
    Scene* next = EnteringScene::make(&order, &destroyed);
    scene_->scheduleOnce(
        [&](float) {
            order.push_back("timer");
            director()->replaceScene(next);
        },
        0, "t");
    scene_->runAction(engine::CallFunc::create([&] {
        // The timer has already asked for the new scene by now, so this tells whether the switch
        // waits until the actions are done.
        order.push_back(director()->getRunningScene() == next ? "action after switch"
                                                              : "action before switch");
    }));
    host::EngineQueue::instance().post([&] { order.push_back("host"); });
    // The first of the two destructions expected below; the second is the node made in
    // EnteringScene::onEnter.
    Tracked<engine::Node>::create(&destroyed);
    director()->stepFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"host", "timer", "action before switch", "enter"}));
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(destroyed, 2) << "the pool is emptied after the switch, in the same frame";
}

TEST_F(DirectorTest, ReplacingDestroysTheOldSceneWithItsTimersAndActions) {
    int runs = 0;
    int oldDestroyed = 0;
    Scene* old = Tracked<Scene>::create(&oldDestroyed);
    // The old scene is put on screen first, so that its child gets a timer and an action while it
    // is running.
    director()->replaceScene(old);
    frames(1);
    engine::Node* child = engine::Node::create();
    old->addChild(child);
    child->schedule([&](float) { ++runs; }, "t");
    child->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    frames(2);
    EXPECT_EQ(runs, 2);
    // The old scene lives one more frame, in which its timer runs for the third time before the
    // switch destroys it.
    director()->replaceScene(Scene::create());
    EXPECT_EQ(director()->getRunningScene(), old) << "a replace takes effect in the next frame";
    frames(1);
    EXPECT_EQ(oldDestroyed, 1);
    EXPECT_EQ(runs, 3) << "timers run before the switch in the frame that makes it";
    // The endless rotation never finishes by itself, so a count of zero means it went away with
    // its node.
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(DirectorTest, AskedTwiceBeforeTheSwitchTheLastSceneWins) {
    Scene* first = trackedScene();
    Scene* second = Scene::create();
    director()->replaceScene(first);
    director()->replaceScene(second);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), second);
    // The first scene is never shown, yet it must still be destroyed once the second has taken its
    // place.
    EXPECT_EQ(destroyedScenes_, 1);
}

// The fade lasts 1 s, or 60 steps after the frame that starts it. The scenes swap at 0.5 s under a
// full cover, and the finish comes at 1 s.
TEST_F(DirectorTest, AFadeSwitchesInputOffKeepsBothScenesAliveAndSwapsHalfWay) {
    int outTimerRuns = 0;
    scene_->schedule([&](float) { ++outTimerRuns; }, "out");
    scene_->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
    scene_->retain();  // to read it after the finish lets go of it
    Scene* incoming = Scene::create();
    int inTimerRuns = 0;
    incoming->scheduleOnce([&](float) { ++inTimerRuns; }, 0.25f, "in");

    auto* fade = TransitionFade::create(1.0f, incoming);
    director()->replaceScene(fade);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), fade);
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_FALSE(director()->getEventDispatcher()->isEnabled());
    EXPECT_TRUE(incoming->isRunning()) << "the incoming scene is entered when the fade starts";
    EXPECT_FALSE(incoming->isVisible());

    advance(0.25);
    EXPECT_EQ(inTimerRuns, 1) << "its set-up timers count from the start of the fade";
    advance(0.25);
    EXPECT_TRUE(incoming->isVisible());
    EXPECT_FALSE(scene_->isVisible());
    EXPECT_EQ(fade->getCoverOpacity(), 255);

    advance(0.5);
    EXPECT_EQ(director()->getRunningScene(), incoming);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    // One run in the frame that starts the fade plus 60 during it.
    EXPECT_EQ(outTimerRuns, 61) << "the outgoing scene runs until the finish, in its frame too";
    EXPECT_EQ(scene_->getPositionX(), 60.0f) << "its actions too";
    scene_->release();
    // The test still holds the outgoing scene here, so an unchanged count shows that leaving it
    // stopped its timer, not its destruction.
    frames(5);
    EXPECT_EQ(outTimerRuns, 61);
}

TEST_F(DirectorTest, TapsDuringATransitionReachNeitherSceneEvenWithInputSwitchedOn) {
    int taps = 0;
    Scene* incoming = Scene::create();
    for (Scene* scene : {scene_, incoming}) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
            ++taps;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }
    director()->replaceScene(TransitionFade::create(0.5f, incoming));
    frames(1);
    // Turning the dispatcher back on by hand removes the plain input block, so the transition
    // itself has to keep taps from both scenes.
    director()->getEventDispatcher()->setEnabled(true);
    tap(engine::Vec2(10, 10));
    EXPECT_EQ(taps, 0);
    advance(0.5);
    tap(engine::Vec2(10, 10));
    // Just one tap is counted: the incoming scene hears it and the replaced one does not.
    EXPECT_EQ(taps, 1);
}

TEST_F(DirectorTest, AReplaceAskedDuringATransitionWaitsForItsFinish) {
    struct Case {
        const char* name;
        bool secondIsFade;
    };
    for (const Case& c : {Case{"plain replace", false}, Case{"another fade", true}}) {
        SCOPED_TRACE(c.name);
        Scene* middle = trackedScene();
        int destroyedBefore = destroyedScenes_;
        director()->replaceScene(TransitionFade::create(0.5f, middle));
        // The fade of 0.5 s is 30 steps long, so after 10 frames it is still running when the next
        // replacement is asked for.
        frames(10);
        Scene* last = Scene::create();
        director()->replaceScene(
            c.secondIsFade ? static_cast<Scene*>(TransitionFade::create(0.5f, last)) : last);
        frames(1);
        EXPECT_TRUE(director()->isInTransition());
        // These 30 steps outlast what is left of the first fade. A plain scene is then already in
        // place, while a second fade has started but needs the further 0.5 s below.
        advance(0.5);
        if (c.secondIsFade) {
            EXPECT_TRUE(director()->isInTransition());
            EXPECT_FALSE(director()->getEventDispatcher()->isEnabled());
            advance(0.5);
        }
        EXPECT_EQ(director()->getRunningScene(), last);
        EXPECT_EQ(destroyedScenes_, destroyedBefore + 1) << "the middle scene is gone";
        EXPECT_TRUE(director()->getEventDispatcher()->isEnabled()) << "input is never left off";
    }
}

// Runs four combinations: the first fade is pending or already running, and the dropped request is
// a plain scene or a fade around one. In each the dropped scene and its child must be destroyed
// exactly once.
TEST_F(DirectorTest, OfReplacesAskedBeforeASwitchTheLastWinsAndTheOthersAreGone) {
    for (bool fadeRuns : {false, true}) {
        for (bool droppedIsFade : {false, true}) {
            SCOPED_TRACE(std::string(fadeRuns ? "while a fade runs" : "while a fade is pending") +
                         (droppedIsFade ? ", dropping a fade" : ", dropping a scene"));
            // Set-up and tear-down are called inside the loop so that each combination gets a
            // fresh engine, and the member counter is cleared for the same reason.
            SetUp();
            destroyedScenes_ = 0;
            int runningTimerRuns = 0;
            scene_->schedule([&](float) { ++runningTimerRuns; }, "tick");
            director()->replaceScene(TransitionFade::create(0.5f, Scene::create()));
            if (fadeRuns) frames(1);
            int destroyedNodes = 0;
            Scene* dropped = trackedScene();
            // Set up like a level: a child already running an action and a timer before it shows.
            auto* child = Tracked<engine::Node>::create(&destroyedNodes);
            dropped->addChild(child);
            child->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
            child->schedule([](float) {}, "tick");
            director()->replaceScene(
                droppedIsFade ? static_cast<Scene*>(TransitionFade::create(1, dropped)) : dropped);
            Scene* last = Scene::create();
            director()->replaceScene(last);
            frames(1);
            // With a running fade the timer ran in the frame that started it and again in this
            // one. With a pending one this is the first frame, and timers run before the switch.
            EXPECT_EQ(runningTimerRuns, fadeRuns ? 2 : 1) << "dropping leaves the running scene be";
            advance(1.0);
            EXPECT_EQ(director()->getRunningScene(), last);
            // When the dropped request is a fade, the fade has to let go of the scene it wraps as
            // well.
            EXPECT_EQ(destroyedScenes_, 1);
            EXPECT_EQ(destroyedNodes, 1) << "nothing holds on to the dropped scene's child";
            EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
            TearDown();
        }
    }
}

TEST_F(DirectorTest, ATransitionSubclassDrivesItsOwnSwapAndFinish) {
    // Shaped like a round-mask iris: its own child animates, the swap and the finish are calls.
    class Iris : public engine::TransitionScene {
      public:
        static Iris* make(float duration, Scene* scene) {
            auto* iris = new Iris();
            // The duration has to be stored here, because onEnter halves it for the two stages of
            // the mask.
            iris->initWithDuration(duration, scene);
            iris->autorelease();
            return iris;
        }
        void onEnter() override {
            // The base class enters first, so the transition is set up before the mask starts to
            // animate.
            TransitionScene::onEnter();
            auto* mask = engine::Node::create();
            addChild(mask, 2, 0x1234);
            float half = getDuration() / 2;
            // For 0.5 s the mask scales for 0.25 s, the scenes swap, it scales for another 0.25 s
            // and the transition finishes. Nothing else in this class calls for the swap or the
            // finish.
            mask->runAction(engine::Sequence::create(
                engine::ScaleTo::create(half, 1),
                engine::CallFunc::create([this] { hideOutShowIn(); }),
                engine::ScaleTo::create(half, 17), engine::CallFunc::create([this] { finish(); })));
        }
        void onExit() override {
            // Takes the mask out by the tag it was added with, before the base class leaves.
            removeChildByTag(0x1234);
            TransitionScene::onExit();
        }
    };
    Scene* incoming = Scene::create();
    director()->replaceScene(Iris::make(0.5f, incoming));
    frames(1);
    advance(0.5);
    EXPECT_EQ(director()->getRunningScene(), incoming);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(DirectorTest, APausedEngineHoldsTimeAndSceneSwitches) {
    Scene* next = Scene::create();
    int runs = 0;
    scene_->schedule([&](float) { ++runs; }, "t");
    director()->replaceScene(next);
    director()->pause();
    frames(10);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(director()->getRunningScene(), scene_);
    // Paused steps still count as frames, although no timer runs and the requested switch waits.
    EXPECT_EQ(director()->getTotalFrames(), 10u);
    director()->resume();
    // The first frame after resuming runs the old scene's timer and then makes the switch, so both
    // checks below hold at once.
    frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(director()->getRunningScene(), next);
}

TEST_F(DirectorTest, OneStepLastsTheFrameIntervalTheGameSets) {
    int runs = 0;
    scene_->scheduleOnce([&](float) { ++runs; }, 1.0f, "second");
    director()->setAnimationInterval(1.0 / 30.0);
    director()->setAnimationInterval(0);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30.0) << "0 s is refused";
    // 29 steps of 1/30 s make about 0.97 s, just short of the timer; the 30th brings it to 1 s.
    frames(29);
    EXPECT_EQ(runs, 0);
    frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_NEAR(director()->getTotalTime(), 1.0, 1e-5);
    engine::resetEngine();
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
}

TEST_F(DirectorTest, ManySceneChangesThroughFadesLeaveNothingBehind) {
    for (int i = 0; i < 50; ++i) {
        Scene* scene = trackedScene();
        engine::Node* child = engine::Node::create();
        scene->addChild(child);
        child->schedule([](float) {}, "t");
        child->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
        director()->replaceScene(TransitionFade::create(0.1f, scene));
        // Twice the length of the fade, so each change is complete before the next one is asked
        // for.
        advance(0.2);
    }
    // Of the 50 scenes only the last is still running, and the one timer and one action left below
    // belong to its child.
    EXPECT_EQ(destroyedScenes_, 49);
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 1u);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 1u);
}

// The reset comes at the worst moment, in the middle of a fade and while paused, so input that is
// off and the pause must both be undone.
TEST_F(DirectorTest, TheResetLeavesAFreshEngine) {
    director()->replaceScene(TransitionFade::create(1, Scene::create()));
    frames(5);
    director()->pause();
    engine::resetEngine();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 0u);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
}

}  // namespace
}  // namespace engine_test
