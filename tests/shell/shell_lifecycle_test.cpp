/*
 * Sends the app to the background and back under the four combinations of the music and effects
 * switches. Going away must pause the director and bring both volumes to 0, and coming back must
 * give each channel the volume its flag asks for. Each case builds its own driver, so no sound
 * events carry over.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_engine.h"
#include "state/globals.h"
#include "support/driver.h"

namespace {

TEST(ShellLifecycle, BackgroundSilencesAndForegroundRestoresOnlySwitchedOnChannels) {
    struct Case {
        int music;
        int effects;
    };
    for (const Case& c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        quilltest::Driver driver;
        driver.advance(1.1f);
        music = c.music;
        effects = c.effects;
        // Writing the flag directly does not go through the title's switch, so the music volume is
        // matched to it by hand.
        audio::AudioEngine::getInstance()->setBackgroundMusicVolume(static_cast<float>(c.music));
        auto* director = engine::Director::getInstance();

        driver.background();
        EXPECT_TRUE(director->isPaused());
        EXPECT_FLOAT_EQ(driver.musicVolume(), 0.0f);
        EXPECT_FLOAT_EQ(driver.effectsVolume(), 0.0f);
        const double pausedAt = director->getTotalTime();
        driver.advance(3.0f);
        EXPECT_DOUBLE_EQ(director->getTotalTime(), pausedAt) << "no time passes in the background";
        EXPECT_EQ(driver.layerClass(), "Mainscreen");

        driver.foreground();
        EXPECT_FALSE(director->isPaused());
        EXPECT_FLOAT_EQ(driver.musicVolume(), static_cast<float>(c.music));
        EXPECT_FLOAT_EQ(driver.effectsVolume(), static_cast<float>(c.effects));
        const auto sounds = driver.sounds();
        bool paused = false;
        bool resumed = false;
        for (const auto& event : sounds) {
            paused = paused || event.kind == "pauseAllEffects";
            resumed = resumed || event.kind == "resumeAllEffects";
            // Music is silenced through its volume and keeps its place, so a stop event would be
            // an error.
            EXPECT_NE(event.kind, "stopMusic");
        }
        EXPECT_TRUE(paused && resumed);
    }
}

}  // namespace
