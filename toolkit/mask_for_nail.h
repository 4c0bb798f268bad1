#pragma once

#include "platform/engine/engine.h"

// Renders two content nodes into a window-sized render texture and stamps a mask sprite into its
// alpha, so the mask's opaque pixels cut the content away. The texture is the node's only child.
class Mask_For_Nail : public engine::Node {
  public:
    // `unused` is accepted for the callers' sake and ignored.
    static Mask_For_Nail* createMaskForObject(engine::Node* object, engine::Node* object2,
                                              engine::Node* unused, engine::Sprite* maskSprite);
    ~Mask_For_Nail() override;

    // Redraws the masked texture from the objects' current state.
    void mask();

    engine::RenderTexture* maskedTexture() const { return maskedTexture_; }

  private:
    bool initWithObjects(engine::Node* object, engine::Node* object2, engine::Sprite* maskSprite);

    engine::Node* object_ = nullptr;
    engine::Node* object2_ = nullptr;
    engine::Sprite* maskSprite_ = nullptr;
    engine::RenderTexture* maskedTexture_ = nullptr;
};
