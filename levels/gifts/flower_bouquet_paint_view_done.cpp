#include "levels/gifts/flower_bouquet.h"
#include "levels/gifts/flower_bouquet_paint_view.h"
#include "levels/gifts/flower_bouquet_state.h"
#include "screenkit/helpers.h"

namespace {

constexpr float HubDeafFor = 0.5f;
constexpr float Shrink = 0.2f;
constexpr int Margin = 30;
constexpr const char* HubDeafKey = "isflowerPopup";

}  // namespace

void FlowerBouquet_PaintView::done() {
    isflowerPopup = 1;
    scheduleOnce([](float) { isflowerPopup = 0; }, HubDeafFor, HubDeafKey);
    Flower = 0;
    TapEffect(doneButton);
    TapSound();
    engine::RenderTexture* picture = capturePaper();
    if (picture != nullptr) {
        if (!picture->saveToFile(SavedPicture, engine::RenderTexture::ImageFormat::PNG, true)) {
            engine::log("FlowerBouquet_PaintView: the painted paper was not saved as \"%s\"",
                        SavedPicture);
        }
        if (auto* hub = dynamic_cast<FlowerBouquet*>(getParent())) {
            hub->DrawingCallBack(picture->getTexture());
        }
    }
    // Closed: it stays a child of the hub and hears no touch until it is opened again.
    open_ = false;
    runAction(engine::ScaleTo::create(Shrink, 0.0f));
}

// The paper with its clipped paint and stickers, framed by the paper's size.
engine::RenderTexture* FlowerBouquet_PaintView::capturePaper() {
    const engine::Size size = paper->getContentSize();
    engine::RenderTexture* picture = engine::RenderTexture::create(
        static_cast<int>(size.width) + Margin, static_cast<int>(size.height) + Margin,
        engine::RenderTexture::DepthStencilFormat::DEPTH24_STENCIL8);
    if (picture == nullptr) {
        engine::log("FlowerBouquet_PaintView: no picture of %.0f x %.0f for the paper", size.width,
                    size.height);
        return nullptr;
    }
    picture->setAnchorPoint(engine::Vec2::ZERO);
    picture->setPosition(engine::Vec2::ZERO);
    const engine::Vec2 offset{-size.width / 2.0f - 45.0f, -size.height / 2.0f - 80.0f};
    const engine::Vec2 paperAt = paper->getPosition();
    paintClip->setPosition(offset);
    picture->begin();
    // The paper goes where the clip takes its stencil, so that the paint lines up with it.
    paper->setPosition(paperAt + offset);
    picture->visitNode(paper);
    paper->setPosition(paperAt);
    picture->visitNode(paintClip);
    picture->end();
    paintClip->setPosition(engine::Vec2::ZERO);
    return picture;
}
