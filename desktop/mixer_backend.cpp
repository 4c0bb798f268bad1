/*
 * Plays music and effects through SDL2_mixer, or builds to a stub whose open gives nullptr. An
 * effect takes a cached chunk, a free channel and a pair of entries in ids_ and channels_, which
 * mutex_ guards because channelFinished runs on the mixer's thread; later calls find the channel
 * by id. Whichever of channelFinished and forget removes the pair reports the id to AudioEngine,
 * so the end is not reported twice. The mixer's callback carries no object, so activeBackend leads
 * it back to this one.
 */
#include "desktop/mixer_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_engine.h"

#ifdef QUILL_HAVE_SDL_MIXER
#include <SDL.h>
#include <SDL_mixer.h>
#endif

namespace desktop {

#ifdef QUILL_HAVE_SDL_MIXER

namespace {

// SDL_mixer reports finished channels through a plain function pointer.
MixerBackend* activeBackend = nullptr;

int mixVolume(float volume) {
    // A volume of 0 to 1 becomes the mixer's 0 to 128, so 0.5 gives 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// Owns the loaded chunks by path. They must be freed after their channels stop and while the audio
// device is still open, which is why the destructor of MixerBackend resets chunks_ by hand and
// does not leave it to member destruction.
struct MixerBackend::Chunks {
    std::map<std::string, Mix_Chunk*> byPath;
    ~Chunks() {
        for (auto& [path, chunk] : byPath) {
            if (chunk) Mix_FreeChunk(chunk);
        }
    }
    // Loaded once per file; a file that cannot be loaded stays silent.
    Mix_Chunk* get(const std::string& path) {
        auto found = byPath.find(path);
        if (found != byPath.end()) return found->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        // Null is stored as well, so a file that failed is not read again at each play.
        byPath[path] = chunk;
        return chunk;
    }
};

std::unique_ptr<MixerBackend> MixerBackend::open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no audio device (") + SDL_GetError() + ")";
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = std::string("no audio device (") + Mix_GetError() + ")";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    std::unique_ptr<MixerBackend> backend(new MixerBackend());
    backend->chunks_ = std::make_unique<Chunks>();
    activeBackend = backend.get();
    Mix_ChannelFinished(&MixerBackend::channelFinished);
    return backend;
}

MixerBackend::~MixerBackend() {
    // Unhooked first, so that halting the channels below does not call back into an object being
    // destroyed.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(static_cast<Mix_Music*>(music_));
    chunks_.reset();
    activeBackend = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::channelFinished(int channel) {
    // Runs on the mixer's thread.
    MixerBackend* backend = activeBackend;
    if (!backend) return;
    unsigned id = 0;
    {
        std::lock_guard<std::mutex> lock(backend->mutex_);
        auto found = backend->ids_.find(channel);
        if (found == backend->ids_.end()) return;
        id = found->second;
        backend->ids_.erase(found);
        backend->channels_.erase(id);
    }
    audio::AudioEngine::getInstance()->effectEnded(id);
}

int MixerBackend::channelOf(unsigned id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = channels_.find(id);
    return found == channels_.end() ? -1 : found->second;
}

void MixerBackend::playMusic(const std::string& path, bool loop) {
    // Frees the previous track first, so at most one is owned; if the new file fails to load,
    // there is silence.
    stopMusic();
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) return;
    music_ = music;
    // Music counts playings, so 1 means once; Mix_PlayChannel counts repeats, so there once is 0.
    Mix_PlayMusic(music, loop ? -1 : 1);
}

void MixerBackend::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(static_cast<Mix_Music*>(music_));
    music_ = nullptr;
}

void MixerBackend::pauseMusic() {
    Mix_PauseMusic();
}
void MixerBackend::resumeMusic() {
    Mix_ResumeMusic();
}
void MixerBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixVolume(volume));
}

void MixerBackend::playEffect(unsigned id, const std::string& path, bool loop, float, float pan,
                              float volume) {
    // Pitch is not supported by the mixer; the effect plays at its own pitch.
    Mix_Chunk* chunk = chunks_->get(path);
    if (!chunk) return;
    // No lock is held across mixer calls: the mixer calls channelFinished with its own lock held.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;
    Mix_Volume(channel, mixVolume(volume));
    const float side = std::clamp(pan, -1.0f, 1.0f);
    // Panning lowers the far side and leaves the near one full: pan 0 gives 255 and 255, pan 0.5
    // gives 128 left and 255 right, pan -1 gives 255 and 0.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - side)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + side)));
    Mix_SetPanning(channel, left, right);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ids_[channel] = id;
        channels_[id] = channel;
    }
    // A very short sound may have finished before it was recorded; only this thread starts
    // sounds, so a silent channel here means this id's sound is over.
    if (Mix_Playing(channel) == 0) forget(channel, id);
}

void MixerBackend::forget(int channel, unsigned id) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = ids_.find(channel);
        // channelFinished may have removed the pair already; the id test also spares an entry that
        // names another effect on this channel.
        if (found == ids_.end() || found->second != id) return;
        ids_.erase(found);
        channels_.erase(id);
    }
    audio::AudioEngine::getInstance()->effectEnded(id);
}

void MixerBackend::stopEffect(unsigned id) {
    // channelOf lets go of mutex_ before the halt, because Mix_HaltChannel calls channelFinished
    // on this same thread and that locks mutex_ again.
    const int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void MixerBackend::pauseEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void MixerBackend::resumeEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

void MixerBackend::setEffectVolume(unsigned id, float volume) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

#else

// Defined though empty: unique_ptr needs a complete type to delete chunks_ in the destructor.
struct MixerBackend::Chunks {};

std::unique_ptr<MixerBackend> MixerBackend::open(std::string& why) {
    why = "built without SDL2_mixer";
    return nullptr;
}

// The constructor is private and open returns nullptr in this build, so no object exists to run
// the members below; they let the class link.
MixerBackend::~MixerBackend() = default;
void MixerBackend::playMusic(const std::string&, bool) {}
void MixerBackend::stopMusic() {}
void MixerBackend::pauseMusic() {}
void MixerBackend::resumeMusic() {}
void MixerBackend::setMusicVolume(float) {}
void MixerBackend::playEffect(unsigned, const std::string&, bool, float, float, float) {}
void MixerBackend::stopEffect(unsigned) {}
void MixerBackend::pauseEffect(unsigned) {}
void MixerBackend::resumeEffect(unsigned) {}
void MixerBackend::setEffectVolume(unsigned, float) {}
int MixerBackend::channelOf(unsigned) {
    return -1;
}
void MixerBackend::forget(int, unsigned) {}
void MixerBackend::channelFinished(int) {}

#endif

}  // namespace desktop
