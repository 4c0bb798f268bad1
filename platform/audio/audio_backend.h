#pragma once

#include <string>

namespace audio {

// The seam between the audio engine's bookkeeping and whatever makes sound. The engine keeps
// ids, state and the event log; a backend only plays. A backend that notices an effect ending
// on its own reports it through AudioEngine::effectEnded, from any thread.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    // `volume` is the effect's gain times the effects volume, in 0..1.
    virtual void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                            float volume) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void setEffectVolume(unsigned id, float volume) = 0;
};

// Plays nothing: the default, for tests and headless runs (the engine still keeps the log).
class NullAudioBackend final : public AudioBackend {
  public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void playEffect(unsigned, const std::string&, bool, float, float, float) override {}
    void stopEffect(unsigned) override {}
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    void setEffectVolume(unsigned, float) override {}
};

}  // namespace audio
