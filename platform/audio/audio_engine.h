#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_event.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace audio {

// One background-music channel and any number of sound effects. Effect ids are non-zero and
// never reused within a run; stopping 0 or an id that has ended does nothing. Every request goes
// into an event log that tests and the runner's trace read (the trace as it happens, through
// the listener; the log keeps the latest). A sound file that is missing or cannot be decoded is
// reported as an asset once (whatever the backend) and the request still stands, silent. Engine
// thread only, except effectEnded().
class AudioEngine {
  public:
    struct EffectState {
        unsigned id = 0;
        std::string file;
        bool loop = false;
        bool paused = false;
        float gain = 1.0f;
    };
    using Clock = std::function<double()>;
    using PathResolver = std::function<std::string(const std::string&)>;
    using Listener = std::function<void(const AudioEvent&)>;

    // The one engine of the process; the pointer stays valid for the whole run.
    static AudioEngine* getInstance();
    // Puts it back to its first state: null backend, empty log, nothing playing, volumes 1, no
    // clock, resolver or listener. Ids still never repeat.
    static void destroyInstance();

    // Playing a track always restarts it and replaces the one before.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    const std::string& getBackgroundMusic() const { return music_; }

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // Reaches effects already playing as well as later ones.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    bool isEffectPlaying(unsigned id);
    std::vector<EffectState> playingEffects();

    // Any thread: the backend's word that an effect finished on its own.
    void effectEnded(unsigned id);

    // The latest events: at least the last kKeptEvents, so that memory stays flat however long
    // the game runs (older ones go a batch at a time).
    static constexpr std::size_t kKeptEvents = 8192;
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }

    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // Maps the game's file name to the path the backend opens; the engine's file lookup when
    // none is set.
    void setPathResolver(PathResolver resolver) { resolver_ = std::move(resolver); }
    void setListener(Listener listener) { listener_ = std::move(listener); }

  private:
    AudioEngine();
    void reset();
    void record(AudioEvent event);
    void collectEnded();
    std::string resolve(const std::string& file);
    void checkSound(const std::string& file, const std::string& path);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioEvent> events_;
    std::map<unsigned, EffectState> effects_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    Clock clock_;
    PathResolver resolver_;
    Listener listener_;
    // Names already found playable, so each play does not read the file again.
    std::set<std::string> soundsFound_;

    std::mutex endedMutex_;
    std::vector<unsigned> ended_;
};

}  // namespace audio
