#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/audio_backend.h"

namespace desktop {

// Plays music and effects through SDL2_mixer when the files exist (mp3 included). An id names
// one playing effect: when its channel finishes, the id is forgotten, so a stale id can never
// stop whatever plays on that channel next.
class MixerBackend final : public audio::AudioBackend {
  public:
    // nullptr (and why) when SDL2_mixer is not built in or no device opens; the caller keeps
    // the null one.
    static std::unique_ptr<MixerBackend> open(std::string& why);
    ~MixerBackend() override;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                    float volume) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void setEffectVolume(unsigned id, float volume) override;

  private:
    MixerBackend() = default;
    // The channel playing the id, or -1.
    int channelOf(unsigned id);
    static void channelFinished(int channel);
    // Drops the id's channel if it still names it, and reports the effect ended.
    void forget(int channel, unsigned id);

    struct Chunks;
    std::unique_ptr<Chunks> chunks_;
    std::mutex mutex_;
    std::map<unsigned, int> channels_;
    std::map<int, unsigned> ids_;
    void* music_ = nullptr;
};

}  // namespace desktop
