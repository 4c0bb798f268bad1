/*
 * Counts untouched frames, then hands over to a slower repeating timer that plays a random voice.
 * A claimer in the level's touch chain drives it: a touch's start clears count and timers, a later
 * phase of the touch starts the count again. Both timers run on the owner node, so setUp has to
 * come before arm has any effect.
 */
#include "toolkit/idle_reminder.h"

#include <iterator>

#include "platform/audio/audio_engine.h"
#include "state/globals.h"
#include "toolkit/touch_chain.h"

namespace {
constexpr const char* TimerKey = "Timer";
constexpr const char* IdleVocalKey = "Idle_Vocal";
}  // namespace

void IdleReminder::setUp(engine::Node* owner, TouchChain& chain, ArmOn armOn) {
    owner_ = owner;
    TouchClaimer claimer;
    claimer.name = touch_claimers::Reminder;
    claimer.began = [this](engine::Touch*) {
        touchBegan();
        return TouchAnswer::Pass;
    };
    const TouchClaimer::Handler rearm = [this](engine::Touch*) {
        arm();
        return TouchAnswer::Pass;
    };
    if (armOn == ArmOn::TouchMoved) {
        claimer.moved = rearm;
    } else {
        claimer.ended = rearm;
    }
    // The StoryOpen claimer must already be in the chain, as the reminder's place is found by its
    // name.
    chain.insertAfter(touch_claimers::StoryOpen, std::move(claimer));
}

void IdleReminder::arm() {
    if (yes_open || owner_ == nullptr) {
        return;
    }
    // An interval of 0 runs Timer every frame. The count itself is zeroed in touchBegan, not here.
    owner_->schedule([this](float) { Timer(); }, 0.0f, TimerKey);
}

void IdleReminder::touchBegan() {
    audio::AudioEngine::getInstance()->stopEffect(voiceId);
    frameCounter = 0.0f;
    if (owner_ != nullptr) {
        owner_->unschedule(TimerKey);
        owner_->unschedule(IdleVocalKey);
    }
}

void IdleReminder::Timer() {
    frameCounter += 1.0f;
    // The 31st frame passes the limit; at 60 frames a second the first voice comes about 20.5 s
    // after the count began.
    if (frameCounter <= CountLimit) {
        return;
    }
    owner_->unschedule(TimerKey);
    owner_->schedule([this](float) { Idle_Vocal(); }, Interval, IdleVocalKey);
}

void IdleReminder::Idle_Vocal() {
    if (IsWellDonePopup) {
        return;
    }
    auto* sound = audio::AudioEngine::getInstance();
    sound->stopEffect(voiceId);
    voiceId = sound->playEffect(Voices[static_cast<size_t>(engine::random()) % std::size(Voices)],
                                false, 1.0f, 0.0f, 1.0f);
}
