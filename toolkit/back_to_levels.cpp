#include "toolkit/back_to_levels.h"

#include "bridge/demo_class.h"
#include "platform/audio/audio_engine.h"
#include "shell/globals.h"
#include "shell/level_screen.h"
#include "toolkit/helpers.h"
#include "toolkit/level_view.h"

BackToLevelsButton backToLevelsFor(int level) {
    using B = BackToLevelsButton;
    B row;
    row.level = level;
    switch (level) {
        case 7:
            row.height = B::Height::ThreeI5Width;
            row.stopEffectsFirst = true;
            row.tapSound = "main panel tap.mp3";
            row.pulse = B::Pulse::ScaleInOutOnce;
            row.inputOff = B::InputOff::TouchListener;
            row.pause = 0.5f;
            break;
        case 8:
            row.height = B::Height::ThreeI5Width;
            row.z = 0;
            row.tapSound = "Tap Button.mp3";
            row.pulse = B::Pulse::UpTo1_1;
            row.inputOff = B::InputOff::TouchListenerFiveSeconds;
            // Leaves as soon as the 0.4 s pulse is over.
            row.pause = 0.4f;
            row.beforeLeaving = B::BeforeLeaving::StopAllEffects;
            break;
        case 11:
            row.tapSound = "Other button.mp3";
            break;
        case 12:
            row.tapSound = "Other button.mp3";
            row.beforeLeaving = B::BeforeLeaving::DispatcherOn;
            break;
        case 13:
            row.actsOnce = true;
            row.tapSound = "Other button.mp3";
            row.pulse = B::Pulse::DownTo0_9;
            row.inputOff = B::InputOff::None;
            row.pause = 0.4f;
            row.beforeLeaving = B::BeforeLeaving::ReadyAndPauseChildren;
            break;
        default:
            row.level = 0;
            break;
    }
    return row;
}

namespace {

void pulseButton(engine::Node* button, BackToLevelsButton::Pulse pulse) {
    using Pulse = BackToLevelsButton::Pulse;
    switch (pulse) {
        case Pulse::ScaleInOutOnce:
            ScaleInOutEffectOnce(button);
            break;
        case Pulse::Tap:
            TapEffect(button);
            break;
        case Pulse::UpTo1_1:
        case Pulse::DownTo0_9: {
            const float peak = pulse == Pulse::UpTo1_1 ? 1.1f : 0.9f;
            button->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, peak),
                                                       engine::ScaleTo::create(0.2f, 1.0f)));
            break;
        }
    }
}

}  // namespace

void LevelView::addBackToLevelsButton(BackToLevelsButton row) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float lift = row.height == BackToLevelsButton::Height::TopOffset
                           ? topOffset
                           : 3.0f * static_cast<float>(I5_Width);
    backToLevelsButton =
        createSprite(this, BackToLevelsImage, 60.0f, window.height - 60.0f + lift, row.z);
    backToLevels_ = std::move(row);
}

bool LevelView::tryBackToLevels() {
    if (!backToLevels_.has_value() || backToLevelsButton == nullptr) {
        return false;
    }
    const BackToLevelsButton& row = *backToLevels_;
    if (backToLevelsButton->getOpacity() != ReadyOpacity ||
        !backToLevelsButton->getBoundingBox().containsPoint(touchPoint)) {
        return false;
    }
    if (row.blocked && row.blocked()) {
        return false;
    }
    auto* sound = audio::AudioEngine::getInstance();
    if (row.stopEffectsFirst) {
        sound->stopAllEffects();
    }
    if (row.actsOnce) {
        backToLevelsButton->setOpacity(MarkedOpacity);
    }
    sound->playEffect(row.tapSound, false, 1.0f, 0.0f, 1.0f);
    pulseButton(backToLevelsButton, row.pulse);
    switch (row.inputOff) {
        case BackToLevelsButton::InputOff::TouchListener:
            touchListener->setEnabled(false);
            break;
        case BackToLevelsButton::InputOff::TouchListenerFiveSeconds:
            switchInputOff(InputSwitch::TouchListener, 5.0f);
            break;
        case BackToLevelsButton::InputOff::EventDispatcher:
            getEventDispatcher()->setEnabled(false);
            break;
        case BackToLevelsButton::InputOff::None:
            break;
    }
    runAction(
        engine::Sequence::create(engine::DelayTime::create(row.pause),
                                 engine::CallFunc::create([this] { leaveForLevelScreen(); })));
    return true;
}

void LevelView::leaveForLevelScreen() {
    switch (backToLevels_->beforeLeaving) {
        case BackToLevelsButton::BeforeLeaving::StopAllEffects:
            audio::AudioEngine::getInstance()->stopAllEffects();
            break;
        case BackToLevelsButton::BeforeLeaving::DispatcherOn:
            getEventDispatcher()->setEnabled(true);
            break;
        case BackToLevelsButton::BeforeLeaving::ReadyAndPauseChildren:
            backToLevelsButton->setOpacity(ReadyOpacity);
            for (engine::Node* child : getChildren()) {
                child->pause();
            }
            break;
        case BackToLevelsButton::BeforeLeaving::Nothing:
            break;
    }
    demoClass::ShowFullScreenAd();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(LevelScreenFadeSeconds, LevelScreen::createScene()));
}
