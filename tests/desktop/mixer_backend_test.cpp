#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "desktop/mixer_backend.h"
#include "desktop_test_support.h"
#include "platform/audio/audio_engine.h"

namespace {

using desktop_test::TempFolder;

void writeLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Two seconds of silence as a 16-bit mono WAV: long enough never to end during the test.
std::string writeSilence(const TempFolder& folder, const std::string& name) {
    const std::uint32_t rate = 22050;
    const std::uint32_t dataBytes = rate * 2 * 2;
    std::ofstream out(folder.file(name), std::ios::binary);
    out << "RIFF";
    writeLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    writeLittleEndian(out, 16, 4);
    writeLittleEndian(out, 1, 2);  // PCM
    writeLittleEndian(out, 1, 2);  // mono
    writeLittleEndian(out, rate, 4);
    writeLittleEndian(out, rate * 2, 4);
    writeLittleEndian(out, 2, 2);
    writeLittleEndian(out, 16, 2);
    out << "data";
    writeLittleEndian(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < dataBytes; ++i) out.put(0);
    return folder.file(name);
}

class MixerBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL's dummy driver mixes without a sound card, so the real backend can be exercised.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        auto backend = desktop::MixerBackend::open(why);
        if (!backend)
            GTEST_SKIP() << "SDL2_mixer could not open even the dummy audio driver: " << why;
        audio::AudioEngine::destroyInstance();
        audio::AudioEngine::getInstance()->setBackend(std::move(backend));
    }
    void TearDown() override {
        audio::AudioEngine::destroyInstance();
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(MixerBackendTest, AStaleIdNeverStopsTheEffectThatReusedItsChannel) {
    TempFolder folder("quill-mixer");
    const std::string file = writeSilence(folder, "hum.wav");
    auto* engine = audio::AudioEngine::getInstance();
    const unsigned first = engine->playEffect(file);
    ASSERT_NE(first, 0u);
    engine->stopEffect(first);
    EXPECT_FALSE(engine->isEffectPlaying(first));

    const unsigned second = engine->playEffect(file);  // most likely on the freed channel
    ASSERT_TRUE(engine->isEffectPlaying(second));
    engine->backend().stopEffect(first);
    engine->backend().pauseEffect(first);
    EXPECT_TRUE(engine->isEffectPlaying(second));

    engine->backend().stopEffect(second);
    EXPECT_FALSE(engine->isEffectPlaying(second));  // the mixer reported the end itself
}

TEST_F(MixerBackendTest, MissingFilesStaySilentAndMusicCanBeReplacedAndStopped) {
    TempFolder folder("quill-mixer-music");
    const std::string file = writeSilence(folder, "theme.wav");
    auto& backend = audio::AudioEngine::getInstance()->backend();
    backend.playEffect(7, folder.file("absent.wav"), false, 1, 0, 1);
    backend.stopEffect(7);
    backend.playMusic(folder.file("absent.mp3"), true);
    backend.playMusic(file, true);
    backend.playMusic(file, false);
    backend.setMusicVolume(0.5f);
    backend.stopMusic();  // reaching here without a crash (or a sanitizer report) is the test
}

}  // namespace
