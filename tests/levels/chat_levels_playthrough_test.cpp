/*
 * Plays three conversation levels through the test driver, each one twice. The first run opens the
 * level from its card and checks every stage up to the well-done popup; the popup's replay button
 * then starts a second run, which is played straight through before going back to the levels. The
 * voices the driver has recorded are the evidence for what was said, so the recording is cleared
 * before each run.
 */
#include <algorithm>

#include "level_fixture.h"
#include "levels/conversation/chatting_view.h"
#include "levels/conversation/mobileconversation.h"
#include "levels/conversation/outside_theater_talk.h"
#include "levels/conversation/scripts.h"
#include "screenkit/helpers.h"
#include "state/globals.h"

namespace leveltest {
namespace {

// The script and the expectations for one level. The number is both the card to open and the value
// replace_scene_value must then have, and className is what the driver must report for the running
// layer.
struct ChatRun {
    int number;
    std::string className;
    std::vector<DialogueLine> lines;
    // Passed on with every tap on the next button; the level numbered 6 uses half the value of the
    // other two.
    float inputBackAfter;
    std::string closingVoice;
    // Voices whose sentence has a "?": the file names write it as "_".
    std::vector<std::string> questionVoices;
};

class ChatLevelsPlaythrough : public LevelTest {
  protected:
    // The player's run: the card, a skip, one tap per line, the popup. Returns the level layer.
    LevelView* playToWellDone(const ChatRun& chat, LevelView* level) {
        levelscript::skipStory(*driver_, level);
        levelscript::finishDialogue(*driver_, level, chat.inputBackAfter);
        return level;
    }

    // Keeps only the effects that are voices of this chat, so other sounds such as the burst do
    // not matter. A line that is left out, repeated or out of turn makes the two lists differ.
    void expectEveryLineSpokenInOrder(const ChatRun& chat) {
        std::vector<std::string> spoken;
        for (const std::string& file : driver_->effectsPlayed()) {
            const bool isLine =
                std::any_of(chat.lines.begin(), chat.lines.end(),
                            [&file](const DialogueLine& line) { return line.voice == file; });
            if (isLine) spoken.push_back(file);
        }
        std::vector<std::string> expected;
        for (const DialogueLine& line : chat.lines) expected.push_back(line.voice);
        EXPECT_EQ(spoken, expected) << chat.className;
    }
};

TEST_F(ChatLevelsPlaythrough, EachChatPlaysFromItsCardToTheWellDonePopupThenReplaysAndLeaves) {
    const std::vector<ChatRun> chats{
        {2,
         "Mobileconversation",
         phoneChatLines(),
         1.0f,
         "Nice!! Zavuzi and Zadovo are meeting on next sunday for the movie.mp3",
         {"Hey, How are you_.mp3", "What's your plan for Sunday_.mp3"}},
        {5,
         "OutsideTheaterTalk",
         outsideTheaterLines(),
         1.0f,
         "Oh No!! Zavuzi proposed Zadovo but Zadovo refused the proposal.mp3",
         {"I hope you like the movie. Am I right_.mp3",
          "What___ No. I was taking you as my friend.mp3"}},
        {6,
         "chatting_view",
         afterMovieLines(),
         0.5f,
         "Wow!! Zadovo finds a way to convience Zavuzi for the dinner.mp3",
         {"Finally. Are you okay now__.mp3", "So__.mp3",
          "We match our routine don't you think so___.mp3"}},
    };
    for (const ChatRun& chat : chats) {
        SCOPED_TRACE(chat.className);
        // The counts from played() and the order check below need a recording that starts with
        // this run.
        driver_->clearSounds();
        ASSERT_TRUE(levelscript::openFromCard(*driver_, chat.number, chat.className));
        auto* level = dynamic_cast<LevelView*>(driver_->runningLayer());
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(replace_scene_value, chat.number);
        EXPECT_TRUE(yes_open);

        levelscript::skipStory(*driver_, level);
        // The first line is spoken without a tap, so the loop below starts at 1 and taps once
        // fewer than there are lines.
        EXPECT_EQ(played(chat.lines.front().voice), 1);
        EXPECT_TRUE(levelscript::dialogueOf(level).nextButton->isVisible());
        std::vector<int> steps;
        for (size_t i = 1; i < chat.lines.size(); ++i) {
            // Read before the tap: the step the level stands at must be that of the line the tap
            // brings up. With three lines the list holds the steps of lines[1] and lines[2].
            steps.push_back(level->ViewStep);
            levelscript::tapNext(*driver_, level, chat.inputBackAfter);
        }
        std::vector<int> expectedSteps;
        for (size_t i = 1; i < chat.lines.size(); ++i) expectedSteps.push_back(chat.lines[i].step);
        EXPECT_EQ(steps, expectedSteps);
        expectEveryLineSpokenInOrder(chat);
        // The order check takes its names from the same tables that fill chat.lines, so a wrong
        // name there could go unnoticed. These are spelled out by hand.
        for (const std::string& voice : chat.questionVoices) EXPECT_EQ(played(voice), 1) << voice;

        // After the last line the level waits by itself: the next button is parked, and a bubble
        // still shows until the burst.
        EXPECT_EQ(level->ViewStep, WaitStep);
        EXPECT_EQ(levelscript::dialogueOf(level).nextButton->getPosition(), ParkedPosition);
        EXPECT_TRUE(levelscript::dialogueOf(level).bubbles[0].bubble->isVisible() ||
                    levelscript::dialogueOf(level).bubbles[1].bubble->isVisible());
        driver_->advance(4.2f);
        EXPECT_EQ(played("PARTICLE.mp3"), 1);
        EXPECT_FALSE(levelscript::dialogueOf(level).bubbles[0].bubble->isVisible());
        EXPECT_FALSE(levelscript::dialogueOf(level).bubbles[1].bubble->isVisible());
        // The popup must not be there yet at 4.2 s; it is expected after two more seconds, 6.2 s
        // from the last tap.
        EXPECT_EQ(level->getChildByTag(ExitPopupTag), nullptr);
        driver_->advance(2.0f);
        expectWellDone(level, chat.closingVoice);

        auto* popup = dynamic_cast<ExitPopup*>(level->getChildByTag(ExitPopupTag));
        ASSERT_NE(popup, nullptr);
        tapNode(popup->replayButton);
        ASSERT_TRUE(driver_->runUntil(
            [this, level, &chat] {
                // The replay runs a layer of the same class, so only a different pointer shows
                // that the new one is up. From here on the old pointer is compared but not
                // dereferenced.
                return driver_->layerClass() == chat.className && driver_->runningLayer() != level;
            },
            3.0f));
        auto* again = dynamic_cast<LevelView*>(driver_->runningLayer());
        EXPECT_TRUE(yes_open);
        EXPECT_FALSE(IsWellDonePopup);
        // Drops the first run's sounds, so the second popup check cannot be met by a voice from
        // before the replay.
        driver_->clearSounds();
        playToWellDone(chat, again);
        expectWellDone(again, chat.closingVoice);
        backToLevels(again);
    }
}

}  // namespace
}  // namespace leveltest
