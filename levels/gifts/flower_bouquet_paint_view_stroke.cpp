/*
 * Turns finger moves in the open paint view into sticker handling or painting. A held sticker
 * comes first and blocks the rest; otherwise a touched sticker may be placed or the brush paints.
 * A brush move becomes a row of stamps drawn between the canvas's begin and end, with the colour
 * picked for each stamp. Sticker state set when the touch began decides the branch, and the
 * background's running actions time the painting sound.
 */
#include <algorithm>
#include <cmath>

#include "levels/gifts/flower_bouquet_paint_view.h"
#include "levels/gifts/flower_bouquet_state.h"
#include "platform/audio/audio_engine.h"

namespace {

constexpr float DegreesPerRadian = 57.29578f;
// Where a dragged sticker may go, in the clip's space.
constexpr float StickerMinX = 235.0f;
constexpr float StickerMaxX = 730.0f;
constexpr float StickerMinY = 417.0f;
constexpr float StickerMaxY = 732.0f;
// Where a sticker touched before its hold ended may be put by a later move.
const engine::Rect StickerPlacing{356.0f, 309.0f, 493.0f, 346.0f};
// A stamp lands here from the finger in the canvas's own space, whose origin lies at (128, -128)
// in the view: 8 units right of and below the finger.
const engine::Vec2 StampOffset{-120.0f, 120.0f};
// Seconds before the painting sound may be started or stopped again, so quick moves don't restart
// it.
constexpr float PaintSoundGuard = 0.73f;
constexpr int RainbowStepEvery = 10;

}  // namespace

void FlowerBouquet_PaintView::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!open_ || touches.empty()) {
        return;
    }
    const engine::Touch& first = *touches.front();
    const engine::Vec2 point = inView(first.getLocation());
    frame.touchPoint = point;
    if (heldSticker != nullptr) {
        if (stickerGesture == 1 && touches.size() == 2) {
            turnAndPinch(first, *touches[1]);
        } else if (stickerGesture == 1 && touches.size() == 1) {
            dragHeldSticker(first);
        }
        // Returns even when neither gesture fits, such as with three touches, so a held sticker
        // keeps the brush from painting.
        return;
    }
    if (selectedTool == Stickers && stickerTouched) {
        if (StickerPlacing.containsPoint(point)) {
            if (engine::Node* sticker = paintClip->getChildByTag(touchedStickerTag)) {
                sticker->setPosition(point);
            }
        }
    } else if (selectedTool == Brush) {
        paintStroke(point, inView(first.getPreviousLocation()));
    }
}

void FlowerBouquet_PaintView::turnAndPinch(const engine::Touch& first,
                                           const engine::Touch& second) {
    const engine::Vec2 p0 = first.getLocation();
    const engine::Vec2 p1 = second.getLocation();
    const float apart = p0.distance(p1);
    const float apartBefore = first.getPreviousLocation().distance(second.getPreviousLocation());
    // Two fingers on one point point nowhere; a zero distance before gives no usable scale.
    if (twoFingerSeen && apart > 0.0f) {
        // With x passed first the angle is measured from straight up: a second finger directly
        // above gives 0, one directly to the right gives 90.
        heldSticker->setRotation(std::atan2(p1.x - p0.x, p1.y - p0.y) * DegreesPerRadian);
    }
    if (apartBefore > 0.0f) {
        const float scale = heldSticker->getScale() * apart / apartBefore;
        // A scale outside the limits is dropped, not clamped. At scale 0.5, fingers going from 100
        // to 120 apart ask for 0.6.
        if (scale > stickerMinScale && scale < stickerMaxScale) {
            heldSticker->setScale(scale);
        }
    }
    // Never cleared: the view's very first two-finger move only scales.
    twoFingerSeen = true;
}

void FlowerBouquet_PaintView::dragHeldSticker(const engine::Touch& finger) {
    const engine::Vec2 moved = heldSticker->getPosition() + finger.getDelta();
    heldSticker->setPosition(std::clamp(moved.x, StickerMinX, StickerMaxX),
                             std::clamp(moved.y, StickerMinY, StickerMaxY));
}

void FlowerBouquet_PaintView::paintStroke(const engine::Vec2& cur, const engine::Vec2& prev) {
    const float d = cur.distance(prev);
    // Casting a NaN or infinite distance to int below would be undefined.
    if (!std::isfinite(d)) {
        return;
    }
    engine::Sprite* guard = frame.background;
    auto* sound = audio::AudioEngine::getInstance();
    // Tool voices run their delay on this sprite too, so the painting sound neither starts nor
    // stops during one.
    if (guard->getNumberOfRunningActions() == 0) {
        guard->runAction(engine::DelayTime::create(PaintSoundGuard));
        if (Flower == 1 && paper->getBoundingBox().containsPoint(cur)) {
            paintSoundId = sound->playEffect("color paint.mp3", false, 1.0f, 0.0f, 1.0f);
        } else {
            sound->stopEffect(paintSoundId);
        }
    }
    paintCanvas->begin();
    // Stamps lie one unit apart and run towards the new point: for d = 3.5, n goes 3, 2, 1, 0,
    // starting 3 units from cur and ending on it. A still finger gives one stamp.
    for (auto n = static_cast<int>(std::floor(d)); n >= 0; --n) {
        const engine::Vec2 along =
            d > 0.0f ? cur + (prev - cur) * (static_cast<float>(n) / d) : cur;
        // A finger at (500, 300) in the view stamps at (380, 420) in the canvas.
        stamp_->setPosition(along + StampOffset);
        stamp_->setColor(nextStampColour(n));
        paintCanvas->visitNode(stamp_);
    }
    paintCanvas->end();
}

engine::Color3B FlowerBouquet_PaintView::nextStampColour(int countdown) {
    if (selectedItem[Brush] != 1) {
        return brushColour;
    }
    // The countdown ends at 0, so even the shortest stroke takes a rainbow step; one from 25 steps
    // at 20, 10 and 0.
    if (countdown % RainbowStepEvery == 0) {
        rainbowIndex = rainbowIndex < RainbowBrushEntries ? rainbowIndex + 1 : 1;
    }
    return rainbowEntry(rainbowIndex);
}
