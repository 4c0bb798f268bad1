#include "bridge/demo_class.h"

#include "platform/audio/audio_engine.h"
#include "platform/engine/engine.h"
#include "state/globals.h"

#include <array>
#include <string>

namespace {

constexpr float kReminderSeconds = 35.0f;

constexpr std::array<const char*, 3> kReminderVoices = {
    "Hey come back where are you.mp3",
    "Hey come back.mp3",
    "Hey where are you.mp3",
};

void playOnChannel(const std::string& file) {
    auto* sound = audio::AudioEngine::getInstance();
    sound->stopEffect(TagVocal);
    TagVocal = sound->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// While a transition runs, the running scene is the transition itself, which dies when it
// finishes; the voice belongs to the scene that is coming in.
engine::Scene* voiceOwner() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
        if (transition->getInScene() != nullptr) {
            return transition->getInScene();
        }
    }
    return running;
}

}  // namespace

void demoClass::PlayVocal(const std::string& file, float delay) {
    engine::Scene* owner = voiceOwner();
    // Written so that a NaN delay plays at once too.
    if (!(delay > 0.0f) || owner == nullptr) {
        playOnChannel(file);
        return;
    }
    owner->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::CallFunc::create([file] { playOnChannel(file); })));
}

void demoClass::startIdleVocal(engine::Node* node) {
    if (IsWellDonePopup || node == nullptr) {
        return;
    }
    auto* remind = engine::CallFunc::create([] {
        const auto pick = static_cast<size_t>(engine::random()) % kReminderVoices.size();
        playOnChannel(kReminderVoices[pick]);
    });
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(kReminderSeconds), remind)));
}
