/*
 * Animates opacity, colour and visibility as timed actions. startWithTarget reads the node's
 * current state, and update() computes each value from that start and the progress, so rounding
 * does not build up from frame to frame. The fades and tints share channelAt for rounding and
 * clamping, while Blink derives visibility from the progress alone. Clones carry only the
 * parameters and read their own start values when run.
 */
#include "platform/engine/actions_fade_tint.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/node.h"

namespace engine {

namespace {

// Eases may push progress past either end; channels stay within 0..255.
uint8_t channelAt(int from, int to, float t) {
    // The end value is returned without arithmetic. It is clamped too, as TintBy may ask for 200 +
    // 100 = 300, which gives 255.
    if (t == 1.0f) return static_cast<uint8_t>(std::clamp(to, 0, 255));
    // From 0 to 255 at t = 0.5 this is 127.5, which rounds to 128. From 200 to 255 at t = 1.2 it
    // is 266, cut to 255.
    const float value = static_cast<float>(from) + static_cast<float>(to - from) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->to_ = opacity;
    return autoreleased(action);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read after the base call, at the start of the run, so a fade begins at the opacity the node
    // has then, also for FadeIn and FadeOut.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    getTarget()->setOpacity(channelAt(from_, to_, t));
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), to_);
}
// The start opacity is unknown until the action runs, so there is nothing to build a reverse from.
FadeTo* FadeTo::reverse() const {
    return nullptr;
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    action->to_ = 255;
    return autoreleased(action);
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    action->to_ = 0;
    return autoreleased(action);
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->to_ = color;
    return autoreleased(action);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    getTarget()->setColor(Color3B(channelAt(from_.r, to_.r, t), channelAt(from_.g, to_.g, t),
                                  channelAt(from_.b, to_.b, t)));
}

TintTo* TintTo::clone() const {
    return create(getDuration(), to_);
}
TintTo* TintTo::reverse() const {
    return nullptr;
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* action = new TintBy();
    action->initWithDuration(duration);
    action->deltaR_ = deltaRed;
    action->deltaG_ = deltaGreen;
    action->deltaB_ = deltaBlue;
    return autoreleased(action);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

// The end channels are summed as int, so they may leave 0..255 here without wrapping; channelAt
// clamps the result.
void TintBy::update(float t) {
    getTarget()->setColor(Color3B(channelAt(from_.r, from_.r + deltaR_, t),
                                  channelAt(from_.g, from_.g + deltaG_, t),
                                  channelAt(from_.b, from_.b + deltaB_, t)));
}

TintBy* TintBy::clone() const {
    return create(getDuration(), deltaR_, deltaG_, deltaB_);
}

// Returns to the start colour only where no channel was clamped: 200 + 100 stops at 255, and 255 -
// 100 gives 155. The casts are needed because negation promotes to int.
TintBy* TintBy::reverse() const {
    return create(getDuration(), static_cast<int16_t>(-deltaR_), static_cast<int16_t>(-deltaG_),
                  static_cast<int16_t>(-deltaB_));
}

Blink* Blink::create(float duration, int blinks) {
    auto* action = new Blink();
    action->initWithDuration(duration);
    // Negative counts become 0, which update() treats as no blinking.
    action->blinks_ = std::max(blinks, 0);
    return autoreleased(action);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (blinks_ == 0 || t >= 1.0f) {
        getTarget()->setVisible(originalVisible_);
        return;
    }
    // Each blink is hidden for the first half of its slice and shown for the second.
    const float phase = t * static_cast<float>(blinks_);
    // With 2 blinks, t = 0.1 gives phase 0.2 and hides the node, t = 0.3 gives 0.6 and shows it,
    // and t = 0.5 starts the second blink hidden. Using floor keeps the fraction in range for
    // negative progress too.
    getTarget()->setVisible(phase - std::floor(phase) >= 0.5f);
}

// Restores the visibility when the action is cut short in a hidden half. The base call comes last
// because it clears the target.
void Blink::stop() {
    if (Node* target = getTarget()) target->setVisible(originalVisible_);
    ActionInterval::stop();
}

Blink* Blink::clone() const {
    return create(getDuration(), blinks_);
}
Blink* Blink::reverse() const {
    return clone();
}

}  // namespace engine
