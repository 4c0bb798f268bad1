/*
 * Drives the ticket booth from a chosen set of wishes to the handover of both tickets, checking
 * sounds, arrows, previews and the stage counter. The seed is set before the level opens, so its
 * wishes come out as the test names them; the story is then waited out or skipped before the booth
 * asks for anything. Arrows scroll a column, its tag confirms the strip on show, and the movie
 * type's wish turns to 0 once it is met. With the three columns matched the tickets are printed,
 * and delivering both leads to the cash counter.
 */
#include "cinema_fixture.h"
#include "levels/cinema/cash_counter.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/ticket_view.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"

namespace cinematest {
namespace {

using cinemascript::Wishes;

class TicketWindowTest : public CinemaTest {
  protected:
    // The seed must be set before openLevel, because the wishes are drawn from it; a draw slipped
    // in between would change them. The first number is the movie type and the second the format.
    // One frame runs before the layer is fetched.
    TicketView* openTickets(const Wishes& wishes) {
        engine::setRandomSeed(cinemascript::wishSeed(wishes));
        driver().openLevel(4);
        driver().frames(1);
        return driver().layerAs<TicketView>();
    }
    TicketView* atTheBooth(const Wishes& wishes) {
        TicketView* level = openTickets(wishes);
        cinemascript::skipTicketStory(driver(), level);
        return level;
    }
    void tapTag(TicketView* level, int column) {
        tapNode(level->columns[static_cast<size_t>(column)].tag);
        driver().frames(1);
    }
    // The 0.95 s let the strips come to rest, so callers can compare exact scales and tap again
    // straight away. On a dimmed arrow the same wait passes with no change.
    void scroll(TicketView* level, int column, bool up) {
        const TicketColumn& col = level->columns[static_cast<size_t>(column)];
        tapNode(up ? col.upArrow : col.downArrow);
        driver().advance(0.95f);
    }
    // Columns are met from left to right because the bubble asks about one at a time and a
    // confirmation in another column does not count.
    void printed(TicketView* level) {
        for (int column = 0; column < 3; ++column) cinemascript::meetWish(driver(), level, column);
        cinemascript::printTickets(driver(), level);
    }
};

TEST_F(TicketWindowTest, TheStoryOpensOnTheLevelAndTheBoothAsksForTheMovieTypeWhenItCloses) {
    TicketView* level = openTickets({4, 1, 3});
    EXPECT_EQ(replace_scene_value, 4);
    EXPECT_EQ(I5_Width, 130);
    EXPECT_TRUE(yes_open);
    EXPECT_EQ(level->ticketStage, 1);
    EXPECT_EQ(level->wishIcon->getName(), "TV_MovieType_4.png");
    // Without a skip the story closes 8.72 s after its second file starts.
    ASSERT_TRUE(
        driver().runUntil([this] { return played("4 It's Movie Time_intro_2.mp3") == 1; }, 10.0f));
    // The two waits bracket the close, counted from the start of the second file: the story is
    // still open at 8.6 s and shut at 8.8 s.
    driver().advance(8.6f);
    EXPECT_TRUE(yes_open);
    driver().advance(0.2f);
    EXPECT_FALSE(yes_open);
    driver().advance(1.5f);
    EXPECT_EQ(level->wishBubble->getScaleX(), 1.0f);
    EXPECT_EQ(played("Can I have two move tickets please_.mp3"), 1);
    driver().advance(3.0f);
    EXPECT_EQ(played("Select the kind of movie they want to watch.mp3"), 1);
    // The two come in from opposite sides by 500 units each: the boy ends at 109 and the girl at
    // 552.
    EXPECT_EQ(level->boy->getPositionX(), -391.0f + 500.0f);
    EXPECT_EQ(level->girl->getPositionX(), 1052.0f - 500.0f);
    // The natural close leaves the couple's idle refill running.
    EXPECT_TRUE(level->isScheduled("RandomAnimation"));
}

TEST_F(TicketWindowTest, ASkipStopsTheStoryAndTheIdleRefillAndStartsTheBooth) {
    TicketView* level = openTickets({4, 1, 3});
    driver().advance(2.0f);
    tapNode(level->story.skipButton);
    EXPECT_EQ(played("4 It's Movie Time_intro_2.mp3"), 0);
    driver().advance(1.6f);
    EXPECT_FALSE(yes_open);
    EXPECT_EQ(played("Can I have two move tickets please_.mp3"), 1);
    EXPECT_FALSE(level->isScheduled("RandomAnimation"));
    // The clock reaches 15.6 s here. Unskipped, the second file starts within 10 s of the opening,
    // so a start that had survived the skip would have been heard by now.
    driver().advance(12.0f);
    EXPECT_EQ(played("4 It's Movie Time_intro_2.mp3"), 0);
    // The couple keeps looping its first animation.
    for (skeleton::SkeletonAnimation* character : {level->boy, level->girl}) {
        // The refill would queue another animation behind the current one, so an entry with
        // nothing after it shows that the refill has stopped.
        const skeleton::TrackEntry* current = character->getCurrent(1);
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->getAnimationName(), "Idle_EB");
        EXPECT_FALSE(current->hasNext());
    }
}

TEST_F(TicketWindowTest, AWrongConfirmationShowsOnThePreviewKeepsTheWishAndDisarmsTheTag) {
    TicketView* level = atTheBooth({2, 1, 1});
    // The column opens on strip 1 while the wish is 2, which makes this first confirmation a wrong
    // one.
    tapTag(level, TicketView::MovieType);
    const TicketColumn& type = level->columns[TicketView::MovieType];
    EXPECT_EQ(level->wishMovieType, 2);
    EXPECT_TRUE(type.previewItem->isVisible());
    EXPECT_EQ(type.previewItem->getFileName(), "TV_MovieType_1.png");
    EXPECT_EQ(type.tag->getOpacity(), ReadyOpacity);
    // Disarmed: another tap does nothing until the column is scrolled.
    const int taps = played("Tap Button.mp3");
    driver().advance(1.0f);
    tapTag(level, TicketView::MovieType);
    EXPECT_EQ(played("Tap Button.mp3"), taps);

    // Scrolling does two things here: it moves the column from strip 1 to the wished strip 2 and
    // arms the tag again, as its opacity shows.
    scroll(level, TicketView::MovieType, true);
    EXPECT_EQ(type.tag->getOpacity(), MarkedOpacity);
    tapTag(level, TicketView::MovieType);
    // 0 stands for a wish that has been met. The column is then closed, so both arrows dim even
    // though there are more strips to scroll to.
    EXPECT_EQ(level->wishMovieType, 0);
    EXPECT_EQ(type.previewItem->getFileName(), "TV_MovieType_2.png");
    EXPECT_EQ(type.upArrow->getOpacity(), DimmedOpacity);
    EXPECT_EQ(type.downArrow->getOpacity(), DimmedOpacity);
}

TEST_F(TicketWindowTest, OnlyTheColumnTheStillBubbleAsksAboutCanMatch) {
    TicketView* level = openTickets({1, 1, 1});
    driver().frames(1);
    tapNode(level->story.skipButton);
    // The bubble is still growing 0.8 s after the skip: the right strip does not match yet.
    driver().advance(0.8f);
    // Both conditions are asserted first, so the refused match can only come from the growing
    // bubble and not from touches being switched off.
    ASSERT_TRUE(level->input.touchListener()->isEnabled());
    ASSERT_NE(level->wishBubble->getScaleX(), 1.0f);
    tapTag(level, TicketView::MovieType);
    EXPECT_EQ(level->wishMovieType, 1);

    driver().advance(1.0f);
    // The format's first strip is its wish, but the bubble asks for the type: nothing is met,
    // and the tag is disarmed until the format column is scrolled.
    tapTag(level, TicketView::Format);
    EXPECT_EQ(level->wishFormat, 1);
    EXPECT_TRUE(level->columns[TicketView::Format].previewItem->isVisible());
    EXPECT_EQ(level->columns[TicketView::Format].tag->getOpacity(), ReadyOpacity);
}

TEST_F(TicketWindowTest, TheUpArrowsSayTheirColumnsVoiceOnceAndDimAtTheLastStrip) {
    TicketView* level = atTheBooth({8, 1, 1});
    const TicketColumn& seat = level->columns[TicketView::Seat];
    // Scrolling does not depend on the bubble: the seat column moves although the movie type has
    // not been settled yet.
    scroll(level, TicketView::Seat, true);
    EXPECT_EQ(played("Select the most comfortable seats.mp3"), 1);
    // Index 1 of 0 to 2 has a neighbour on each side, so neither arrow is dimmed.
    EXPECT_EQ(seat.downArrow->getOpacity(), ReadyOpacity);
    EXPECT_EQ(seat.upArrow->getOpacity(), ReadyOpacity);
    scroll(level, TicketView::Seat, true);
    EXPECT_EQ(played("Select the most comfortable seats.mp3"), 1);
    EXPECT_EQ(level->seatIndex, 2);
    EXPECT_EQ(seat.upArrow->getOpacity(), DimmedOpacity);
    // A dimmed arrow does nothing.
    scroll(level, TicketView::Seat, true);
    EXPECT_EQ(level->seatIndex, 2);
    // Exactly one strip of the column stands up.
    for (size_t n = 0; n < seat.strips.size(); ++n) {
        EXPECT_EQ(seat.strips[n]->getScaleY(), n == 2 ? 1.0f : 0.0f);
    }
    scroll(level, TicketView::Seat, false);
    scroll(level, TicketView::Seat, false);
    EXPECT_EQ(level->seatIndex, 0);
    EXPECT_EQ(seat.downArrow->getOpacity(), DimmedOpacity);
    // Two scrolls up and two down make four sounds; the tap on the dimmed arrow adds none.
    EXPECT_EQ(played("Arrow up down tap.mp3"), 4);
}

TEST_F(TicketWindowTest, BothTicketsHandedOverInEitherOrderLeadToTheCashCounter) {
    struct Case {
        int format;
        bool threeDBefore;
        int first;
    };
    // A 2D print after a 3D run in the same process takes the 3D mark away.
    const Case cases[] = {{2, false, 0}, {1, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // The mark starts out as the opposite of what the print must leave, false before format 2
        // and true before format 1, so a print that did not write it would fail.
        isSelected3D = c.threeDBefore;
        TicketView* level = atTheBooth({1, c.format, 1});
        printed(level);
        EXPECT_EQ(isSelected3D, c.format == 2);
        EXPECT_EQ(played("bill come out from machine.mp3"), 2);
        cinemascript::handOverTicket(driver(), level, c.first);
        // One delivered ticket leaves the stage at 2, the value it also has when none has been
        // delivered; the second ticket lifts it to 3, whichever of the two came first.
        EXPECT_EQ(level->ticketStage, 2);
        cinemascript::handOverTicket(driver(), level, 1 - c.first);
        EXPECT_EQ(level->ticketStage, 3);
        EXPECT_EQ(played("PARTICLE 1.mp3"), 2);
        auto* counter = cinemascript::waitFor<CashCounter>(driver(), 2.5f);
        ASSERT_NE(counter, nullptr);
        EXPECT_TRUE(counter->afterTickets);
        relaunch();
    }
}

TEST_F(TicketWindowTest, AMissedTicketFliesHomeAndTheHandShowsTheWayAgain) {
    TicketView* level = atTheBooth({1, 1, 1});
    printed(level);
    // A point of each ticket that the other one does not cover.
    const engine::Vec2 grip[2] = {{-40.0f, 50.0f}, {40.0f, 10.0f}};
    for (int k : {0, 1}) {
        engine::Sprite* ticket = level->printedTickets[static_cast<size_t>(k)];
        cinemascript::touchDownIn(driver(), level->ticketWindow, ticket->getPosition() + grip[k]);
        // The finger moves and lets go at the same point, away from the couple, so the release
        // counts as a miss. While held, the ticket is raised to z-order 20, and it must drop back
        // to 1 at home.
        cinemascript::touchMoveIn(driver(), level->ticketWindow, {600.0f, 300.0f});
        driver().frames(1);
        EXPECT_EQ(ticket->getLocalZOrder(), 20);
        cinemascript::touchUpIn(driver(), level->ticketWindow, {600.0f, 300.0f});
        driver().advance(0.35f);
        // Ticket 1 comes back 30 units above where it was printed.
        EXPECT_EQ(ticket->getPosition(),
                  k == 0 ? engine::Vec2(132.0f, 459.0f) : engine::Vec2(154.0f, 417.0f));
        EXPECT_EQ(ticket->getLocalZOrder(), 1);
        driver().advance(1.0f);
        EXPECT_EQ(level->hintLayer->hand->getOpacity(), 255);
    }
    // Two misses leave the stage where printing put it, so both tickets can still be delivered.
    EXPECT_EQ(level->ticketStage, 2);
}

}  // namespace
}  // namespace cinematest
