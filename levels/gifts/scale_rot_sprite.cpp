/*
 * Implements a sticker that can be dragged, scaled, turned, mirrored and removed, each one a layer
 * with its own touch listener. A touch on the picture while the handles are hidden only shows
 * them; after that a touch on a handle or on the picture starts a use. The tag HeldTag marks the
 * part being held: onTouchMoved acts on it and onTouchEnded clears it. The flag isStikerInUse is
 * shared by all stickers and stops a further use from starting until a finger is lifted.
 */
#include "levels/gifts/scale_rot_sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "levels/gifts/jwellry.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"
#include "state/globals.h"
#include "state/group_state_reset.h"

namespace {

constexpr float FadeWait = 1.5f;
constexpr float FadeSeconds = 0.1f;
constexpr double ScaleStep = 0.01;
constexpr int UnitsPerStep = 5;
constexpr float RotateOffset = 20.0f;
const engine::Color3B HeldTint{100, 100, 100};
const engine::Color3B ReleasedTint{255, 255, 255};

void playPutTap() {
    audio::AudioEngine::getInstance()->playEffect("put tap.mp3", false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

// Restores what the stickers share: tags count from 1000 again, and a flag left true would make
// every sticker claim touches without acting on them.
const GroupStateReset stickerStateReset{[] {
    stickerTag = 1000;
    isStikerInUse = false;
}};

float rotateNodeToPoint(const engine::Vec2& a, const engine::Vec2& b) {
    // The angle from b to a is turned into degrees, negated because rotation counts clockwise, and
    // shifted so that straight up is 0. With a = (0, 0) and b = (0, 10), atan2 gives -90 degrees,
    // and 90 - 90 = 0.
    return -std::atan2(a.y - b.y, a.x - b.x) * 57.29578f - 90.0f;
}

ScaleRotSprite* createScaleRotateSprite(engine::Node* parent, const std::string& file,
                                        const engine::Vec2& position, int z, int tag) {
    ScaleRotSprite* sticker = ScaleRotSprite::create();
    if (sticker == nullptr) {
        return nullptr;
    }
    parent->addChild(sticker, z, tag);
    sticker->createScaleRotSprite(file, position);
    return sticker;
}

ScaleRotSprite* ScaleRotSprite::create() {
    return makeNode<ScaleRotSprite>();
}

bool ScaleRotSprite::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    audio::AudioEngine::getInstance()->stopAllEffects();
    minScale = 0.5f;
    maxScale = 1.5f;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    // The app sent to the background mid-use ends the use like a lift.
    listener->onTouchCancelled = listener->onTouchEnded;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ScaleRotSprite::createScaleRotSprite(const std::string& file, const engine::Vec2& position) {
    // The frame is a child of the picture and the handles are children of the frame, so moving,
    // turning or scaling the picture carries them all. The handles sit on the frame's corners:
    // close at top left, rotate at top right, flip at bottom left, scale at bottom right.
    stickerImage = createSprite(this, file, position);
    const engine::Size image = stickerImage->getContentSize();
    stickerFrame =
        createSprite(stickerImage, "stiker_frame.png", image.width / 2.0f, image.height / 2.0f);
    const engine::Size frame = stickerFrame->getContentSize();
    closeHandle = createSprite(stickerFrame, "setting_close_F.png", 0.0f, frame.height);
    scaleHandle = createSprite(stickerFrame, "setting_update.png", frame.width, 0.0f);
    scaleHandle->setRotation(45.0f);
    flipHandle = createSprite(stickerFrame, "imgStikerFlip.png", 0.0f, 0.0f);
    rotateHandle = createSprite(stickerFrame, "imgStiker_Rotation.png", frame.width, frame.height);
    fadeOutHandles();
}

void ScaleRotSprite::forEachHandle(const std::function<void(engine::Sprite*)>& action) {
    for (engine::Sprite* sprite :
         {stickerFrame, closeHandle, scaleHandle, flipHandle, rotateHandle}) {
        action(sprite);
    }
}

void ScaleRotSprite::visitStiker() {
    forEachHandle([](engine::Sprite* sprite) {
        sprite->stopAllActions();
        sprite->setOpacity(0);
    });
}

void ScaleRotSprite::showHandles() {
    forEachHandle([](engine::Sprite* sprite) {
        // A fade still waiting would hide the handles in the middle of a use, so it is stopped
        // first.
        sprite->stopAllActions();
        sprite->setOpacity(ReadyOpacity);
    });
}

void ScaleRotSprite::fadeOutHandles() {
    forEachHandle([](engine::Sprite* sprite) {
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(FadeWait),
                                                   engine::FadeTo::create(FadeSeconds, 0)));
    });
}

bool ScaleRotSprite::handleHit(engine::Sprite* handle, engine::Touch* touch) const {
    // A handle answers only at full ReadyOpacity, not while hidden or fading. The touch is
    // converted to the frame's space because the handles' boxes are given there, which also allows
    // for the picture's turn and scale.
    return handle->getOpacity() == ReadyOpacity &&
           handle->getBoundingBox().containsPoint(stickerFrame->convertTouchToNodeSpace(touch));
}

bool ScaleRotSprite::onTouchBegan(engine::Touch* touch) {
    touchPoint = convertTouchToNodeSpace(touch);
    if (isStikerInUse) {
        return true;
    }
    const bool onPicture = stickerImage->getBoundingBox().containsPoint(touchPoint);
    if (onPicture && closeHandle->getOpacity() == 0) {
        // Only shows the handles: a sticker below may still act on this touch.
        showHandles();
        return false;
    }
    if (handleHit(closeHandle, touch)) {
        // The sticker is gone after this: nothing of it may be touched any more.
        close();
        return true;
    }
    // Order decides where boxes overlap: the scale and rotate handles win over the picture, and
    // the picture wins over the flip handle. During the 0.1 s of fading none of these tests
    // succeeds, so the touch is claimed but starts nothing.
    if (handleHit(scaleHandle, touch)) {
        TapButtonSound();
        hold(scaleHandle);
    } else if (handleHit(rotateHandle, touch)) {
        TapButtonSound();
        hold(rotateHandle);
    } else if (onPicture && stickerFrame->getOpacity() == ReadyOpacity) {
        startBodyDrag();
    } else if (handleHit(flipHandle, touch)) {
        flip();
    }
    // Claiming the touch brings its moves and its lift, and the lift is what clears isStikerInUse,
    // after a flip too.
    return true;
}

void ScaleRotSprite::hold(engine::Sprite* handle) {
    isStikerInUse = true;
    handle->setTag(HeldTag);
    showHandles();
}

void ScaleRotSprite::close() {
    TapSound();
    setPosition(ParkedPosition);
    // Must stay the last statement, since the removal can destroy this object.
    removeFromParent();
}

void ScaleRotSprite::startBodyDrag() {
    TapButtonSound();
    isStikerInUse = true;
    if (auto* host = dynamic_cast<Jwellry*>(getParent())) {
        host->Hide_RS_Btn(getTag());
    }
    TapButtonSound();
    // Keeps the grabbed spot under the finger. With the picture at (384, 512) and the finger at
    // (400, 500) the offset is (-16, 12); a finger moved to (410, 520) puts the picture at (394,
    // 532).
    dragOffset = stickerImage->getPosition() - touchPoint;
    stickerImage->setTag(HeldTag);
    showHandles();
}

void ScaleRotSprite::flip() {
    TapButtonSound();
    isStikerInUse = true;
    // The handle's tag stores whether the sticker is mirrored, so it must not be used for anything
    // else.
    const bool wasMirrored = flipHandle->getTag() == MirroredTag;
    flipHandle->setTag(wasMirrored ? UnmirroredTag : MirroredTag);
    stickerImage->setFlippedX(!wasMirrored);
    stickerFrame->setFlippedX(!wasMirrored);
    // Showing first cancels a fade already under way, so the wait of 1.5 s starts afresh.
    showHandles();
    fadeOutHandles();
}

void ScaleRotSprite::onTouchMoved(engine::Touch* touch) {
    touchPoint = convertTouchToNodeSpace(touch);
    if (stickerImage->getTag() == HeldTag) {
        dragBody();
    }
    if (scaleHandle->getTag() == HeldTag) {
        scaleHandle->setColor(HeldTint);
        scaleToFinger();
    }
    if (rotateHandle->getTag() == HeldTag) {
        rotateHandle->setColor(HeldTint);
        // The offset lets the rotate handle, which sits to the right of the top, lead the turn: a
        // finger straight above the centre gives 0 - 20 = -20 degrees.
        stickerImage->setRotation(rotateNodeToPoint(stickerImage->getPosition(), touchPoint) -
                                  RotateOffset);
    }
}

void ScaleRotSprite::dragBody() {
    engine::Vec2 at = touchPoint + dragOffset;
    // Kept off the panel and the bottom edge; the other two sides are open.
    const float bound = isIphone5 ? 130.0f : 0.0f;
    // The limits apply to the picture's position, not its edges: y at least 200 and x at most 550,
    // or 70 and 420 when isIphone5 is set.
    at.y = std::max(at.y, 200.0f - bound);
    at.x = std::min(at.x, 550.0f - bound);
    stickerImage->setPosition(at);
}

void ScaleRotSprite::scaleToFinger() {
    const engine::Vec2 centre = stickerImage->getPosition();
    // The handle's corner in this layer's space, like the finger and the centre.
    const engine::Vec2 corner = convertToNodeSpace(
        stickerImage->convertToWorldSpace({stickerFrame->getContentSize().width, 0.0f}));
    // The cast drops the fraction, so a finger less than one unit from the corner's distance
    // changes nothing.
    const int beyond = static_cast<int>(touchPoint.distance(centre) - corner.distance(centre));
    float scale = stickerImage->getScaleX();
    // One step of 0.01 per started 5 units that the finger lies beyond or inside the corner.
    for (int i = 0; i < std::abs(beyond); ++i) {
        // For 12 units beyond, i = 0, 5 and 10 count, so 1.0 becomes 1.03; for 4 units inside,
        // only i = 0 counts and 1.0 becomes 0.99. Each move starts from the scale reached so far.
        if (i % UnitsPerStep != 0) {
            continue;
        }
        const double step = beyond > 0 ? ScaleStep : -ScaleStep;
        scale = static_cast<float>(static_cast<double>(scale) + step);
    }
    // Keeps the sticker between half and one and a half times its size, however far the finger
    // goes.
    scale = std::clamp(scale, minScale, maxScale);
    stickerImage->setScale(scale);
}

void ScaleRotSprite::onTouchEnded(engine::Touch* touch) {
    touchPoint = convertTouchToNodeSpace(touch);
    isStikerInUse = false;
    if (stickerImage->getTag() == HeldTag) {
        playPutTap();
        stickerImage->setTag(ReleasedTag);
        fadeOutHandles();
    }
    // Both handles are passed on without a check, because release ignores one that is not held.
    release(rotateHandle);
    release(scaleHandle);
}

void ScaleRotSprite::release(engine::Sprite* handle) {
    if (handle->getTag() != HeldTag) {
        return;
    }
    playPutTap();
    handle->setColor(ReleasedTint);
    // Clearing the tag is what ends the hold; otherwise the next touch's moves would go on turning
    // or scaling the picture.
    handle->setTag(ReleasedTag);
    fadeOutHandles();
}
