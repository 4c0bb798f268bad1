#pragma once

#include <string>

namespace audio {

enum class AudioEventKind {
    MusicPlay,
    MusicStop,
    MusicPause,
    MusicResume,
    MusicVolume,
    EffectPlay,
    EffectStop,   // one effect stopped by id (only ids that were still playing)
    EffectEnded,  // one effect ended on its own (reported by the backend)
    EffectStopAll,
    EffectPauseAll,
    EffectResumeAll,
    EffectsVolume,
};

// One entry of the audio engine's event log. Fields that do not apply to a kind keep defaults.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::MusicStop;
    double time = 0.0;   // from the clock the engine was given (game time), 0 without one
    std::string file{};  // play events: the name as the game gave it
    unsigned id = 0;     // effect events
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;  // volume events
};

}  // namespace audio
