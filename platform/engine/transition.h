#pragma once

#include "platform/engine/geometry.h"
#include "platform/engine/scene.h"

namespace engine {

// A scene that hands over from the running (outgoing) scene to an incoming one over a duration.
// On enter: the dispatcher goes off, the outgoing scene is told it is leaving (it keeps running
// its timers and actions), the incoming scene is entered. Subclasses animate, call hideOutShowIn()
// at the swap and finish() at the end; the director then makes the incoming scene the running
// scene, exits and releases the outgoing one and switches the dispatcher back on. Both scenes
// stay alive until then. The transition's own children draw above both scenes.
class TransitionScene : public Scene {
  public:
    // A transition that does nothing but wait its duration, then finishes.
    static TransitionScene* create(float duration, Scene* scene);
    ~TransitionScene() override;

    // The outgoing scene is the running scene at the start (a new empty scene when none runs).
    virtual bool initWithDuration(float duration, Scene* scene);

    void finish();
    void hideOutShowIn();
    bool isFinished() const { return finished_; }

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(render::Canvas& canvas, const AffineTransform& parentToCanvas) override;

  protected:
    TransitionScene() = default;
    // The incoming scene is drawn on top when true (the default).
    bool isInSceneOnTop() const { return inSceneOnTop_; }
    void setInSceneOnTop(bool onTop) { inSceneOnTop_ = onTop; }

  private:
    friend class Director;

    // The director sets the real outgoing scene when the transition starts.
    void setOutScene(Scene* scene);
    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0;
    bool finishesByItself_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool inSceneOnTop_ = true;
};

// Fades the outgoing scene to a colour (black by default) over half the duration, swaps, and
// fades the incoming scene in over the other half.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene,
                                  const Color3B& color = Color3B::BLACK);

    using TransitionScene::initWithDuration;
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    // The fade's cover opacity now (0..255).
    uint8_t getCoverOpacity() const;

    void onEnter() override;
    void visit(render::Canvas& canvas, const AffineTransform& parentToCanvas) override;

  protected:
    TransitionFade() = default;
    void update(float dt) override;

  private:
    Color3B color_;
    float elapsed_ = 0;
    bool swapped_ = false;
};

}  // namespace engine
