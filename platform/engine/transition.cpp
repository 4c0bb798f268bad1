/*
 * Runs the change from one scene to another as a scene that holds a reference to both.
 * initWithDuration takes the references, onEnter enters the incoming scene beside the outgoing
 * one, and finish hands the incoming scene to the director as its next. The plain transition gets
 * to finish through a timer; the fade adds up frame times in update, swaps the scenes' visibility
 * half-way, and draws a coloured cover over them whose strength follows the same elapsed time.
 */
#include "platform/engine/transition.h"

#include <algorithm>

#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/render_affine.h"
#include "platform/render/canvas.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* transition = new TransitionScene();
    transition->initWithDuration(duration, scene);
    transition->finishesByItself_ = true;
    return autoreleased(transition);
}

TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    Scene::init();
    duration_ = std::max(0.0f, duration);
    if (!scene) scene = Scene::create();
    assignRetained(inScene_, scene);
    Scene* running = Director::getInstance()->getRunningScene();
    assignRetained(outScene_, running ? running : Scene::create());
    return true;
}

void TransitionScene::setOutScene(Scene* scene) {
    assignRetained(outScene_, scene);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    started_ = true;
    getEventDispatcher()->setEnabled(false);
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    if (finishesByItself_) {
        scheduleOnce([this](float) { finish(); }, duration_, "transition.finish");
    }
}

void TransitionScene::onExit() {
    Scene::onExit();
    // The outgoing scene may have been exited already, hence the check. The incoming scene is left
    // entered, because it goes on running after the transition.
    if (outScene_->isRunning()) outScene_->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // One dropped before it started holds an incoming scene nobody will show, and only a guess at
    // the outgoing one (the scene running when it was made), which is not its to clean up.
    if (started_) {
        outScene_->cleanup();
    } else {
        inScene_->cleanup();
    }
}

void TransitionScene::finish() {
    // The fade's update calls this again on each frame past its end, and a second pass would queue
    // and retain the incoming scene twice.
    if (finished_) return;
    finished_ = true;
    Director* director = Director::getInstance();
    if (director->getRunningScene() != this) return;
    // A scene already waiting in nextScene_ gives up its place to the incoming one. It moves to
    // deferredScene_ with its reference when that is free; otherwise its reference is released and
    // the scene deferred earlier stays.
    if (director->nextScene_) {
        if (!director->deferredScene_) {
            director->deferredScene_ = director->nextScene_;
        } else {
            director->nextScene_->release();
        }
    }
    // nextScene_ owns a reference of its own, apart from the one the destructor releases.
    inScene_->retain();
    director->nextScene_ = inScene_;
    director->nextIsTransitionFinish_ = true;
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

void TransitionScene::visit(render::Canvas& canvas, const AffineTransform& parentToCanvas) {
    if (!isVisible()) return;
    Scene* bottom = inSceneOnTop_ ? outScene_ : inScene_;
    Scene* top = inSceneOnTop_ ? inScene_ : outScene_;
    // Both scenes are drawn with the parent's transform, so moving or scaling the transition node
    // affects only its own children.
    bottom->visit(canvas, parentToCanvas);
    top->visit(canvas, parentToCanvas);
    visitChildren(canvas, AffineTransformConcat(getNodeToParentTransform(), parentToCanvas));
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    transition->initWithDuration(duration, scene, color);
    return autoreleased(transition);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    color_ = color;
    return TransitionScene::initWithDuration(duration, scene);
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // The incoming scene is on top by default and would hide the outgoing one during the first
    // half.
    getInScene()->setVisible(false);
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
    float half = getDuration() / 2;
    // Frame times are summed floats; a hair's slack keeps the swap on the half-way frame.
    constexpr float kSlack = 1e-4f;
    // With a duration of 1, a sum of 0.49995 already swaps, as 0.50005 >= 0.5. With a duration of
    // 0, the first update both swaps and finishes.
    if (!swapped_ && elapsed_ + kSlack >= half) {
        swapped_ = true;
        hideOutShowIn();
    }
    if (elapsed_ + kSlack >= getDuration()) finish();
}

uint8_t TransitionFade::getCoverOpacity() const {
    float duration = getDuration();
    // A zero duration has no progress to divide by, so the cover is simply full.
    if (duration <= 0) return 255;
    float t = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
    // Rises to 1 at the middle and falls back to 0: 0.5 s into a 2 s fade, t is 0.25, cover is 0.5
    // and the opacity rounds to 128.
    float cover = t < 0.5f ? t * 2 : (1 - t) * 2;
    return static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void TransitionFade::visit(render::Canvas& canvas, const AffineTransform& parentToCanvas) {
    TransitionScene::visit(canvas, parentToCanvas);
    if (!isVisible()) return;
    Size size = getContentSize();
    canvas.fillRect(size.width, size.height, toRenderAffine(parentToCanvas),
                    render::vertexColor(color_.r, color_.g, color_.b, getCoverOpacity()));
}

}  // namespace engine
