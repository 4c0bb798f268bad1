/*
 * Checks the story page that opens as a level is set up: its looks, its two ways to close, by
 * itself after the last narration or by the skip button, and how the level gets its input back.
 * Tests fill testLevelOptions() first, because the level is built from them, then move the
 * driver's clock and read the level's story, input and firstStepRuns. The global yes_open is true
 * while the page is open; a close clears it, and the level's first step follows after its own
 * delay. Many waits stop a few frames before and after a due time, so a small shift in timing
 * fails the test.
 */
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

class StoryPopupTest : public ToolkitTest {
  protected:
    // Gives the level one spoken line, so a test can count Hello.mp3 to see how often the first
    // step spoke.
    TestLevel* openWithLine() {
        testLevelOptions().lines = {{1, 1, "Hello.", "Hello.mp3", "Chat_Girl", 1.0f, 2}};
        return openTestLevel();
    }
    // Aims at the button's current position, so it works when a level places the button elsewhere.
    // Once the button is parked, the tap no longer lands where the player saw it.
    void tapSkip(TestLevel* level) { tapInLayer(level, level->story.skipButton->getPosition()); }
    // Counts the listeners registered for the node, whether enabled or not, so a duplicate shows
    // even while it is switched off.
    int keyboardListeners(engine::Node* node) const {
        int count = 0;
        for (engine::EventListener* listener :
             engine::Director::getInstance()->getEventDispatcher()->getListenersForTarget(node)) {
            count += listener->getType() == engine::EventListener::Type::KEYBOARD ? 1 : 0;
        }
        return count;
    }
};

TEST_F(StoryPopupTest, OpensAsTheLastStepOfSetUpAndIgnoresOtherTaps) {
    TestLevel* level = openWithLine();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(yes_open);
    EXPECT_EQ(level->story.label->getString(), "Once upon a time.");
    driver_->advance(0.5f);
    EXPECT_EQ(played("intro_1.mp3"), 1);
    // A tap elsewhere does nothing, not even on the item that could be dragged.
    tapInLayer(level, TestLevel::ItemHome);
    EXPECT_EQ(played("Tap Button.mp3"), 0);
    EXPECT_TRUE(level->story.isOpen());
    EXPECT_EQ(level->drag.draggedItem(), nullptr);
}

TEST_F(StoryPopupTest, SkipDuringFirstNarrationStopsItAndStartsFirstStepOneSecondLater) {
    TestLevel* level = openWithLine();
    driver_->advance(0.5f);
    // The set-up may have stopped sounds already, so just the increase counts.
    const int stopsBefore = stopAllCount();
    tapSkip(level);
    EXPECT_EQ(stopAllCount(), stopsBefore + 1);
    EXPECT_EQ(played("Tap Button.mp3"), 1);
    EXPECT_FALSE(level->input.touchListener()->isEnabled());

    // yes_open is cleared well before the first step runs. In this gap the disabled touch listener
    // keeps taps away, and it is on again when the step has run.
    driver_->advance(0.9f);
    EXPECT_EQ(level->firstStepRuns, 0);
    EXPECT_FALSE(yes_open);
    driver_->advance(0.2f);
    EXPECT_EQ(level->firstStepRuns, 1);
    EXPECT_TRUE(level->input.touchListener()->isEnabled());
    EXPECT_EQ(played("Hello.mp3"), 1);

    // Without a skip, the second narration would start at about 2 s and the page would close at
    // about 5 s. Ten quiet seconds show that the skip cancelled both, and that the first step is
    // not run again.
    driver_->advance(10.0f);
    EXPECT_EQ(played("intro_2.mp3"), 0);
    EXPECT_EQ(level->firstStepRuns, 1);
    // The closed page is moved out of the way, not destroyed, so its nodes can still be read
    // afterwards.
    EXPECT_EQ(level->story.popup->getPosition(), ParkedPosition);
    EXPECT_EQ(level->story.skipButton->getPosition(), ParkedPosition);
    EXPECT_EQ(level->story.background->getPosition(), ParkedPosition);
    EXPECT_TRUE(level->input.keyboardListener()->isEnabled());
}

TEST_F(StoryPopupTest, SecondSkipTapWhileThePulseRunsDoesNothing) {
    TestLevel* level = openWithLine();
    driver_->advance(0.5f);
    // Saved before the first tap, so the second one hits the same spot even if the button has
    // moved by then.
    const engine::Vec2 skip = level->story.skipButton->getPosition();
    tapSkip(level);
    driver_->frames(2);
    tapInLayer(level, skip);
    driver_->advance(3.0f);
    EXPECT_EQ(played("Tap Button.mp3"), 1);
    EXPECT_EQ(level->firstStepRuns, 1);
}

TEST_F(StoryPopupTest, ClosesNaturallyExactlyTheLastWaitAfterTheLastFileStarts) {
    TestLevel* level = openWithLine();
    // The second file starts at 2 s and the last wait is 3 s, so the close is due at 5 s. The
    // steps below stop two frames before that, where the page is still open, and two frames after
    // it.
    driver_->advance(2.0f + Frame);
    EXPECT_EQ(played("intro_2.mp3"), 1);
    driver_->advance(3.0f - 3 * Frame);
    EXPECT_TRUE(yes_open);
    driver_->advance(4 * Frame);
    EXPECT_FALSE(yes_open);
    EXPECT_EQ(level->story.popup->getPosition(), ParkedPosition);
    EXPECT_TRUE(level->input.touchListener()->isEnabled());
    // The first step keeps its delay of one second after a natural close too.
    driver_->advance(1.0f + 2 * Frame);
    EXPECT_EQ(level->firstStepRuns, 1);
}

TEST_F(StoryPopupTest, SkipInTheFrameTheNaturalCloseBeginsClosesOnce) {
    TestLevel* level = openWithLine();
    // Stops in the very step in which the page counts as closed; the limit of 6 s leaves room
    // beyond the natural close at 5 s.
    ASSERT_TRUE(driver_->runUntil([level] { return !level->story.isOpen(); }, 6.0f));
    // The skip button has not been parked yet: the tap lands on it.
    ASSERT_NE(level->story.skipButton->getPosition(), ParkedPosition);
    tapSkip(level);
    driver_->advance(3.0f);
    // A skip accepted here would begin a second close and run the first step twice.
    EXPECT_EQ(level->firstStepRuns, 1);
    EXPECT_EQ(played("Hello.mp3"), 1);
    EXPECT_EQ(played("Tap Button.mp3"), 0);
}

TEST_F(StoryPopupTest, ListenerMadeByEnabledKeyBackIsCreatedOnceAcrossASkip) {
    testLevelOptions().keyStart = LevelInput::KeyStart::CreatedWhenSwitchedOn;
    TestLevel* level = openWithLine();
    driver_->advance(1.2f);
    // The listener already exists before the skip, so switching the keys back on afterwards must
    // reuse it; a second one would handle each key press twice.
    EXPECT_EQ(keyboardListeners(level), 1);
    tapSkip(level);
    driver_->advance(3.0f);
    EXPECT_EQ(keyboardListeners(level), 1);
    EXPECT_TRUE(level->input.keyboardListener()->isEnabled());
}

TEST_F(StoryPopupTest, SkipInADispatcherLevelSwitchesTheDispatcherBackAfterASecond) {
    testLevelOptions().inputSwitch = InputSwitch::EventDispatcher;
    testLevelOptions().story.skipStops = StoryData::SkipStops::ActionsAndOneShotTimers;
    testLevelOptions().story.keyBackAfterSkip = 3.0f;
    TestLevel* level = openWithLine();
    driver_->advance(0.5f);
    tapSkip(level);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Switched off by the test itself, and only after the tap, which needs the dispatcher to
    // arrive. When it is on again later, the skip's timer must have done it.
    dispatcher->setEnabled(false);
    driver_->advance(0.9f);
    EXPECT_FALSE(dispatcher->isEnabled());
    EXPECT_FALSE(level->input.keyboardListener()->isEnabled());
    driver_->advance(0.2f);
    EXPECT_TRUE(dispatcher->isEnabled());
    EXPECT_EQ(level->firstStepRuns, 1);
    // The set-up's EnabledKeyBack was cancelled by the skip; the skip's own comes at 3 s.
    EXPECT_FALSE(level->input.keyboardListener()->isEnabled());
    // 0.9 + 0.2 + 2.0 = 3.1 s after the skip, just past the 3 s set for the keys.
    driver_->advance(2.0f);
    EXPECT_TRUE(level->input.keyboardListener()->isEnabled());
}

TEST_F(StoryPopupTest, LaysOutTheStandardAndTheBonfirePage) {
    const struct {
        StoryData::Layout layout;
        bool btnScaleY;
        int popupZ;
        int skipZ;
        float fontSize;
        float labelLift;
        engine::Size dimensions;
    } looks[] = {
        {StoryData::Layout::Standard, false, 1000000, 2000000, 28.0f, -10.0f, {450.0f, 700.0f}},
        {StoryData::Layout::Standard, true, 1000000, 2000000, 28.0f, -10.0f, {450.0f, 700.0f}},
        {StoryData::Layout::Bonfire, false, 10000, 10000, 30.0f, 40.0f, {400.0f, 600.0f}},
    };
    for (const auto& look : looks) {
        // Adding the flag gives the traces 1000000, 1000001 and 10000, so the two Standard rows
        // can be told apart when one fails.
        SCOPED_TRACE(look.popupZ + look.btnScaleY);
        testLevelOptions().story.layout = look.layout;
        testLevelOptions().story.popupScaleY = look.btnScaleY ? BtnScaleY : 1.0f;
        TestLevel* level = openWithLine();
        const StoryPopup& story = level->story;
        // Built above the window, it moves to the centre in its first step.
        EXPECT_EQ(story.popup->getPosition(), engine::Vec2(384.0f, 1512.0f));
        driver_->frames(2);
        EXPECT_EQ(story.popup->getParent(), level);
        EXPECT_EQ(story.popup->getLocalZOrder(), look.popupZ);
        EXPECT_EQ(story.popup->getPosition(), engine::Vec2(384.0f, 512.0f));
        EXPECT_FLOAT_EQ(story.popup->getScaleY(), look.btnScaleY ? BtnScaleY : 1.0f);
        EXPECT_EQ(story.skipButton->getLocalZOrder(), look.skipZ);
        EXPECT_EQ(story.skipButton->getPosition(), engine::Vec2(384.0f, 236.0f));
        if (look.layout == StoryData::Layout::Bonfire) {
            // Here the background hangs on the page itself, behind it, and moves along with it. In
            // the Standard layout it is a child of the level, placed on its own and kept below the
            // page by its z-order of 10000 against 1000000.
            EXPECT_EQ(story.background->getParent(), story.popup);
            EXPECT_EQ(story.background->getLocalZOrder(), -1);
        } else {
            EXPECT_EQ(story.background->getParent(), level);
            EXPECT_EQ(story.background->getLocalZOrder(), 10000);
            EXPECT_EQ(story.background->getPosition(), engine::Vec2(384.0f, 512.0f));
        }
        const engine::Size page = story.popup->getContentSize();
        EXPECT_EQ(story.label->getParent(), story.popup);
        // The lift is measured from the page's middle: -10 puts the anchor just below it, 40 above
        // it.
        EXPECT_EQ(story.label->getPosition(),
                  engine::Vec2(page.width / 2.0f, page.height / 2.0f + look.labelLift));
        // With the anchor at 0.7 of its height, a 700 tall label reaches 490 below that point and
        // 210 above it.
        EXPECT_EQ(story.label->getAnchorPoint(), engine::Vec2(0.5f, 0.7f));
        EXPECT_FLOAT_EQ(story.label->getSystemFontSize(), look.fontSize);
        EXPECT_EQ(story.label->getSystemFontName(), "Arial Rounded MT Bold");
        EXPECT_FLOAT_EQ(story.label->getDimensions().width, look.dimensions.width);
        EXPECT_FLOAT_EQ(story.label->getDimensions().height, look.dimensions.height);
        EXPECT_EQ(story.label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
        EXPECT_EQ(story.label->getTextColor(), engine::Color4B(0, 0, 255, 255));
    }
}

TEST_F(StoryPopupTest, TheLevelPlacesAndSqueezesTheSkipButtonAndTagsTheLabel) {
    // The button sits 44 above its usual height of 236, at 280.
    testLevelOptions().story.skipPosition = {384.0f, 236.0f + 44.0f};
    testLevelOptions().story.skipScaleY = 0.8f;
    testLevelOptions().story.labelTag = 1;
    TestLevel* level = openWithLine();
    driver_->frames(2);
    const StoryPopup& story = level->story;
    EXPECT_EQ(story.skipButton->getPosition(), engine::Vec2(384.0f, 280.0f));
    // Only the height is squeezed; the width keeps its full scale.
    EXPECT_FLOAT_EQ(story.skipButton->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(story.skipButton->getScaleY(), 0.8f);
    EXPECT_EQ(story.popup->getChildByTag(1), story.label);
    // The button must answer at its new place, not at the usual one.
    tapSkip(level);
    EXPECT_FALSE(story.isOpen());
}

// Work the level does at the close happens in the very step that clears yes_open, on either
// close; the first step still waits its delay.
TEST_F(StoryPopupTest, WorkAtCloseRunsInTheStepThatClearsYesOpen) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skip" : "natural");
        std::vector<std::pair<StoryData::Close, bool>> closes;
        // Records yes_open as the callback sees it, since a look at the flag afterwards could not
        // tell which came first. The list belongs to one pass of the loop, so each pass must
        // install a new callback before opening its level.
        testLevelOptions().story.atClose = [&closes](StoryData::Close close) {
            closes.emplace_back(close, yes_open);
        };
        TestLevel* level = openWithLine();
        driver_->advance(0.5f);
        if (skip) tapSkip(level);
        ASSERT_TRUE(driver_->runUntil([] { return !yes_open; }, 6.0f));
        // The wait ended in the step that cleared the flag, so an entry in the list by now proves
        // the callback ran in that same step.
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_EQ(closes[0].first, skip ? StoryData::Close::Skip : StoryData::Close::Natural);
        EXPECT_FALSE(closes[0].second);
        EXPECT_EQ(level->firstStepRuns, 0);
        driver_->advance(1.0f + Frame);
        EXPECT_EQ(level->firstStepRuns, 1);
        EXPECT_EQ(closes.size(), 1u);
    }
}

TEST_F(StoryPopupTest, AHeldCloseKeepsYesOpenThenGivesTheFirstStepAndTheKeyBack) {
    testLevelOptions().story.openHeldAfterClose = 2.5f;
    testLevelOptions().story.firstStepDelay = 0.0f;
    testLevelOptions().story.keyBackAfterSkip = 1.0f;
    testLevelOptions().story.skipSwitchesTouchOff = false;
    TestLevel* level = openWithLine();
    driver_->advance(1.5f);
    // The set-up has switched the keys on by now. Turning them off by hand means that a later
    // change to enabled can come only from the skip.
    ASSERT_TRUE(level->input.keyboardListener()->isEnabled());
    level->input.keyboardListener()->setEnabled(false);
    tapSkip(level);
    driver_->frames(2);
    EXPECT_EQ(level->story.popup->getPosition(), ParkedPosition);
    // Two frames have passed since the tap, so this reaches two frames before the 2.5 s are over;
    // three more frames then go one frame beyond.
    driver_->advance(2.5f - 4 * Frame);
    EXPECT_TRUE(yes_open) << "held for 2.5 s after parking";
    // This level leaves touch on during a skip, so for the whole hold yes_open is the only sign
    // that the page still counts as open.
    EXPECT_TRUE(level->input.touchListener()->isEnabled());
    driver_->advance(3 * Frame);
    EXPECT_FALSE(yes_open);
    driver_->frames(2);
    EXPECT_EQ(level->firstStepRuns, 1);
    // More than 2.5 s after the tap the keys are still off, so their 1 s wait runs from the end of
    // the hold and not from the tap.
    EXPECT_FALSE(level->input.keyboardListener()->isEnabled());
    driver_->advance(1.0f);
    EXPECT_TRUE(level->input.keyboardListener()->isEnabled());
}

// The bonfire's page: its skip answers at full opacity (and marks the button), says the other
// button sound without a pulse and shrinks the button away; both closes fade a dark sheet in
// over 0.5 s and out again, the skip's hiding the page 1 s after the tap.
TEST_F(StoryPopupTest, TheBonfireClosesThroughADarkSheetAndItsSkipActsOnce) {
    testLevelOptions().story.layout = StoryData::Layout::Bonfire;
    testLevelOptions().story.skipSwitchesTouchOff = false;
    testLevelOptions().story.keyBackAfterSkip.reset();
    TestLevel* level = openWithLine();
    driver_->advance(0.5f);
    const engine::Vec2 skip = level->story.skipButton->getPosition();
    tapSkip(level);
    EXPECT_EQ(played("Other button.mp3"), 1);
    EXPECT_EQ(played("Tap Button.mp3"), 0);
    EXPECT_FLOAT_EQ(level->story.skipButton->getScale(), 0.0f);
    EXPECT_EQ(level->story.skipButton->getOpacity(), MarkedOpacity);
    // A button shrunk to nothing could not be hit at all. Back at full size it can be, so only its
    // marked opacity can refuse the second tap; the scale is then returned to what the skip had
    // left.
    level->story.skipButton->setScale(1.0f);
    tapInLayer(level, skip);
    EXPECT_EQ(played("Other button.mp3"), 1) << "marked: a second tap does nothing";
    level->story.skipButton->setScale(0.0f);

    const auto sheets = driver_->spritesWithFile(StoryPopup::BackgroundImage, level);
    engine::Sprite* sheet = nullptr;
    for (engine::Sprite* sprite : sheets) {
        // The page's background uses the same image, so the sheet is picked out by its parent and
        // its z-order of 2.
        if (sprite->getParent() == level && sprite->getLocalZOrder() == 2) sheet = sprite;
    }
    ASSERT_NE(sheet, nullptr);
    // The sheet is fully dark at 0.5 s while the page is still open beneath it. The page goes at
    // 1.0 s, under cover of the dark, and the sheet has faded out again by about 1.5 s.
    driver_->advance(0.5f);
    EXPECT_EQ(sheet->getOpacity(), 255);
    EXPECT_TRUE(yes_open);
    EXPECT_TRUE(level->story.popup->isVisible());
    driver_->advance(0.5f + Frame);
    EXPECT_FALSE(yes_open);
    // This layout hides the page where it stands, while the Standard one moves it to
    // ParkedPosition.
    EXPECT_FALSE(level->story.popup->isVisible());
    driver_->advance(0.5f + Frame);
    EXPECT_EQ(sheet->getOpacity(), 0);
}

}  // namespace
}  // namespace toolkittest
