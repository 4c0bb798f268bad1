/*
 * Runs the story of levels 1, 2, 5 and 6 and checks how it hands over to the first spoken line,
 * once with the skip button and once left alone. storyCases takes the voices and waits from the
 * game's own script data, so the tests follow changes to it. Both tests open a level with openAt,
 * which returns once a chosen narration has started, then step the clock and compare what was
 * played, whether input is on and whether the yes_open flag is down.
 */
#include "level_fixture.h"
#include "levels/conversation/bffpartynight.h"
#include "levels/conversation/chatting_view.h"
#include "levels/conversation/mobileconversation.h"
#include "levels/conversation/outside_theater_talk.h"
#include "levels/conversation/scripts.h"
#include "platform/audio/audio_engine.h"
#include "state/globals.h"

namespace leveltest {
namespace {

struct StoryCase {
    int level;
    StoryData story;
    std::string firstVoice;
    // ViewStep expected just after the first line starts, in the skip test.
    int stepAfterFirstLine;
};

std::vector<StoryCase> storyCases() {
    return {{1, pajamaPartyStory(), pajamaPartyLines().front().voice, WaitStep},
            {2, phoneChatStory(), phoneChatLines().front().voice, 2},
            {5, outsideTheaterStory(), outsideTheaterLines().front().voice, 2},
            {6, afterMovieStory(), afterMovieLines().front().voice, 1}};
}

class StoryCloseTest : public LevelTest {
  protected:
    // Clears the sounds first, so that played counts this opening alone, then runs up to 40 s
    // until the narration with this index has started. The result is null when the running layer
    // is not a LevelView.
    LevelView* openAt(const StoryCase& c, size_t narration) {
        driver_->clearSounds();
        driver_->openLevel(c.level);
        auto* level = dynamic_cast<LevelView*>(driver_->runningLayer());
        const std::string& file = c.story.introVocals[narration].file;
        driver_->runUntil([this, &file] { return played(file) == 1; }, 40.0f);
        return level;
    }
    // Input can be blocked in two places, the level's own touch listener and the dispatcher shared
    // by the whole game; both have to be on.
    bool inputOn(LevelView* level) const {
        return level->input.touchListener()->isEnabled() &&
               engine::Director::getInstance()->getEventDispatcher()->isEnabled();
    }
};

TEST_F(StoryCloseTest, SkipDuringAnyNarrationCutsItAndStartsTheFirstLineOneSecondLater) {
    for (const StoryCase& c : storyCases()) {
        // The level is opened afresh for each narration, because a skip ends the story.
        for (size_t n = 0; n < c.story.introVocals.size(); ++n) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " narration " + std::to_string(n));
            LevelView* level = openAt(c, n);
            ASSERT_NE(level, nullptr);
            driver_->advance(0.5f);
            tapNode(level->story.skipButton);
            // For level 2 this holds whatever the input state is; for the others input must be off
            // right after the tap.
            EXPECT_FALSE(inputOn(level) && c.level != 2) << "the touch listener goes off";
            // Stops three frames short of the full second, and the four frames further down end
            // one frame past it. The line must start inside that window.
            driver_->advance(1.0f - 3 * Frame);
            EXPECT_EQ(played(c.firstVoice), 0);
            EXPECT_TRUE(yes_open == false);
            driver_->advance(4 * Frame);
            EXPECT_EQ(played(c.firstVoice), 1);
            EXPECT_TRUE(inputOn(level)) << "input is back a second after the skip";
            EXPECT_EQ(level->ViewStep, c.stepAfterFirstLine);
            // Long enough for a narration or first line still scheduled after the skip to show
            // itself as an extra play.
            driver_->advance(30.0f);
            for (size_t later = n + 1; later < c.story.introVocals.size(); ++later) {
                EXPECT_EQ(played(c.story.introVocals[later].file), 0) << later;
            }
            EXPECT_EQ(played(c.firstVoice), 1);
        }
    }
}

TEST_F(StoryCloseTest, WithoutSkipNarrationRunsOnItsDelaysAndTheFirstLineFollowsTheClose) {
    for (const StoryCase& c : storyCases()) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelView* level = openAt(c, 0);
        std::vector<std::string> voices;
        float storyLength = 0.0f;
        for (const IntroVocal& vocal : c.story.introVocals) {
            voices.push_back(vocal.file);
            storyLength += vocal.wait;
        }
        voices.push_back(c.firstVoice);
        driver_->runUntil([this, &c] { return played(c.firstVoice) == 1; }, storyLength + 2.0f);
        EXPECT_FALSE(yes_open);
        EXPECT_TRUE(inputOn(level));

        std::vector<double> starts;
        for (const std::string& voice : voices) {
            for (const audio::AudioEvent& event : audio::AudioEngine::getInstance()->events()) {
                if (event.kind == audio::AudioEventKind::EffectPlay && event.file == voice) {
                    starts.push_back(event.time);
                }
            }
        }
        // Guards the starts[n + 1] lookups below, and also fails when a voice played twice. Starts
        // are gathered in script order, so a voice played too early gives a negative gap.
        ASSERT_EQ(starts.size(), voices.size());
        // With three narrations voices holds four entries, so n = 2 is the one index where n + 2
        // == 4 and the extra second is added.
        for (size_t n = 0; n < c.story.introVocals.size(); ++n) {
            // The last gap is the close delay plus the second before the first line.
            const float expected =
                c.story.introVocals[n].wait + (n + 2 == voices.size() ? 1.0f : 0.0f);
            EXPECT_NEAR(starts[n + 1] - starts[n], expected, 3 * Frame) << n;
        }
    }
}

}  // namespace
}  // namespace leveltest
