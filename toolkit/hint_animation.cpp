/*
 * Shows a player where to touch or drag by animating four sprites that init creates once and that
 * stay in the layer. The slide, swing and blink hints share hand, so starting one replaces
 * another, while the tap, arrow and ring hints have sprites of their own and can run beside it.
 * Each hint method stops its sprite's old actions before starting new ones. HideHint stops them
 * all and parks the sprites far outside the view, ready for reuse.
 */
#include "toolkit/hint_animation.h"

#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"

namespace {

using engine::Vec2;

// Practically forever: the hints that run until they are hidden.
constexpr unsigned int Endless = 4294967294u;
const Vec2 HandPark{1000000.0f, 1000000.0f};
const Vec2 SpritePark{10000.0f, 10000.0f};
const Vec2 FadedPark{10000.0f, 100000.0f};
// Puts the fingertip beside the point rather than on it.
constexpr float FingertipShift = 50.0f;

}  // namespace

HintAnimation* HintAnimation::create() {
    return makeNode<HintAnimation>();
}

bool HintAnimation::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    hand = engine::Sprite::create(HandImage);
    hand->setAnchorPoint(Vec2(0.0f, 1.0f));
    hand->setScale(avgFit());
    hand->setPosition(HandPark);
    hand->setOpacity(0);
    addChild(hand, 0);

    ring = engine::Sprite::create(RingImage);
    ring->setScale(avgFit());
    ring->setPosition(HandPark);
    ring->setOpacity(0);
    addChild(ring, 0);

    pressHand = engine::Sprite::createWithTexture(hand->getTexture());
    pressHand->setAnchorPoint(Vec2(0.0f, 1.0f));
    pressHand->setScale(avgFit());
    pressHand->setPosition(SpritePark);
    pressHand->setVisible(false);
    addChild(pressHand, 0);

    arrow = createSprite(this, ArrowImage, SpritePark.x, SpritePark.y, 20);
    return true;
}

void HintAnimation::OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int repeat, int moveSeconds) {
    const float shift = FingertipShift * FitScale().x;
    const Vec2 from(fromX + shift, fromY);
    const Vec2 to(toX + shift, toY);
    hand->stopAllActions();
    hand->setPosition(from);
    // Hide and Show make the jump back to the start invisible. With moveSeconds 2 and repeat 3
    // each round takes 2.2 s, so the hand is parked 6.6 s after the delay.
    auto* slide =
        engine::Sequence::create(engine::MoveTo::create(static_cast<float>(moveSeconds), to),
                                 engine::Hide::create(), engine::MoveTo::create(0.0f, from),
                                 engine::DelayTime::create(0.2f), engine::Show::create());
    // FadeIn with no duration turns opacity 0 into 255 in one step, so a hand that init or
    // HideHint has faded out appears only once the delay is over.
    hand->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.0f),
                                 engine::Repeat::create(slide, static_cast<unsigned int>(repeat)),
                                 engine::Place::create(SpritePark)));
}

void HintAnimation::TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int repeat, int moveSeconds) {
    const Vec2 from(fromX, fromY);
    const Vec2 to(toX, toY);
    const auto seconds = static_cast<float>(moveSeconds);
    hand->stopAllActions();
    // A slide stopped between its Hide and Show leaves the hand invisible.
    hand->setVisible(true);
    hand->setPosition(from);
    auto* swing = engine::Sequence::create(engine::MoveTo::create(seconds, to),
                                           engine::MoveTo::create(seconds, from));
    // Nothing parks the hand afterwards: it rests at from, still visible, until HideHint or
    // another hand hint.
    hand->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.0f),
                                 engine::Repeat::create(swing, static_cast<unsigned int>(repeat))));
}

void HintAnimation::ShowTapHintHand(const Vec2& point, float angle, float delay) {
    const float scale = avgFit();
    pressHand->stopAllActions();
    pressHand->setVisible(false);
    pressHand->setAnchorPoint(Vec2(0.0f, 1.0f));
    pressHand->setRotation(angle);
    pressHand->setPosition(point);
    // One press takes 1 s. The targets are absolute sizes, so a press stopped halfway does not
    // change the size of later ones.
    auto* press = engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 0.8f * scale), engine::DelayTime::create(0.1f),
        engine::ScaleTo::create(0.3f, scale), engine::DelayTime::create(0.3f));
    // A repeat-forever action has no finite length and cannot be a step of a sequence, hence
    // Repeat with a huge count.
    pressHand->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                  engine::Show::create(),
                                                  engine::Repeat::create(press, Endless)));
}

void HintAnimation::BlinkHint(const Vec2& point, int times) {
    hand->stopAllActions();
    hand->setVisible(true);
    hand->setPosition(point);
    // One blink takes 1.5 s and ends faded out, so 4 blinks last 6 s and leave the hand unseen.
    auto* blink =
        engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(0.5f),
                                 engine::FadeOut::create(0.3f), engine::DelayTime::create(0.2f));
    hand->runAction(engine::Repeat::create(blink, static_cast<unsigned int>(times)));
}

// Directions 0 to 3 shift along one axis and 4 to 7 along both, which makes a diagonal bob about
// 21 units long instead of 15; other values give an arrow that stays put.
Vec2 arrowHintOffset(int direction) {
    switch (direction) {
        case 0:
            return {0.0f, -15.0f};
        case 1:
            return {0.0f, 15.0f};
        case 2:
            return {15.0f, 0.0f};
        case 3:
            return {-15.0f, 0.0f};
        case 4:
            return {-15.0f, -15.0f};
        case 5:
            return {15.0f, 15.0f};
        case 6:
            return {15.0f, -15.0f};
        case 7:
            return {-15.0f, 15.0f};
        default:
            return {0.0f, 0.0f};
    }
}

void HintAnimation::ShowArrowHint(const Vec2& point, float angle, float delay, int direction) {
    arrow->stopAllActions();
    arrow->setRotation(angle);
    const Vec2 offset = arrowHintOffset(direction);
    // For point (100, 200) and direction 2 the arrow swings to (115, 200) and back once a second.
    const Vec2 bobbed(point.x + offset.x, point.y + offset.y);
    auto* bob = engine::Sequence::create(engine::MoveTo::create(0.5f, bobbed),
                                         engine::MoveTo::create(0.5f, point));
    arrow->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                              engine::Place::create(point),
                                              engine::Repeat::create(bob, Endless)));
}

void HintAnimation::RoundHint(const Vec2& point, float delay) {
    const float scale = avgFit();
    ring->setScale(scale);
    ring->stopAllActions();
    ring->setLocalZOrder(100000);
    // The reveal and the pulse below run side by side: the pulse starts at once, but a ring with
    // opacity 0 stays unseen until the delay ends.
    ring->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::FadeTo::create(0.01f, 255),
                                             engine::ScaleTo::create(0.0f, 0.8f * scale)));
    ring->setVisible(true);
    ring->setPosition(point);
    auto* pulse = engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 0.3f * scale), engine::DelayTime::create(0.01f),
        engine::ScaleTo::create(0.5f, 0.8f * scale), engine::DelayTime::create(0.01f));
    ring->runAction(engine::RepeatForever::create(pulse));
}

void HintAnimation::HideArrowHint() {
    arrow->stopAllActions();
    // The arrow is hidden by position alone, and the Place in ShowArrowHint brings it back.
    arrow->setPosition(SpritePark);
}

void HintAnimation::HideRoundHint() {
    ring->stopAllActions();
    ring->setPosition(FadedPark);
    // Opacity 0 is what hides the ring during the delay of the next RoundHint.
    ring->setOpacity(0);
}

void HintAnimation::HideHint() {
    hand->stopAllActions();
    hand->setPosition(FadedPark);
    hand->setOpacity(0);
    HideRoundHint();
    HideArrowHint();
    arrow->setAnchorPoint(Vec2(0.5f, 0.5f));
    pressHand->stopAllActions();
    pressHand->setPosition(SpritePark);
}
