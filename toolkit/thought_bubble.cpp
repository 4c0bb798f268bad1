/*
 * Animates a thought bubble by scaling a sprite up from nothing and back, with the label carried
 * along as its child. create() builds both at scale 0, so nothing shows until popUp() or
 * popUpAndStay() runs. popUp() also takes the bubble down again, while popUpAndStay() leaves it up
 * for dismiss(). Each of the three queues one action sequence on the bubble, and the caller's
 * callbacks are steps in it.
 */
#include "toolkit/thought_bubble.h"

#include "screenkit/helpers.h"

namespace {

constexpr float PopSeconds = 0.3f;

// Zero or negative seconds add no step, so callers can pass 0 for a wait they do not need.
void addWait(std::vector<engine::FiniteTimeAction*>& steps, float seconds) {
    if (seconds > 0.0f) {
        steps.push_back(engine::DelayTime::create(seconds));
    }
}

// Wraps the callback so that an empty one is harmless; calling an empty std::function would throw.
engine::CallFunc* callIfSet(std::function<void()> function) {
    return engine::CallFunc::create([function = std::move(function)] {
        if (function) {
            function();
        }
    });
}

}  // namespace

ThoughtBubble ThoughtBubble::create(engine::Node* layer, const Layout& layout,
                                    std::vector<std::string> texts, std::vector<int> fontSizes) {
    ThoughtBubble thought;
    thought.texts = std::move(texts);
    thought.fontSizes = std::move(fontSizes);
    thought.bubble = engine::Sprite::create(layout.image);
    thought.bubble->setScale(0.0f);
    thought.bubble->setPosition(layout.position);
    thought.bubble->setAnchorPoint(layout.anchor);
    thought.bubble->setFlippedX(layout.mirrored);
    // The layer keeps the bubble alive and the bubble keeps the label. The returned object holds
    // plain pointers, so copies share the same sprites.
    layer->addChild(thought.bubble, layout.z);

    // Empty lists are allowed: the label then starts with no text or with size 0.
    const std::string first = thought.texts.empty() ? std::string() : thought.texts.front();
    const float size =
        thought.fontSizes.empty() ? 0.0f : static_cast<float>(thought.fontSizes.front());
    thought.label = engine::Label::createWithSystemFont(
        first, Font, size, engine::Size(layout.labelWidth, 0.0f), engine::TextHAlignment::CENTER,
        engine::TextVAlignment::TOP);
    thought.label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    thought.label->setTextColor(engine::Color4B(0, 0, 255, 255));
    thought.label->setPosition(layout.labelOffset);
    thought.bubble->addChild(thought.label, layout.labelZ);
    return thought;
}

// Texts and sizes pair up by index. With three texts and two sizes, index 2 is ignored and the
// label keeps its earlier entry.
void ThoughtBubble::selectEntry(size_t index) {
    if (index >= texts.size() || index >= fontSizes.size()) {
        return;
    }
    label->setString(texts[index]);
    label->setSystemFontSize(static_cast<float>(fontSizes[index]));
}

void ThoughtBubble::popUp(float scaleX, float scaleY, float hold, float waitBefore, float waitAfter,
                          std::function<void()> onShown, std::function<void()> onDone) {
    std::vector<engine::FiniteTimeAction*> steps;
    addWait(steps, waitBefore);
    steps.push_back(
        engine::EaseBackOut::create(engine::ScaleTo::create(PopSeconds, scaleX, scaleY)));
    steps.push_back(callIfSet(std::move(onShown)));
    addWait(steps, hold);
    steps.push_back(engine::EaseBackIn::create(engine::ScaleTo::create(PopSeconds, 0.0f)));
    addWait(steps, waitAfter);
    steps.push_back(callIfSet(std::move(onDone)));
    bubble->runAction(engine::Sequence::create(steps));
}

// The timing is fixed: onShown at 0.1 + 0.3 = 0.4 s and onDone a second later, with the bubble
// still up.
void ThoughtBubble::popUpAndStay(std::function<void()> onShown, std::function<void()> onDone) {
    bubble->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f),
        engine::EaseBackOut::create(engine::ScaleTo::create(PopSeconds, 1.0f)),
        callIfSet(std::move(onShown)), engine::DelayTime::create(1.0f),
        callIfSet(std::move(onDone))));
}

void ThoughtBubble::dismiss(float after, std::function<void()> onDone) {
    // Drops any running pop-up along with its callbacks still to come, so an interrupted popUp()
    // does not call its onDone. The shrink then starts from whatever scale the bubble had reached.
    bubble->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::ScaleTo::create(PopSeconds, 0.0f));
    addWait(steps, after);
    steps.push_back(callIfSet(std::move(onDone)));
    bubble->runAction(engine::Sequence::create(steps));
}
