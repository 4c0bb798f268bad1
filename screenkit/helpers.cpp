/*
 * Turns design coordinates into correctly scaled sprites and labels, and adds pulses, sounds, a
 * hit test and skeleton slot switches. The scale path runs one way: the window size picks the
 * design size, FitScale divides one by the other, and the creators and avgFit use the result. All
 * createSprite overloads end in the one that takes a point and a z. Nothing is cached, so a call
 * works from the director's window size at that moment.
 */
#include "screenkit/helpers.h"

#include "platform/audio/audio_engine.h"

const engine::Vec2 ParkedPosition{100000.0f, 100000.0f};

engine::Size DesignSize() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // A square window is not wider than high, so it falls through to the portrait size.
    if (window.width > window.height) return engine::Size{1024.0f, 768.0f};
    return engine::Size{768.0f, 1024.0f};
}

engine::Vec2 FitScale() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size design = DesignSize();
    // A 1080 x 1920 window is measured against 768 x 1024 and gives 1.40625 by 1.875.
    return engine::Vec2{window.width / design.width, window.height / design.height};
}

// One factor for effects that scale both axes alike; 1.40625 and 1.875 average to 1.640625.
float avgFit() {
    const engine::Vec2 fit = FitScale();
    return (fit.x + fit.y) / 2.0f;
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& file, float x, float y) {
    return createSprite(parent, file, engine::Vec2{x, y}, 0);
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& file,
                             const engine::Vec2& point) {
    return createSprite(parent, file, point, 0);
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& file, float x, float y,
                             int z) {
    return createSprite(parent, file, engine::Vec2{x, y}, z);
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& file,
                             const engine::Vec2& point, int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(point);
    // Only a direct child of a layer is corrected. A sprite added to another sprite already
    // inherits its parent's scale, so correcting it again would apply the factor twice. The
    // position is used as given in both cases.
    if (dynamic_cast<engine::Layer*>(parent) != nullptr) {
        const engine::Vec2 fit = FitScale();
        sprite->setScale(fit.x, fit.y);
    }
    parent->addChild(sprite, z);
    return sprite;
}

engine::Label* createLabelSystem(engine::Node* parent, const std::string& text,
                                 const std::string& font, float x, float y, float size,
                                 const engine::Color3B& color, int tag) {
    engine::Label* label = engine::Label::createWithSystemFont(text, font, size);
    // The given point sits at 70 percent of the label's height, so more of the text lies below it
    // than above.
    label->setAnchorPoint(engine::Vec2{0.5f, 0.7f});
    label->setPosition(x, y);
    const engine::Vec2 fit = FitScale();
    label->setScale(fit.x, fit.y);
    label->setTag(tag);
    label->setColor(color);
    parent->addChild(label, 1);
    return label;
}

void TapSound() {
    audio::AudioEngine::getInstance()->playEffect("Tap Button.mp3");
}

void TapButtonSound() {
    audio::AudioEngine::getInstance()->playEffect("Other button.mp3");
}

// Ends at avgFit on both axes whatever scale the node had before, so it suits nodes whose resting
// scale is that value. With a fit of 1 the node goes to 1.1 and back to 1 in 0.4 seconds.
void TapEffect(engine::Node* node) {
    const float fit = avgFit();
    auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f * fit),
                                           engine::ScaleTo::create(0.2f, fit));
    node->runAction(engine::EaseBackOut::create(pulse));
}

namespace {

engine::Sequence* dipAndReturn(engine::Node* node, float stepSeconds) {
    const float sx = node->getScaleX();
    const float sy = node->getScaleY();
    return engine::Sequence::create(engine::ScaleTo::create(stepSeconds, sx - 0.1f, sy - 0.1f),
                                    engine::ScaleTo::create(stepSeconds, sx, sy));
}

}  // namespace

void ScaleInOutEffect(engine::Node* node) {
    // One cycle lasts a second and repeats until the action is stopped, which the tag makes
    // possible.
    engine::Action* pulse = engine::RepeatForever::create(dipAndReturn(node, 0.5f));
    pulse->setTag(PulseActionTag);
    node->runAction(pulse);
}

void ScaleInOutEffectOnce(engine::Node* node) {
    engine::Action* pulse = dipAndReturn(node, 0.2f);
    pulse->setTag(PulseActionTag);
    node->runAction(pulse);
}

// The point must be in the coordinates of `space`. A direct child of `space` is tested by its own
// bounding box; for other nodes the position goes through world space and a box is rebuilt around
// it.
bool isObjectIntersect(const engine::Vec2& point, engine::Node* object, engine::Node* space) {
    const engine::Rect box = object->getBoundingBox();
    if (object->getParent() == space) return box.containsPoint(point);
    engine::Node* parent = object->getParent();
    const engine::Vec2 world = parent != nullptr
                                   ? parent->convertToWorldSpace(object->getPosition())
                                   : object->getPosition();
    const engine::Vec2 centre = space->convertToNodeSpace(world);
    // The size is carried over unconverted and the position is taken as the centre, so the box
    // fits centre-anchored nodes whose parent has the same scale as `space`. A centre of (300,
    // 200) with size 100 x 60 gives an origin of (250, 170).
    const float w = box.size.width;
    const float h = box.size.height;
    const engine::Rect rebuilt{engine::Vec2{centre.x - w / 2.0f, centre.y - h / 2.0f},
                               engine::Size{w, h}};
    return rebuilt.containsPoint(point);
}

float GetAnimationDuration(skeleton::SkeletonAnimation* skeleton, const std::string& name) {
    return skeleton->findAnimation(name);
}

namespace {

void setSlotAlpha(skeleton::SkeletonAnimation* skeleton, const std::string& slot, float alpha) {
    skeleton::Slot* found = skeleton->findSlot(slot);
    // An unknown slot name is logged and otherwise ignored, so the caller carries on.
    if (found == nullptr) {
        engine::log("no slot %s", slot.c_str());
        return;
    }
    found->getColor().a = alpha;
}

}  // namespace

void HideSlot(skeleton::SkeletonAnimation* skeleton, const std::string& slot) {
    setSlotAlpha(skeleton, slot, 0.0f);
}

void ShowSlot(skeleton::SkeletonAnimation* skeleton, const std::string& slot) {
    setSlotAlpha(skeleton, slot, 1.0f);
}

// Matches `part` anywhere in a slot's name, with case counting. An empty `part` matches every
// slot, and no match changes nothing and logs nothing.
void ShowSlotSubStr(skeleton::SkeletonAnimation* skeleton, const std::string& part) {
    for (skeleton::Slot* slot : skeleton->getSlots()) {
        if (slot->getName().find(part) != std::string::npos) slot->getColor().a = 1.0f;
    }
}

void PrintAllAnimation(skeleton::SkeletonAnimation* skeleton) {
    for (const auto& [name, duration] : skeleton->getAnimations()) {
        engine::log("%s,%f", name.c_str(), static_cast<double>(duration));
    }
}
