#include "toolkit/praise.h"

#include "platform/audio/audio_engine.h"

void Praise::Appreciation() {
    if (guard == nullptr || voices.empty() || guard->getNumberOfRunningActions() > 0) {
        return;
    }
    if (oddChanceOnly && engine::random() % 2 == 0) {
        return;
    }
    guard->runAction(engine::DelayTime::create(guardSeconds));
    const std::string& voice = voices[static_cast<size_t>(engine::random()) % voices.size()];
    if (voice.empty()) {
        return;
    }
    auto* sound = audio::AudioEngine::getInstance();
    if (stopsLastVoice) {
        sound->stopEffect(voiceId);
    }
    voiceId = play ? play(voice) : sound->playEffect(voice, false, 1.0f, 0.0f, 1.0f);
}

Praise praiseFor(int level) {
    Praise praise;
    switch (level) {
        case 4:
            praise.guardSeconds = 3.0f;
            praise.oddChanceOnly = true;
            praise.voices = {"great job.mp3", "brilliant.mp3", "good job.mp3", "intelligent.mp3",
                             "great work.mp3"};
            break;
        case 7:
            praise.guardSeconds = 2.0f;
            praise.voices = {"wow.mp3",     "perfect.mp3",   "beautiful.mp3",
                             "amazing.mp3", "beautiful.mp3", "lovely.mp3",
                             "perfect.mp3", "awesome.mp3",   "pretty.mp3"};
            break;
        case 8:
            praise.guardSeconds = 3.0f;
            praise.stopsLastVoice = true;
            praise.voices = {"Boy_Awesome job.mp3",
                             "Boy_Awesome work.mp3",
                             "Boy_Good work.mp3",
                             "Boy_Great.mp3",
                             "Boy_Nice job.mp3",
                             "Boy_Perfect.mp3",
                             "Boy_Nice.mp3",
                             "Boy_Fantastic work.mp3",
                             "Boy_Good choice.mp3",
                             "",
                             "Boy_Wow.mp3",
                             "",
                             "",
                             "",
                             ""};
            break;
        case 11:
            praise.guardSeconds = 10.0f;
            praise.voices = {"Wow beautiful dress.mp3", "Good choice.mp3", "Nice one.mp3",
                             "Fantastic colour.mp3", "Thats really pretty.mp3"};
            break;
        case 12:
        case 13:
            praise.guardSeconds = 5.0f;
            praise.stopsLastVoice = level == 13;
            praise.voices = {"amazing.mp3",        "awesome.mp3", "beautiful.mp3", "fantatic.mp3",
                             "good one.mp3",       "lovely.mp3",  "unique.mp3",    "super cool.mp3",
                             "that's perfect.mp3", "stylish.mp3"};
            break;
        default:
            break;
    }
    return praise;
}
