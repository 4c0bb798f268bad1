/*
 * Puts a back-to-levels button on a level and, when it is tapped, leaves for the level screen. The
 * level's profile row decides the placement, sound, pulse, input lock and clean-up. setUp()
 * creates the button and hooks its tap test into the level's touch chain; an accepted tap starts a
 * pause on the level, after which the scene is replaced.
 */
#include "toolkit/back_to_levels.h"

#include "bridge/demo_class.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "shell/level_screen.h"
#include "state/globals.h"
#include "toolkit/level_view.h"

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
            // Both cases share one shape: 0.2 seconds to the peak and 0.2 back. The end scale is a
            // fixed 1.0, whatever scale the button had before.
            const float peak = pulse == Pulse::UpTo1_1 ? 1.1f : 0.9f;
            button->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, peak),
                                                       engine::ScaleTo::create(0.2f, 1.0f)));
            break;
        }
    }
}

}  // namespace

void BackToLevels::setUp() {
    // Returning here leaves the button null, which is what makes tryTap() refuse later on.
    if (!level_.profile().backToLevels.has_value()) {
        engine::log("back to levels: level %d has no back-to-levels row in its profile",
                    level_.profile().number);
        return;
    }
    const BackToLevelsButton& row = *level_.profile().backToLevels;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The button sits 60 from the left and 60 below the top, then is shifted up by the lift. For
    // example, a window 1000 high with a lift of 20 puts it at y = 960.
    const float lift = row.height == BackToLevelsButton::Height::TopOffset
                           ? level_.topOffset
                           : 3.0f * static_cast<float>(I5_Width);
    button = createSprite(&level_, BackToLevelsImage, 60.0f, window.height - 60.0f + lift, row.z);
    TouchClaimer claimer;
    claimer.name = touch_claimers::BackToLevels;
    // The claimer captures this object, so it must live as long as the claimer stays in the chain.
    // Stop keeps an accepted tap from claimers further on; a refused one passes.
    claimer.began = [this](engine::Touch*) {
        return tryTap() ? TouchAnswer::Stop : TouchAnswer::Pass;
    };
    // The reminder's claimer is the anchor only if it is already in the chain when this runs;
    // otherwise the button goes after the story gate.
    const std::string after = level_.touchChain.has(touch_claimers::Reminder)
                                  ? touch_claimers::Reminder
                                  : touch_claimers::StoryOpen;
    level_.touchChain.insertAfter(after, std::move(claimer));
}

bool BackToLevels::tryTap() {
    if (button == nullptr) {
        return false;
    }
    const BackToLevelsButton& row = *level_.profile().backToLevels;
    // Opacity doubles as the button's state, so a button at any other opacity ignores taps. The
    // button is a child of the level, so its box and the touch point are compared in the level's
    // space.
    if (button->getOpacity() != ReadyOpacity ||
        !button->getBoundingBox().containsPoint(level_.touchPoint)) {
        return false;
    }
    if (blocked_ && blocked_()) {
        return false;
    }
    auto* sound = audio::AudioEngine::getInstance();
    // This has to come before the tap sound, which would otherwise be cut off as well.
    if (row.stopEffectsFirst) {
        sound->stopAllEffects();
    }
    if (row.actsOnce) {
        // Moving the opacity off its ready value makes the check above refuse further taps.
        // Without this, a second tap during the pause could start another departure unless input
        // is switched off.
        button->setOpacity(MarkedOpacity);
    }
    sound->playEffect(row.tapSound, false, 1.0f, 0.0f, 1.0f);
    pulseButton(button, row.pulse);
    switch (row.inputOff) {
        case BackToLevelsButton::InputOff::TouchListener:
            level_.input.off(InputSwitch::TouchListener);
            break;
        case BackToLevelsButton::InputOff::TouchListenerFiveSeconds:
            level_.input.offFor(InputSwitch::TouchListener, 5.0f);
            break;
        case BackToLevelsButton::InputOff::EventDispatcher:
            level_.input.off(InputSwitch::EventDispatcher);
            break;
        case BackToLevelsButton::InputOff::None:
            break;
    }
    // The pause runs on the level rather than on the button, apart from the button's own pulse.
    level_.runAction(
        engine::Sequence::create(engine::DelayTime::create(row.pause),
                                 engine::CallFunc::create([this] { leaveForLevelScreen(); })));
    return true;
}

void BackToLevels::leaveForLevelScreen() {
    switch (level_.profile().backToLevels->beforeLeaving) {
        case BackToLevelsButton::BeforeLeaving::StopAllEffects:
            audio::AudioEngine::getInstance()->stopAllEffects();
            break;
        case BackToLevelsButton::BeforeLeaving::DispatcherOn:
            // Gives back a dispatcher that the tap may have switched off, before the next screen
            // needs it.
            level_.input.dispatcherOn();
            break;
        case BackToLevelsButton::BeforeLeaving::ReadyAndPauseChildren:
            button->setOpacity(ReadyOpacity);
            // Only direct children are visited, and the level itself is not paused.
            for (engine::Node* child : level_.getChildren()) {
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
