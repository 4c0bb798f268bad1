#include "toolkit/story_popup.h"

#include "platform/audio/audio_engine.h"
#include "shell/globals.h"
#include "toolkit/helpers.h"
#include "toolkit/level_timer_keys.h"
#include "toolkit/level_view.h"

namespace {

struct PopupLook {
    int popupZ;
    int skipZ;
    float fontSize;
    float labelLift;
    engine::Size dimensions;
};

const PopupLook StandardLook{1000000, 2000000, 28.0f, -10.0f, {450.0f, 700.0f}};
const PopupLook BonfireLook{10000, 10000, 30.0f, 40.0f, {400.0f, 600.0f}};
constexpr int BackgroundZ = 10000;
constexpr float PopupStartLift = 1000.0f;
const engine::Vec2 SkipPosition{384.0f, 236.0f};

engine::Vec2 windowCentre() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return {window.width / 2.0f, window.height / 2.0f};
}

}  // namespace

void StoryPopup::open(LevelView* level, StoryData data) {
    level_ = level;
    data_ = std::move(data);
    opened_ = true;
    closed_ = false;
    yes_open = true;
    buildSprites();
    runNarration();
}

void StoryPopup::buildSprites() {
    const bool bonfire = data_.layout == StoryData::Layout::Bonfire;
    const PopupLook& look = bonfire ? BonfireLook : StandardLook;
    const engine::Vec2 centre = windowCentre();

    popup = createSprite(level_, PopupImage, centre.x, centre.y + PopupStartLift, look.popupZ);
    if (data_.scaleByBtnScaleY) {
        popup->setScaleY(BtnScaleY);
    }
    const engine::Size page = popup->getContentSize();
    if (bonfire) {
        background =
            createSprite(popup, BackgroundImage, page.width / 2.0f, page.height / 2.0f, -1);
    } else {
        background = createSprite(level_, BackgroundImage, centre.x, centre.y, BackgroundZ);
    }

    label = createLabelSystem(popup, data_.text, Font, page.width / 2.0f,
                              page.height / 2.0f + look.labelLift, look.fontSize,
                              engine::Color3B(255, 255, 255), engine::Node::INVALID_TAG);
    label->setDimensions(look.dimensions.width, look.dimensions.height);
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setTextColor(engine::Color4B(0, 0, 255, 255));

    const engine::Vec2 fit = FitScale();
    skipButton =
        createSprite(level_, SkipImage, SkipPosition.x * fit.x, SkipPosition.y * fit.y, look.skipZ);
    skipButton->setScale(0.0f);
    skipButton->runAction(engine::Sequence::create(engine::DelayTime::create(0.0f),
                                                   engine::ScaleTo::create(0.0f, 1.0f)));
}

void StoryPopup::runNarration() {
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::EaseBackInOut::create(engine::MoveTo::create(0.0f, windowCentre())));
    for (const IntroVocal& vocal : data_.introVocals) {
        steps.push_back(engine::CallFunc::create([file = vocal.file] {
            audio::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
        }));
        steps.push_back(engine::DelayTime::create(vocal.wait));
    }
    steps.push_back(engine::CallFunc::create([this] { closeNaturally(); }));
    popup->runAction(engine::Sequence::create(steps));
}

engine::Sprite* StoryPopup::addParker() {
    auto* parker = engine::Sprite::create();
    parker->setPosition(windowCentre());
    parker->setOpacity(0);
    level_->addChild(parker, 2);
    return parker;
}

void StoryPopup::park() {
    skipButton->setPosition(ParkedPosition);
    popup->setPosition(ParkedPosition);
    background->setPosition(ParkedPosition);
}

void StoryPopup::closeNaturally() {
    if (closed_) {
        return;
    }
    closed_ = true;
    LevelView* level = level_;
    auto resume = [this, level] {
        yes_open = false;
        if (level->inputSwitch() == InputSwitch::EventDispatcher) {
            level->Touch_Enable();
        } else {
            level->EnableTouch();
        }
        runFirstStep();
    };
    addParker()->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.0f), engine::CallFunc::create([this] { park(); }),
        engine::FadeOut::create(0.0f), engine::CallFunc::create(resume)));
}

bool StoryPopup::trySkip(const engine::Vec2& touchPoint) {
    // Closed also covers a natural close that began this frame: the popup closes once.
    if (!isOpen() || skipButton == nullptr) {
        return false;
    }
    if (!skipButton->getBoundingBox().containsPoint(touchPoint) ||
        skipButton->getNumberOfRunningActions() > 0) {
        return false;
    }
    closed_ = true;
    stopLevelWork();
    popup->stopAllActions();
    audio::AudioEngine::getInstance()->stopAllEffects();
    TapSound();
    ScaleInOutEffectOnce(skipButton);
    const bool touchListenerLevel = level_->inputSwitch() == InputSwitch::TouchListener;
    if (touchListenerLevel && data_.skipSwitchesTouchOff && level_->touchListener != nullptr) {
        level_->touchListener->setEnabled(false);
    }
    LevelView* level = level_;
    auto afterPark = [this, level, touchListenerLevel] {
        yes_open = false;
        if (!touchListenerLevel) {
            level->scheduleOnce([level](float) { level->Touch_Enable(); }, data_.touchBackAfterSkip,
                                level_timer_keys::TouchEnable);
        } else if (data_.skipSwitchesTouchOff) {
            level->scheduleOnce([level](float) { level->EnableTouch(); }, data_.touchBackAfterSkip,
                                level_timer_keys::EnableTouch);
        }
        if (data_.keyBackAfterSkip.has_value()) {
            level->scheduleOnce([level](float) { level->EnabledKeyBack(); },
                                *data_.keyBackAfterSkip, level_timer_keys::EnabledKeyBack);
        }
        runFirstStep();
    };
    addParker()->runAction(engine::Sequence::create(engine::CallFunc::create([this] { park(); }),
                                                    engine::CallFunc::create(afterPark)));
    return true;
}

void StoryPopup::stopLevelWork() {
    switch (data_.skipStops) {
        case StoryData::SkipStops::Nothing:
            return;
        case StoryData::SkipStops::ActionsAndOneShotTimers:
            level_->stopAllActions();
            level_->unschedule(level_timer_keys::EnabledKeyBack);
            level_->unschedule(level_timer_keys::EnableTouch);
            level_->unschedule(level_timer_keys::TouchEnable);
            return;
        case StoryData::SkipStops::ActionsAndTimers:
            level_->stopAllActions();
            level_->unscheduleAllCallbacks();
            return;
        case StoryData::SkipStops::ActionsTimersAndUpdate:
            level_->stopAllActions();
            level_->unscheduleAllCallbacks();
            level_->unscheduleUpdate();
            return;
    }
}

void StoryPopup::runFirstStep() {
    engine::Node* carrier =
        level_->background != nullptr ? static_cast<engine::Node*>(level_->background) : level_;
    carrier->runAction(engine::Sequence::create(engine::DelayTime::create(data_.firstStepDelay),
                                                engine::CallFunc::create([this] {
                                                    if (data_.firstStep) {
                                                        data_.firstStep();
                                                    }
                                                })));
}
