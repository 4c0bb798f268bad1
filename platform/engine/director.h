#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/action_manager.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/geometry.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/texture_cache.h"
#include "platform/render/image.h"

namespace render {
class Canvas;
}

namespace engine {

class GLView;
class Scene;
class TransitionScene;

// Runs the scene graph, one frame at a time. Time only moves in stepFrame(), by the frame
// interval (1/60 s by default). One frame, always in this order:
//   1. work posted by other threads (host::EngineQueue), also while paused;
//   2. scheduler: per-frame updates, then timers (skipped while paused);
//   3. actions (skipped while paused);
//   4. transition: a pending scene switch takes effect (skipped while paused);
//   5. autorelease: objects handed to the pool are released;
//   6. drawing, only when asked for (renderFrame / drawScene), paused or not.
// Input (GLView) arrives between frames and is dropped while the engine is paused.
//
// Scenes are replaced, never pushed. replaceScene takes effect at step 4 of the next frame (when
// nothing runs yet, the scene runs at once); asked twice before that, the last one wins.
// A transition switches the whole event dispatcher off when it starts, enters the incoming scene
// at once (its timers and actions count from then) while the outgoing one keeps running, and
// switches the dispatcher on when it finishes. A replace asked while a transition runs waits for
// its finish and then takes effect, so input is never left off. Whenever several replaces wait,
// the last one wins; the others never run and go with their timers, actions and listeners.
class Director {
  public:
    static Director* getInstance();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The transition while one runs.
    Scene* getRunningScene() const { return runningScene_; }
    // The scene that takes over at the next transition step (nullptr when none).
    Scene* getNextScene() const { return nextScene_; }
    bool isInTransition() const;

    // Stops timers, actions, scene switches and input until resume(). Sound is not touched.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // Frames stepped since start (or the last reset).
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    // Seconds stepped while not paused.
    double getTotalTime() const { return totalTime_; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // The design size (the window size the game sees); zero without a view.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    TextureCache* getTextureCache() const { return textureCache_.get(); }

    // One frame of getAnimationInterval() seconds, in the order above.
    void stepFrame();
    // One frame of dt seconds.
    void stepFrame(float dt);

    // Draws the running scene into the canvas (its size should be the design size).
    void drawScene(render::Canvas& canvas);
    // The running scene drawn into a new image of the design size (black where nothing is drawn).
    render::Image renderFrame();

    // Back to a fresh engine: scenes ended and released, timers, actions, listeners, caches,
    // input and the frame counter cleared, dispatcher on, not paused, no view. Used by tests;
    // other singletons are reset by engine::resetEngine().
    void reset();

  private:
    Director();

    void applyNextScene();
    void setRunningScene(Scene* scene);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<TextureCache> textureCache_;

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    // A transition's own hand-over to its incoming scene.
    bool nextIsTransitionFinish_ = false;
    // Asked while a transition runs; applied when it finishes.
    Scene* deferredScene_ = nullptr;
    GLView* view_ = nullptr;

    bool paused_ = false;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60.0;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0;

    friend class TransitionScene;
};

}  // namespace engine
