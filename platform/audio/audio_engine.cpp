/*
 * Turns sound requests into bookkeeping, backend calls and log entries. An effect call first takes
 * in the ends reported since the last one, then updates effects_, tells the backend and records an
 * event. Reports from other threads only reach ended_, under endedMutex_; the rest of the state is
 * used without a lock and belongs to the engine thread. Files are checked on the way to the
 * backend, but a failed check does not stop the request.
 */
#include "platform/audio/audio_engine.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/audio/sound_file.h"
#include "platform/engine/asset_report.h"
#include "platform/engine/file_utils.h"

namespace audio {
namespace {

// Shared by every engine the process makes, so that no id repeats even across a reset.
std::atomic<unsigned> lastEffectId{0};

float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

// The object itself is not deleted, so pointers from getInstance() stay usable.
void AudioEngine::destroyInstance() {
    getInstance()->reset();
}

AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioEngine::reset() {
    // The old backend is destroyed first and ended_ is cleared last, so ends it reports while
    // shutting down are dropped too. The lock is not held during that destruction, when a backend
    // thread might still need it.
    backend_ = std::make_unique<NullAudioBackend>();
    events_.clear();
    effects_.clear();
    music_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
    clock_ = nullptr;
    resolver_ = nullptr;
    listener_ = nullptr;
    soundsFound_.clear();
    std::lock_guard lock(endedMutex_);
    ended_.clear();
}

void AudioEngine::record(AudioEvent event) {
    event.time = clock_ ? clock_() : 0.0;
    // Trimming waits for 16384 entries, then keeps the latest 8192, so the cost of moving them is
    // paid once per batch and not on every event.
    if (events_.size() >= 2 * kKeptEvents) {
        events_.erase(events_.begin(), events_.end() - static_cast<std::ptrdiff_t>(kKeptEvents));
    }
    events_.push_back(event);
    if (listener_) {
        // The reference points into events_ and is good only until the log changes; a listener
        // that needs the event longer has to copy it.
        listener_(events_.back());
    }
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string path =
        resolver_ ? resolver_(file) : engine::FileUtils::getInstance()->fullPathForFilename(file);
    checkSound(file, path);
    return path;
}

void AudioEngine::checkSound(const std::string& file, const std::string& path) {
    // Only names that passed are remembered, so a missing or malformed file is examined again on
    // its next play. The key is the game's name, not the resolved path.
    if (soundsFound_.contains(file)) return;
    std::error_code ec;
    // With the error code, exists() returns false on a file system error instead of throwing, so
    // such a path counts as missing.
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        engine::reportMissingAsset(file);
    } else if (std::optional<std::string> problem = soundFileProblem(path)) {
        engine::reportMalformedAsset(file, *problem);
    } else {
        soundsFound_.insert(file);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // A paused track still has musicPlaying_ set, so it is stopped here as well.
    if (musicPlaying_) {
        backend_->stopMusic();
    }
    music_ = file;
    musicPlaying_ = true;
    musicPaused_ = false;
    backend_->playMusic(resolve(file), loop);
    record({.kind = AudioEventKind::MusicPlay, .file = file, .loop = loop});
}

void AudioEngine::stopBackgroundMusic() {
    if (musicPlaying_) {
        backend_->stopMusic();
    }
    musicPlaying_ = false;
    musicPaused_ = false;
    // Logged even when nothing was playing; music_ keeps the last track's name after a stop.
    record({.kind = AudioEventKind::MusicStop, .file = music_});
}

void AudioEngine::pauseBackgroundMusic() {
    // Repeated pauses reach the backend once, while the log gets every request.
    if (musicPlaying_ && !musicPaused_) {
        musicPaused_ = true;
        backend_->pauseMusic();
    }
    record({.kind = AudioEventKind::MusicPause, .file = music_});
}

void AudioEngine::resumeBackgroundMusic() {
    if (musicPlaying_ && musicPaused_) {
        musicPaused_ = false;
        backend_->resumeMusic();
    }
    record({.kind = AudioEventKind::MusicResume, .file = music_});
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
    record({.kind = AudioEventKind::MusicVolume, .volume = musicVolume_});
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    collectEnded();
    unsigned id = ++lastEffectId;
    if (id == 0) {
        // Ids never wrap to 0 ("none"); after 2^32 - 1 effects in one run the counter goes on.
        id = ++lastEffectId;
    }
    gain = clampVolume(gain);
    // The entry keeps the effect's own gain, and the backend gets the product: gain 0.5 at effects
    // volume 0.4 plays at 0.2. setEffectsVolume() needs the unscaled value later.
    effects_[id] = EffectState{.id = id, .file = file, .loop = loop, .paused = false, .gain = gain};
    backend_->playEffect(id, resolve(file), loop, pitch, pan, gain * effectsVolume_);
    record({.kind = AudioEventKind::EffectPlay,
            .file = file,
            .id = id,
            .loop = loop,
            .pitch = pitch,
            .pan = pan,
            .gain = gain});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    collectEnded();
    auto found = effects_.find(id);
    if (found == effects_.end()) {
        return;
    }
    // Copied because erasing the entry destroys the name that the event still needs.
    const std::string file = found->second.file;
    effects_.erase(found);
    backend_->stopEffect(id);
    record({.kind = AudioEventKind::EffectStop, .file = file, .id = id});
}

void AudioEngine::stopAllEffects() {
    collectEnded();
    // The map is emptied in one move, and a single event stands for all the stopped effects, even
    // if there were none.
    auto stopping = std::exchange(effects_, {});
    for (const auto& entry : stopping) {
        backend_->stopEffect(entry.first);
    }
    record({.kind = AudioEventKind::EffectStopAll});
}

void AudioEngine::pauseAllEffects() {
    collectEnded();
    for (auto& [id, effect] : effects_) {
        // Skips effects already paused, so the backend gets one pause for each; effects started
        // afterwards play normally.
        if (!effect.paused) {
            effect.paused = true;
            backend_->pauseEffect(id);
        }
    }
    record({.kind = AudioEventKind::EffectPauseAll});
}

void AudioEngine::resumeAllEffects() {
    collectEnded();
    for (auto& [id, effect] : effects_) {
        if (effect.paused) {
            effect.paused = false;
            backend_->resumeEffect(id);
        }
    }
    record({.kind = AudioEventKind::EffectResumeAll});
}

void AudioEngine::setEffectsVolume(float volume) {
    collectEnded();
    effectsVolume_ = clampVolume(volume);
    for (const auto& [id, effect] : effects_) {
        // Worked out from the stored gain, not from the last volume, so going to 0 and back to 1
        // restores a gain of 0.5 exactly.
        backend_->setEffectVolume(id, effect.gain * effectsVolume_);
    }
    record({.kind = AudioEventKind::EffectsVolume, .volume = effectsVolume_});
}

bool AudioEngine::isEffectPlaying(unsigned id) {
    collectEnded();
    // A paused effect still counts as playing, since it keeps its entry.
    return effects_.contains(id);
}

std::vector<AudioEngine::EffectState> AudioEngine::playingEffects() {
    collectEnded();
    std::vector<EffectState> out;
    out.reserve(effects_.size());
    for (const auto& entry : effects_) {
        out.push_back(entry.second);
    }
    return out;
}

// Only queues the id; the effect stays listed until the engine thread next runs collectEnded().
void AudioEngine::effectEnded(unsigned id) {
    std::lock_guard lock(endedMutex_);
    ended_.push_back(id);
}

// Backends may report ends from their own thread, even from inside stopEffect; the bookkeeping
// is only touched here, on the engine thread.
void AudioEngine::collectEnded() {
    std::vector<unsigned> ended;
    {
        std::lock_guard lock(endedMutex_);
        // Swapping keeps the lock short. The loop below runs without it because record() may call
        // a listener, and the mutex cannot be locked twice by one thread.
        ended.swap(ended_);
    }
    for (unsigned id : ended) {
        auto found = effects_.find(id);
        // An effect that was stopped before its end was collected has no entry left, so it is not
        // logged a second time as ended.
        if (found != effects_.end()) {
            const std::string file = found->second.file;
            effects_.erase(found);
            record({.kind = AudioEventKind::EffectEnded, .file = file, .id = id});
        }
    }
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Null selects the silent backend, so backend_ can be used everywhere without a check.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

}  // namespace audio
