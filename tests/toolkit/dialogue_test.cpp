/*
 * Tests the dialogue of a level: typing out a line, playing its voice and lip animation, and
 * moving on when the next button is tapped. Each test sets the level's options, opens it on its
 * first line, then steps time and checks bubbles, sounds, ViewStep and input switches. Timing
 * checks come in pairs just before and just after the expected moment, with a few frames of slack.
 */
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

class DialogueTest : public ToolkitTest {
  protected:
    // Options are set before the level opens, so a test that changes the profile or lip sync must
    // do so before calling this. The list must not be empty, because ViewStep is taken from its
    // first line.
    TestLevel* openDialogue(std::vector<DialogueLine> lines) {
        testLevelOptions().withStory = false;
        testLevelOptions().lines = std::move(lines);
        TestLevel* level = openTestLevel();
        level->ViewStep = level->dialogue.lines.front().step;
        level->dialogue.stepByStep();
        return level;
    }
    static std::string text(TestLevel* level, int speaker) {
        // Speakers are numbered from 1 and bubbles from 0.
        return level->dialogue.bubbles[static_cast<size_t>(speaker) - 1].label->getString();
    }
    static bool pulsing(TestLevel* level) {
        return level->dialogue.nextButton->getActionByTag(PulseActionTag) != nullptr;
    }
    void tapNext(TestLevel* level) { tapInLayer(level, level->dialogue.nextButton->getPosition()); }
};

// The first number is the line's own step and the last is the step that follows it: Greeting leads
// to 2, which is Answer, and Answer leads to 4, which is Last.
const DialogueLine Greeting{1,    1, "Hey, How are you?", "Hey, How are you_.mp3", "Chat_Girl",
                            2.0f, 2};
const DialogueLine Answer{
    2, 2, "Oh Hi. I'm Fine. And you?", "Oh Hi. I'm Fine. And you_.mp3", "Chat_boy", 3.0f, 4};
const DialogueLine Last{4, 1, "Bye.", "Bye.mp3", "Chat_Girl", 1.0f, EndOfDialogue};

TEST_F(DialogueTest, TypewriterShowsALineWholeAfterLTimesAStepAndPulsesOneStepLater) {
    TestLevel* level = openDialogue({Greeting, Answer});
    EXPECT_TRUE(level->dialogue.nextButton->isVisible());
    EXPECT_TRUE(level->dialogue.bubbles[0].bubble->isVisible());
    EXPECT_FALSE(level->dialogue.bubbles[1].bubble->isVisible());
    EXPECT_EQ(played("Hey, How are you_.mp3"), 1);
    EXPECT_EQ(level->ViewStep, 2);

    // The line has 17 characters at 0.05 s each, so it is whole at 0.85 s. Two frames earlier the
    // question mark is still missing, and the pulse waits for one more step, at 0.90 s.
    driver_->advance(0.85f - 2 * Frame);
    EXPECT_EQ(text(level, 1), "Hey, How are you");
    driver_->advance(3 * Frame);
    EXPECT_EQ(text(level, 1), "Hey, How are you?");
    EXPECT_FALSE(pulsing(level));
    driver_->advance(0.05f);
    EXPECT_TRUE(pulsing(level));
    EXPECT_EQ(level->dialogue.characterCount, 0);
}

TEST_F(DialogueTest, EmptyLineCompletesAfterOneStep) {
    TestLevel* level = openDialogue({{1, 1, "", "silence.mp3", "Chat_Girl", 0.5f, 2}});
    EXPECT_FALSE(pulsing(level));
    // With no characters to type, the first step already completes the line.
    driver_->advance(0.05f + 2 * Frame);
    EXPECT_TRUE(pulsing(level));
    EXPECT_EQ(text(level, 1), "");
}

TEST_F(DialogueTest, NextWhileTypingCutsTheLineAndTheVoiceAndIgnoresAQuickSecondTap) {
    TestLevel* level = openDialogue({Greeting, Answer, {4, 1, "Third.", "Third.mp3", "", 1, 5}});
    driver_->advance(0.3f);
    const std::string cut = text(level, 1);
    ASSERT_LT(cut.size(), Greeting.text.size());
    const int stops = stopAllCount();
    tapNext(level);
    EXPECT_EQ(stopAllCount(), stops + 1);
    EXPECT_EQ(played("Tap Button.mp3"), 1);
    EXPECT_EQ(played(Answer.voice), 1);
    EXPECT_FALSE(level->dialogue.bubbles[0].bubble->isVisible());
    EXPECT_TRUE(level->dialogue.bubbles[1].bubble->isVisible());
    driver_->advance(0.05f + Frame);
    // One typing step has passed since the tap: the first bubble's text has not grown, so its
    // typing really stopped, while the second has its first letter.
    EXPECT_EQ(text(level, 1), cut);
    EXPECT_EQ(text(level, 2), "O");

    // This tap falls in the input pause begun by the first one and is ignored. After another 0.5 s
    // the same tap gets through.
    tapNext(level);
    EXPECT_EQ(played("Third.mp3"), 0);
    driver_->advance(0.5f);
    tapNext(level);
    EXPECT_EQ(played("Third.mp3"), 1);
}

TEST_F(DialogueTest, NextButtonFollowsTheRuleOfTheLevelsProfile) {
    const NextButtonRule rules[] = {{"Tap Button.mp3", InputSwitch::TouchListener, 0.5f},
                                    {"Other button.mp3", InputSwitch::EventDispatcher, 1.0f},
                                    {"Tap Button.mp3", InputSwitch::TouchListener, 1.0f}};
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const NextButtonRule& rule : rules) {
        SCOPED_TRACE(rule.tapSound + " " + std::to_string(rule.inputOnAfter));
        const bool dispatcherOff = rule.inputOff == InputSwitch::EventDispatcher;
        testLevelOptions().profile.next = rule;
        TestLevel* level = openDialogue({Greeting, Answer});
        // The sound log carries over between rules and two of them share a sound, so the count is
        // compared with its earlier value.
        const int before = played(rule.tapSound);
        tapNext(level);
        EXPECT_EQ(played(rule.tapSound), before + 1);
        // Exactly one of the two switches is off after the tap: the dispatcher or the level's
        // touch listener, as the rule says.
        EXPECT_EQ(dispatcher->isEnabled(), !dispatcherOff);
        EXPECT_EQ(level->input.touchListener()->isEnabled(), dispatcherOff);
        // Input must still be off two frames before the rule's delay and fully on one frame after
        // it.
        driver_->advance(rule.inputOnAfter - 2 * Frame);
        EXPECT_FALSE(dispatcher->isEnabled() && level->input.touchListener()->isEnabled());
        driver_->advance(3 * Frame);
        EXPECT_TRUE(dispatcher->isEnabled() && level->input.touchListener()->isEnabled());
    }
}

TEST_F(DialogueTest, StepWithoutALineOnlyShowsTheNextButton) {
    TestLevel* level = openDialogue({Greeting});
    level->dialogue.nextButton->setVisible(false);
    // No line has step 5, so there is nothing to play and the step must stay unchanged.
    level->ViewStep = 5;
    level->dialogue.stepByStep();
    EXPECT_TRUE(level->dialogue.nextButton->isVisible());
    EXPECT_EQ(level->ViewStep, 5);
}

TEST_F(DialogueTest, TapAtWaitStepRunsTheLevelsOwnStepInsteadOfALine) {
    int opened = 0;
    testLevelOptions().onWaitStepTap = [&opened] { ++opened; };
    // The line leads straight to WaitStep, so the next tap calls the level's callback. That tap
    // hides the button and bubble but leaves the touch listener on.
    TestLevel* level = openDialogue({{0, 1, "Welcome.", "Welcome.mp3", "Chat_Girl", 1, WaitStep}});
    EXPECT_EQ(level->ViewStep, WaitStep);
    tapNext(level);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(level->dialogue.nextButton->isVisible());
    EXPECT_FALSE(level->dialogue.bubbles[0].bubble->isVisible());
    EXPECT_EQ(played("Tap Button.mp3"), 1);
    EXPECT_TRUE(level->input.touchListener()->isEnabled());
    EXPECT_EQ(level->ViewStep, WaitStep);
}

TEST_F(DialogueTest, LastLineParksTheNextButtonAndRunsTheLevelEnd) {
    // An unusual z makes it clear that the popup takes its order from the profile.
    testLevelOptions().profile.wellDonePopupZ = 10000;
    TestLevel* level = openDialogue({Last});
    EXPECT_EQ(level->dialogue.nextButton->getPosition(), ParkedPosition);
    EXPECT_EQ(level->ViewStep, WaitStep);
    // The particle sound is due 4.1 s after the last line starts: not yet two frames before,
    // played two frames after. The popup is absent then and must exist 1.9 s later.
    driver_->advance(4.0f + 0.1f - 2 * Frame);
    EXPECT_EQ(played("PARTICLE.mp3"), 0);
    driver_->advance(4 * Frame);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    EXPECT_EQ(level->getChildByTag(ExitPopupTag), nullptr);
    driver_->advance(1.9f);
    engine::Node* popup = level->getChildByTag(ExitPopupTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 10000);
    EXPECT_TRUE(IsWellDonePopup);
}

TEST_F(DialogueTest, RepeatedLipsPlayUntilTheLinesTimeThenTheTracksClear) {
    TestLevel* level = openDialogue({Answer});
    skeleton::TrackEntry* lips = level->chat->getCurrent(1);
    ASSERT_NE(lips, nullptr);
    EXPECT_EQ(lips->getAnimationName(), "Chat_boy");
    // The lips repeat through queued entries here, not a loop. The line lasts 3 s, so the track is
    // busy at 2.9 s and empty at 3.1 s.
    EXPECT_TRUE(lips->hasNext());
    driver_->advance(2.9f);
    ASSERT_NE(level->chat->getCurrent(1), nullptr);
    EXPECT_EQ(level->chat->getCurrent(1)->getAnimationName(), "Chat_boy");
    driver_->advance(0.2f);
    EXPECT_EQ(level->chat->getCurrent(1), nullptr);
}

TEST_F(DialogueTest, LoopedLipsGetIdleQueuedBehindThemAfterTheLinesTime) {
    testLevelOptions().lipSync = LipSync::LoopThenIdle;
    TestLevel* level = openDialogue({Greeting});
    skeleton::TrackEntry* lips = level->chat->getCurrent(1);
    ASSERT_NE(lips, nullptr);
    EXPECT_TRUE(lips->getLoop());
    EXPECT_FALSE(lips->hasNext());
    driver_->advance(2.1f);
    lips = level->chat->getCurrent(1);
    ASSERT_NE(lips, nullptr);
    // Idle waits behind the loop after the line's 2 s, and whether it has started by 2.1 s depends
    // on the loop's length, so both states are accepted.
    const bool idleQueuedOrPlaying =
        lips->getAnimationName() == "Idle" ||
        (lips->hasNext() && lips->getNext()->getAnimationName() == "Idle");
    EXPECT_TRUE(idleQueuedOrPlaying);
}

bool validUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The first byte tells how many bytes the character takes. A value from 0x80 to 0xBF can
        // only continue a character, so finding one here gives 0 and fails.
        const size_t length = lead < 0x80    ? 1
                              : lead >= 0xF0 ? 4
                              : lead >= 0xE0 ? 3
                              : lead >= 0xC0 ? 2
                                             : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            // Continuation bytes have 10 as their top two bits. For é, 0xC3 asks for two bytes and
            // 0xA9 masked with 0xC0 is 0x80, so it passes.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0u) != 0x80u) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

TEST(Utf8Prefix, NeverEndsInsideACharacter) {
    const std::string cafe = "Caf\xC3\xA9!";  // "Café!", é is two bytes
    const struct {
        int bytes;
        std::string expected;
    } cases[] = {{-1, ""},           {0, ""},   {3, "Caf"}, {4, "Caf"},
                 {5, "Caf\xC3\xA9"}, {6, cafe}, {60, cafe}};
    for (const auto& c : cases) {
        EXPECT_EQ(utf8Prefix(cafe, c.bytes), c.expected) << c.bytes;
    }
    // The only character needs three bytes, so a limit of two leaves an empty string.
    EXPECT_EQ(utf8Prefix("\xE2\x98\x95", 2), "");
}

TEST_F(DialogueTest, TypewriterKeysItsByteTimingWithoutSplittingCharacters) {
    // Six characters in nine bytes: whole after 9 steps, complete after 10.
    TestLevel* level = openDialogue({{1, 1, "Caf\xC3\xA9 \xE2\x98\x95", "cafe.mp3", "", 0, 2}});
    // Checking after every frame catches a split character that would be on screen for a single
    // step, such as after byte 4.
    for (int frame = 0; frame < 30; ++frame) {
        driver_->frames(1);
        ASSERT_TRUE(validUtf8(text(level, 1))) << frame;
    }
    EXPECT_EQ(text(level, 1), "Caf\xC3\xA9 \xE2\x98\x95");
    driver_->advance(0.05f);
    EXPECT_TRUE(pulsing(level));
}

}  // namespace
}  // namespace toolkittest
