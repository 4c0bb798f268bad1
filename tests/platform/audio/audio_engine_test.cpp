/*
 * Checks the audio engine from both sides: the requests it passes to its backend and the events it
 * logs for the game. Most tests use a fixture whose ScriptBackend turns each request into a text
 * line, so a whole exchange can be compared as one list, order included. Tests that care about a
 * later part clear the lines first. The last test goes without the fixture and uses real files to
 * check how bad sounds are reported.
 */
#include "platform/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/asset_report.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/log.h"

namespace {

using audio::AudioEngine;
using audio::AudioEventKind;

// Writes down what the engine asks of its backend, one line per request.
class ScriptBackend final : public audio::AudioBackend {
  public:
    // Keeps a reference to the fixture's list, so the engine that owns this backend has to be
    // destroyed before the fixture goes; TearDown sees to that.
    explicit ScriptBackend(std::vector<std::string>& lines) : lines_(lines) {}

    void playMusic(const std::string& path, bool loop) override {
        lines_.push_back("music play " + path + (loop ? " loop" : ""));
    }
    void stopMusic() override { lines_.push_back("music stop"); }
    void pauseMusic() override { lines_.push_back("music pause"); }
    void resumeMusic() override { lines_.push_back("music resume"); }
    // std::to_string writes six decimals, hence 0.500000 in the expected lines.
    void setMusicVolume(float volume) override {
        lines_.push_back("music volume " + std::to_string(volume));
    }
    // Pitch and pan are left unnamed and out of the line; the event log test checks those two.
    void playEffect(unsigned id, const std::string& path, bool loop, float, float,
                    float volume) override {
        lines_.push_back("play " + std::to_string(id) + " " + path + (loop ? " loop" : "") +
                         " at " + std::to_string(volume));
    }
    void stopEffect(unsigned id) override {
        lines_.push_back("stop " + std::to_string(id));
        // A real backend may report the end from inside the stop; that must not deadlock.
        AudioEngine::getInstance()->effectEnded(id);
    }
    void pauseEffect(unsigned id) override { lines_.push_back("pause " + std::to_string(id)); }
    void resumeEffect(unsigned id) override { lines_.push_back("resume " + std::to_string(id)); }
    void setEffectVolume(unsigned id, float volume) override {
        lines_.push_back("volume " + std::to_string(id) + " " + std::to_string(volume));
    }

  private:
    std::vector<std::string>& lines_;
};

class AudioEngineTest : public ::testing::Test {
  protected:
    // The engine is a singleton, so the old one is dropped first to keep volumes, playing effects
    // and events of earlier tests out of this one.
    void SetUp() override {
        AudioEngine::destroyInstance();
        engine()->setBackend(std::make_unique<ScriptBackend>(lines));
        // The backend is handed the game's names as they are.
        engine()->setPathResolver([](const std::string& file) { return file; });
    }
    void TearDown() override { AudioEngine::destroyInstance(); }

    // Asks for the instance on each call, since a test may destroy it midway and a stored pointer
    // would then dangle.
    AudioEngine* engine() { return AudioEngine::getInstance(); }
    std::string id(unsigned value) { return std::to_string(value); }

    std::vector<std::string> lines;
};

TEST_F(AudioEngineTest, EffectIdsAreNonZeroAndNeverRepeatEvenAcrossAReset) {
    std::set<unsigned> seen;
    for (int i = 0; i < 1000; ++i) {
        const unsigned effect = engine()->playEffect("Tap Button.mp3");
        EXPECT_NE(effect, 0u);
        EXPECT_TRUE(seen.insert(effect).second) << effect;
        // Stopping every third effect shows that an id is not handed out again after its effect is
        // gone, nor while others still play.
        if (i % 3 == 0) {
            engine()->stopEffect(effect);
        }
        // The effects that follow belong to a new engine, yet seen still holds the 501 earlier
        // ids, so numbering must not start over with the instance.
        if (i == 500) {
            AudioEngine::destroyInstance();
        }
    }
}

TEST_F(AudioEngineTest, StoppingZeroOrAnEffectThatHasEndedDoesNothing) {
    const unsigned stopped = engine()->playEffect("a.mp3");
    const unsigned endedAlone = engine()->playEffect("b.mp3");
    const unsigned stoppedByAll = engine()->playEffect("c.mp3");
    engine()->stopEffect(stopped);
    engine()->effectEnded(endedAlone);
    engine()->stopAllEffects();
    const unsigned live = engine()->playEffect("d.mp3");
    lines.clear();
    const size_t eventsBefore = engine()->events().size();

    // Covers zero, the three ways an effect can be over (stopped by id, ended by itself, stopped
    // with all) and an id above the latest one. None may reach the backend, add an event or touch
    // the live effect.
    for (unsigned dead : {0u, stopped, endedAlone, stoppedByAll, live + 1000}) {
        engine()->stopEffect(dead);
    }
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(engine()->events().size(), eventsBefore);
    EXPECT_TRUE(engine()->isEffectPlaying(live));
    engine()->stopEffect(live);
    // The backend reports the end from inside this stop, and still just one stop request may come
    // out.
    EXPECT_EQ(lines, (std::vector<std::string>{"stop " + id(live)}));
    EXPECT_FALSE(engine()->isEffectPlaying(live));
}

TEST_F(AudioEngineTest, TheEffectsVolumeReachesPlayingEffectsAndLaterOnes) {
    const unsigned voice = engine()->playEffect("voice.mp3", false, 1.0f, 0.0f, 1.0f);
    const unsigned quiet = engine()->playEffect("loop.mp3", true, 1.0f, 0.0f, 0.5f);
    lines.clear();
    // The backend gets gain times effects volume. The gain has to be kept apart from the product:
    // the loop goes from 0.5 to 0 and must come back as 0.5 once the volume is 1 again.
    engine()->setEffectsVolume(0.0f);
    const unsigned muted = engine()->playEffect("later.mp3");
    engine()->setEffectsVolume(2.0f);  // clamped
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "volume " + id(voice) + " 0.000000",
                         "volume " + id(quiet) + " 0.000000",
                         "play " + id(muted) + " later.mp3 at 0.000000",
                         "volume " + id(voice) + " 1.000000",
                         "volume " + id(quiet) + " 0.500000",
                         "volume " + id(muted) + " 1.000000",
                     }));
    EXPECT_EQ(engine()->getEffectsVolume(), 1.0f);
}

TEST_F(AudioEngineTest, PauseAndResumeAllTouchOnlyEffectsStillPlaying) {
    const unsigned a = engine()->playEffect("a.mp3", true);
    const unsigned b = engine()->playEffect("b.mp3");
    engine()->effectEnded(b);
    lines.clear();
    engine()->pauseAllEffects();
    // The second call must add no line, as the effect is already paused. The ended one gets no
    // pause at all.
    engine()->pauseAllEffects();
    // Started after the pause, so it plays at once and the resume below has nothing to send for
    // it.
    const unsigned c = engine()->playEffect("c.mp3");
    engine()->resumeAllEffects();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"pause " + id(a), "play " + id(c) + " c.mp3 at 1.000000",
                                        "resume " + id(a)}));
}

TEST_F(AudioEngineTest, MusicRestartsAndReplacesItsTrackAndKeepsItsVolume) {
    engine()->setPathResolver([](const std::string& file) { return "/assets/" + file; });
    engine()->playBackgroundMusic("main screen.mp3", true);
    // Asking for the track that is already playing is no no-op: it is stopped and started from the
    // beginning.
    engine()->playBackgroundMusic("main screen.mp3", true);
    engine()->setBackgroundMusicVolume(0.0f);
    engine()->pauseBackgroundMusic();
    EXPECT_FALSE(engine()->isBackgroundMusicPlaying());
    engine()->resumeBackgroundMusic();
    // The volume set earlier is not sent again for the new track, so a backend has to hold on to
    // it across tracks.
    engine()->playBackgroundMusic("level screen.mp3", false);
    EXPECT_TRUE(engine()->isBackgroundMusicPlaying());
    // The engine answers with the game's name for the track, while the backend was given the
    // resolved path.
    EXPECT_EQ(engine()->getBackgroundMusic(), "level screen.mp3");
    engine()->stopBackgroundMusic();
    // Nothing plays any more, so this second stop sends no request.
    engine()->stopBackgroundMusic();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "music play /assets/main screen.mp3 loop",
                         "music stop",
                         "music play /assets/main screen.mp3 loop",
                         "music volume 0.000000",
                         "music pause",
                         "music resume",
                         "music stop",
                         "music play /assets/level screen.mp3",
                         "music stop",
                     }));
    EXPECT_EQ(engine()->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FALSE(engine()->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, TheEventLogKeepsGameNamesIdsFlagsAndClockTimes) {
    double now = 1.5;
    // The clock reads now by reference, so assigning to it moves the engine's time without any
    // waiting.
    engine()->setClock([&now] { return now; });
    engine()->setPathResolver([](const std::string& file) { return "/assets/" + file; });
    std::vector<AudioEventKind> heard;
    engine()->setListener(
        [&heard](const audio::AudioEvent& event) { heard.push_back(event.kind); });
    const unsigned loop = engine()->playEffect("bike sfx.mp3", true, 1.2f, -0.5f, 0.8f);
    now = 2.0;
    engine()->stopEffect(loop);

    const auto& log = engine()->events();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, AudioEventKind::EffectPlay);
    EXPECT_EQ(log[0].file, "bike sfx.mp3");
    EXPECT_EQ(log[0].id, loop);
    EXPECT_TRUE(log[0].loop);
    EXPECT_FLOAT_EQ(log[0].pitch, 1.2f);
    EXPECT_FLOAT_EQ(log[0].pan, -0.5f);
    EXPECT_FLOAT_EQ(log[0].gain, 0.8f);
    EXPECT_EQ(log[0].time, 1.5);
    EXPECT_EQ(log[1].kind, AudioEventKind::EffectStop);
    // The stop carries the id of its start, which is how the two events can be paired.
    EXPECT_EQ(log[1].id, loop);
    EXPECT_EQ(log[1].time, 2.0);
    EXPECT_EQ(heard, (std::vector<AudioEventKind>{AudioEventKind::EffectPlay,
                                                  AudioEventKind::EffectStop}));
}

// Hours of play make far more events than this; the log keeps the latest and stays bounded,
// while the listener (the runner's trace) still hears every one.
TEST_F(AudioEngineTest, TheEventLogKeepsTheLatestEventsWithinItsBound) {
    size_t heard = 0;
    engine()->setListener([&heard](const audio::AudioEvent&) { ++heard; });
    // Goes well past the upper bound of twice kKeptEvents, so old events must have been dropped on
    // the way. If kKeptEvents were 100, 503 plays would have to leave between 100 and 200 events.
    const size_t plays = AudioEngine::kKeptEvents * 5 + 3;
    unsigned last = 0;
    for (size_t i = 0; i < plays; ++i) last = engine()->playEffect("tick.mp3");
    const auto& log = engine()->events();
    EXPECT_GE(log.size(), AudioEngine::kKeptEvents);
    EXPECT_LE(log.size(), 2 * AudioEngine::kKeptEvents);
    EXPECT_EQ(log.back().id, last);
    // Each play takes the next id, so neighbouring ids at the end show that the newest events are
    // kept, in order and without a gap.
    EXPECT_EQ(log[log.size() - 2].id + 1, last);
    EXPECT_EQ(heard, plays);
}

TEST_F(AudioEngineTest, EndsReportedFromAnotherThreadAreTakenInOnTheEngineThread) {
    std::vector<unsigned> ids;
    for (int i = 0; i < 100; ++i) {
        ids.push_back(engine()->playEffect("v.mp3"));
    }
    std::thread reporter([&] {
        for (unsigned effect : ids) {
            AudioEngine::getInstance()->effectEnded(effect);
        }
    });
    // Joining first makes sure all 100 ends have been reported before playingEffects is asked on
    // this thread.
    reporter.join();
    EXPECT_TRUE(engine()->playingEffects().empty());
    lines.clear();
    // Effects whose ends were taken in count as gone, so there is nothing left to stop.
    engine()->stopAllEffects();
    EXPECT_TRUE(lines.empty());
}

// Whatever the backend (the null one here), a sound that is not there or is no sound is reported
// once, in the engine's words, found through the engine's file lookup; the game's request
// stands and stays in the log.
TEST(AudioEngineFiles, AMissingOrUndecodableSoundIsReportedOnceAndItsRequestStands) {
    engine::resetEngine();
    engine::setLogEcho(false);
    AudioEngine::destroyInstance();
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("audio_files_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::FileUtils::getInstance()->setSearchPaths({folder.string()});
    // Only the opening mark is that of an Ogg file and the rest is zeros. No report is expected
    // for it, so the check does not go as far as decoding.
    std::ofstream(folder / "tap.ogg", std::ios::binary) << "OggS" << std::string(60, '\0');
    std::ofstream(folder / "voice.mp3", std::ios::binary) << "a text file";
    auto* audio = AudioEngine::getInstance();
    // The second round repeats the same three requests: the events add up to 2 x 3 = 6, while the
    // reports stay at two.
    for (int round = 0; round < 2; ++round) {
        audio->playBackgroundMusic("theme.mp3", true);
        EXPECT_NE(audio->playEffect("voice.mp3"), 0u);
        audio->playEffect("tap.ogg");
    }
    std::vector<std::string> reports;
    // describe is found through the namespace of its argument, so it needs no prefix.
    for (const auto& report : engine::getAssetReports()) reports.push_back(describe(report));
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "missing theme.mp3",
                           "malformed voice.mp3 (not a WAV, MP3, Ogg or FLAC sound)",
                       }));
    EXPECT_EQ(engine::getLogLines(), reports);
    EXPECT_EQ(audio->events().size(), 6u);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    AudioEngine::destroyInstance();
    engine::resetEngine();
    // Echo is a setting outside this test, so it is switched back on for those that follow.
    engine::setLogEcho(true);
    std::filesystem::remove_all(folder);
}

}  // namespace
