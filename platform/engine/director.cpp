#include "platform/engine/director.h"

#include <utility>

#include "platform/engine/action_manager.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/picture_decode.h"
#include "platform/engine/picture_saves.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/texture.h"
#include "platform/engine/texture_cache.h"
#include "platform/engine/transition.h"
#include "platform/host/engine_queue.h"
#include "platform/render/canvas.h"

namespace engine {

namespace {

TransitionScene* asTransition(Scene* scene) {
    return dynamic_cast<TransitionScene*>(scene);
}

// A scene the director lets go of: it leaves the tree's life cycle and loses its timers,
// actions and listeners before its last reference goes.
void discardScene(Scene* scene) {
    if (!scene) return;
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
    scene->release();
}

}  // namespace

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()) {}

Director* Director::getInstance() {
    // Never destroyed: nodes alive at exit may still reach the managers.
    static Director* instance = new Director();
    return instance;
}

bool Director::isInTransition() const {
    return asTransition(runningScene_) != nullptr;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_ || nextScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    setRunningScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_ && !nextScene_) {
        runWithScene(scene);
        return;
    }
    if (isInTransition() || nextIsTransitionFinish_) {
        if (scene == deferredScene_) return;
        // Asked again before the finish: the last one wins; the one it replaces never ran, but
        // its set-up may hold timers and actions, which must not outlive it.
        scene->retain();
        discardScene(std::exchange(deferredScene_, scene));
        return;
    }
    if (nextScene_ && nextScene_ != scene) {
        // Asked twice before the switch: the last one wins; the first never ran.
        Scene* dropped = nextScene_;
        nextScene_ = nullptr;
        scene->retain();
        nextScene_ = scene;
        discardScene(dropped);
        return;
    }
    assignRetained(nextScene_, scene);
}

// Takes over the reference the caller holds on `scene`.
void Director::setRunningScene(Scene* scene) {
    Scene* previous = runningScene_;
    if (TransitionScene* transition = asTransition(scene)) {
        transition->setOutScene(previous ? previous : Scene::create());
        runningScene_ = transition;
        // The transition holds the outgoing scene now; it keeps running until the finish.
        if (previous) previous->release();
        transition->onEnter();
        transition->onEnterTransitionDidFinish();
        return;
    }
    runningScene_ = scene;
    discardScene(previous);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::applyNextScene() {
    while (nextScene_) {
        Scene* next = nextScene_;
        nextScene_ = nullptr;
        if (nextIsTransitionFinish_) {
            nextIsTransitionFinish_ = false;
            auto* transition = asTransition(runningScene_);
            runningScene_ = next;
            if (transition) {
                transition->onExitTransitionDidStart();
                transition->onExit();
                transition->cleanup();
                transition->release();
            }
            next->onEnterTransitionDidFinish();
            eventDispatcher_->setEnabled(true);
            if (deferredScene_) {
                nextScene_ = deferredScene_;
                deferredScene_ = nullptr;
            }
            continue;
        }
        if (next == runningScene_) {
            next->release();
            continue;
        }
        setRunningScene(next);
    }
}

void Director::pause() {
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) animationInterval_ = seconds;
}

void Director::setOpenGLView(GLView* view) {
    assignRetained(view_, view);
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getWinSizeInPixels() const {
    return view_ ? view_->getFrameSize() : Size::ZERO;
}
Size Director::getVisibleSize() const {
    return getWinSize();
}
Vec2 Director::getVisibleOrigin() const {
    return Vec2::ZERO;
}

void Director::stepFrame() {
    stepFrame(static_cast<float>(animationInterval_));
}

void Director::stepFrame(float dt) {
    host::EngineQueue::instance().drain();
    if (!paused_) {
        scheduler_->update(dt);
        actionManager_->update(dt);
        applyNextScene();
        totalTime_ += dt;
    }
    AutoreleasePool::getInstance().clear();
    ++totalFrames_;
    // Work that ran beside the frame is taken in at a fixed point, however fast it ran.
    PictureDecode::endFrame();
    PictureSaves::instance().finishDue(totalFrames_);
}

void Director::drawScene(render::Canvas& canvas) {
    if (runningScene_) runningScene_->visit(canvas, AffineTransform::IDENTITY);
}

render::Image Director::renderFrame() {
    Size size = getWinSize();
    render::Image image(static_cast<int>(size.width), static_cast<int>(size.height),
                        render::kBlack);
    if (image.empty()) return image;
    render::Canvas canvas(image);
    drawScene(canvas);
    return image;
}

void Director::reset() {
    Scene* running = runningScene_;
    Scene* next = nextScene_;
    Scene* deferred = deferredScene_;
    runningScene_ = nullptr;
    nextScene_ = nullptr;
    deferredScene_ = nullptr;
    nextIsTransitionFinish_ = false;
    if (TransitionScene* transition = asTransition(running)) {
        // The incoming scene was entered at the start; it has to leave too.
        if (Scene* in = transition->getInScene(); in && in->isRunning()) {
            in->onExit();
            in->cleanup();
        }
    }
    discardScene(running);
    discardScene(next);
    discardScene(deferred);
    AutoreleasePool::getInstance().clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    AutoreleasePool::getInstance().clear();
    PictureSaves::instance().finishAll();
    textureCache_->removeAllTextures();
    PictureDecode::forgetAll();
    assignRetained(view_, static_cast<GLView*>(nullptr));
    paused_ = false;
    displayStats_ = false;
    animationInterval_ = 1.0 / 60.0;
    totalFrames_ = 0;
    totalTime_ = 0;
}

}  // namespace engine
