#include "level_fixture.h"
#include "levels/conversation/mobileconversation.h"
#include "levels/conversation/scripts.h"
#include "screenkit/helpers.h"
#include "state/globals.h"

namespace leveltest {
namespace {

class PhoneChatTest : public LevelTest {
  protected:
    Mobileconversation* openAfterSkip() {
        level = open<Mobileconversation>(2);
        levelscript::skipStory(*driver_, level);
        return level;
    }
    // Runs a line without a tap on Next, so lines can be taken out of sequence and the second of
    // dead input after a tap does not get in the way.
    void playLine(int step) {
        level->ViewStep = step;
        levelscript::dialogueOf(level).stepByStep();
    }
    // Track 1 carries both talk and idle. An empty track gives an empty string, so a comparison
    // fails instead of reading through null.
    std::string talk() const {
        skeleton::TrackEntry* entry = level->chat->getCurrent(1);
        return entry == nullptr ? "" : entry->getAnimationName();
    }
    // This is the director's own dispatcher, shared by all listeners, so switching it off silences
    // more than this level.
    bool dispatcherOn() const {
        return engine::Director::getInstance()->getEventDispatcher()->isEnabled();
    }

    Mobileconversation* level = nullptr;
};

TEST_F(PhoneChatTest, NextMidLineKeepsTheHalfTypedTextAndSilencesAllInputForASecond) {
    const auto lines = phoneChatLines();
    openAfterSkip();
    driver_->advance(0.3f);
    const std::string cut = levelscript::dialogueOf(level).bubbles[0].label->getString();
    ASSERT_LT(cut.size(), lines[0].text.size());
    tapNode(level->nextButton);
    EXPECT_EQ(played("Other button.mp3"), 1);
    EXPECT_EQ(played(lines[1].voice), 1);
    EXPECT_FALSE(dispatcherOn()) << "the settings panel goes deaf too";
    EXPECT_FALSE(levelscript::dialogueOf(level).bubbles[0].bubble->isVisible());
    EXPECT_TRUE(levelscript::dialogueOf(level).bubbles[1].bubble->isVisible());
    driver_->advance(0.5f);
    EXPECT_EQ(levelscript::dialogueOf(level).bubbles[0].label->getString(), cut);
    tapNode(level->nextButton);
    EXPECT_EQ(played(lines[2].voice), 0);
    driver_->advance(0.5f + 2 * Frame);
    EXPECT_TRUE(dispatcherOn());
    tapNode(level->nextButton);
    EXPECT_EQ(played(lines[2].voice), 1) << "a tap in the dead second leaves no stuck finger";
}

TEST_F(PhoneChatTest, ATypedLineEndsTheTalkBeforeItsLipSyncTime) {
    openAfterSkip();  // "Hey, How are you?": typed in 0.9 s, lips for 2 s
    EXPECT_EQ(talk(), "Chat_Girl");
    // Just past the typing time and far from the 2 s of lip-sync, so the change to Idle can only
    // come from the text being complete.
    driver_->advance(0.9f + 3 * Frame);
    EXPECT_EQ(talk(), "Idle");
    ASSERT_TRUE(level->chat->getCurrent(1)->hasNext());
    EXPECT_EQ(level->chat->getCurrent(1)->getNext()->getAnimationName(), "Idle_EB");
    EXPECT_TRUE(level->chat->getCurrent(1)->getNext()->getLoop());
}

TEST_F(PhoneChatTest, FromLineNineTheGirlsLabelSitsFifteenUnitsLeft) {
    openAfterSkip();
    engine::Label* girl = levelscript::dialogueOf(level).bubbles[0].label;
    const float x = girl->getPositionX();
    playLine(9);
    EXPECT_FLOAT_EQ(girl->getPositionX(), x - 15.0f);
    // Later lines must leave the label alone: a shift repeated on each of these two would end at x
    // - 45.
    playLine(11);
    playLine(15);
    EXPECT_FLOAT_EQ(girl->getPositionX(), x - 15.0f);
}

TEST_F(PhoneChatTest, TheLastLinePlaysWithoutANextButton) {
    openAfterSkip();
    playLine(18);
    EXPECT_FALSE(level->nextButton->isVisible());
    EXPECT_EQ(level->ViewStep, WaitStep);
    const int taps = played("Other button.mp3");
    tapIn(level, {710.0f, 785.57f});
    EXPECT_EQ(played("Other button.mp3"), taps);
}

TEST_F(PhoneChatTest, SkipBringsTouchBackAfterASecondAndTheKeyboardAfterThree) {
    level = open<Mobileconversation>(2);
    driver_->frames(1);
    tapNode(level->story.skipButton);
    // The keyboard listener does not exist before the three seconds are over, so it is null at 2.9
    // s and has to be present and enabled at 3.1 s.
    driver_->advance(2.9f);
    EXPECT_EQ(level->input.keyboardListener(), nullptr);
    driver_->advance(0.2f);
    ASSERT_NE(level->input.keyboardListener(), nullptr);
    EXPECT_TRUE(level->input.keyboardListener()->isEnabled());
}

// The skip leaves the idle refill running: the chat keeps moving between lines.
TEST_F(PhoneChatTest, TheIdleRefillKeepsTheChatBusyAfterASkip) {
    openAfterSkip();
    driver_->advance(2.0f);
    // Empties the tracks by hand, so whatever plays a frame later was put there by the refill.
    level->chat->clearTracks();
    driver_->frames(1);
    ASSERT_NE(level->chat->getCurrent(1), nullptr);
    EXPECT_EQ(level->chat->getCurrent(1)->getAnimationName(), "Idle");
    EXPECT_TRUE(level->chat->getCurrent(1)->hasNext());
}

TEST_F(PhoneChatTest, GestureVoicesPlayOnlyWhereTheirFileExists) {
    openAfterSkip();
    driver_->advance(6.0f);
    for (const std::string& file : driver_->effectsPlayed()) {
        // `rfind` with position 0 matches only at the start of the name, which makes this a prefix
        // test.
        EXPECT_EQ(file.rfind("bath View_", 0), std::string::npos) << file;
    }
    // The file appears while the level is running and is heard within 3 s, so its existence is
    // checked when a voice is due and not once at opening. The other gesture still has no file and
    // stays silent.
    fixtures_->file("bath View__Idle.mp3", "voice");
    driver_->advance(3.0f);
    EXPECT_GE(played("bath View__Idle.mp3"), 1);
    EXPECT_EQ(played("bath View__Idle_EB.mp3"), 0);
}

}  // namespace
}  // namespace leveltest
