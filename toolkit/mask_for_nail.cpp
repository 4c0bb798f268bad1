/*
 * Draws two nodes into an off-screen texture and cuts the mask's shape out of the result. Set-up
 * happens once, while mask must be called again whenever the nodes have changed.
 */
#include "toolkit/mask_for_nail.h"

#include <new>

#include "platform/render/canvas.h"

Mask_For_Nail* Mask_For_Nail::createMaskForObject(engine::Node* object, engine::Node* object2,
                                                  engine::Node* /*unused*/,
                                                  engine::Sprite* maskSprite) {
    return engine::makeAutoreleased(new (std::nothrow) Mask_For_Nail(), [&](Mask_For_Nail* node) {
        return node->initWithObjects(object, object2, maskSprite);
    });
}

bool Mask_For_Nail::initWithObjects(engine::Node* object, engine::Node* object2,
                                    engine::Sprite* maskSprite) {
    if (!engine::Node::init() || object == nullptr || object2 == nullptr || maskSprite == nullptr) {
        return false;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    maskedTexture_ = engine::RenderTexture::create(static_cast<int>(window.width),
                                                   static_cast<int>(window.height));
    if (maskedTexture_ == nullptr) {
        return false;
    }
    object_ = object;
    object2_ = object2;
    maskSprite_ = maskSprite;
    // The three nodes are not added as children, so these references keep them alive until the
    // destructor gives them back.
    object_->retain();
    object2_->retain();
    maskSprite_->retain();
    maskedTexture_->retain();
    // Opaque mask pixels take the texture's alpha away: alpha x (1 - mask alpha).
    maskSprite_->setBlendFunc({render::BlendFactor::Zero, render::BlendFactor::OneMinusSrcAlpha});
    maskedTexture_->getSprite()->setBlendFunc(render::kStraightAlpha);
    maskedTexture_->setPosition(window.width / 2.0f, window.height / 2.0f);
    addChild(maskedTexture_);
    return true;
}

Mask_For_Nail::~Mask_For_Nail() {
    if (maskedTexture_ != nullptr) {
        maskedTexture_->release();
    }
    if (maskSprite_ != nullptr) {
        maskSprite_->release();
    }
    if (object2_ != nullptr) {
        object2_->release();
    }
    if (object_ != nullptr) {
        object_->release();
    }
}

void Mask_For_Nail::mask() {
    // Starts from full transparency, so nothing from the previous call remains; object2 is then
    // drawn over object.
    maskedTexture_->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    maskedTexture_->visitNode(object_);
    maskedTexture_->visitNode(object2_);
    render::Canvas* canvas = maskedTexture_->getCanvas();
    // Only alpha may be written while the mask is drawn. With mask alpha 0.5, a red of 0.8 stays
    // 0.8 and its alpha halves; with colour writes on, red would drop to 0.4 and be dimmed a
    // second time when the texture is blended.
    canvas->setColorMask(false, false, false, true);
    maskedTexture_->visitNode(maskSprite_);
    // Colour writes must be back on before later drawing uses the canvas.
    canvas->setColorMask(true, true, true, true);
    maskedTexture_->end();
}
