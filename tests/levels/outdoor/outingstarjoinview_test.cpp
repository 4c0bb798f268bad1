/*
 * Drives the star-joining popup in a scene of its own, without the picnic around it, from opening
 * to closing. A test opens the popup, taps a board open and drags through its stars; the helpers
 * turn star numbers into touches and count drawn segments and praise sounds. A board must be open
 * and done scaling before a stroke starts, because star positions are read from the screen. The
 * two tests that end with the popup closed first set the global dot by hand, so that its clearing
 * can be seen.
 */
#include "levels/outdoor/outingstarjoinview.h"
#include "level14_fixture.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"

namespace leveltest {
namespace {

// Strokes that a finger can draw from their first star, as star numbers in chain order (a press
// on a point that two stars share makes the later-listed one current).
const std::vector<std::vector<int>> BoardOneStrokes = {{35, 36, 37, 0, 1, 2, 3, 4, 5, 6},
                                                       {12, 11, 10, 9, 8},
                                                       {20, 21},
                                                       {23, 24, 25},
                                                       {27, 28, 29},
                                                       {31, 32, 33}};
// Doubling back adds nothing to the count: 6, 5, 6, 7 gives two new segments, not three. The
// strokes give 5, 2, 9, 4, 4, 3 and 5 new ones, so the 24th comes at the end of the fifth stroke.
const std::vector<std::vector<int>> BoardTwoStrokes = {
    {44, 45, 0, 1, 2, 3},    {6, 5, 6, 7},         {11, 10, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    {24, 23, 22, 21, 20},    {26, 27, 28, 29, 30}, {32, 33, 34, 35},
    {37, 38, 39, 40, 41, 42}};

class StarJoinPopupTest : public Level14Test {
  protected:
    OutingStarJoinView* openPopup() {
        driver_->enterScene(OutingStarJoinView::createScene());
        return driver_->layerAs<OutingStarJoinView>();
    }
    // Read afresh on every call, because a star's place on the screen changes when its board
    // scales; a point taken before openBoard would miss the star afterwards.
    engine::Vec2 star(OutingStarJoinView* popup, int board, int n) const {
        return driver_->worldCentre(
            popup->stars[static_cast<size_t>(board)][static_cast<size_t>(n)]);
    }
    // The wait covers the scaling: straight after it the tests find the opened board at scale 1
    // and the other at 0.
    void openBoard(OutingStarJoinView* popup, int board) {
        tapNode(popup->boards[static_cast<size_t>(board)]);
        driver_->advance(0.55f);
    }
    // One drag through the stars; a point met twice in a row is touched a unit apart.
    void stroke(OutingStarJoinView* popup, int board, const std::vector<int>& stars) {
        engine::Vec2 last = star(popup, board, stars.front());
        press(last);
        driver_->frames(1);
        for (size_t i = 1; i < stars.size(); ++i) {
            engine::Vec2 next = star(popup, board, stars[i]);
            // Stars 2 and 20 of board 1 are such a pair on one point. The nudged point is also
            // kept as the last one, so the lift happens where the finger really is.
            if (next == last) next.x += 1;
            moveTo(next);
            driver_->frames(1);
            last = next;
        }
        lift(last);
        driver_->frames(1);
    }
    // Stroke after stroke until the board is done.
    void strokesUntilDone(OutingStarJoinView* popup, int board,
                          const std::vector<std::vector<int>>& list) {
        // Praise from an earlier board stays in the sound log, so the end is seen as a change from
        // this count, not as a count of one.
        const int before = praise();
        for (const auto& each : list) {
            stroke(popup, board, each);
            // Looked at between strokes, not within one, so the stroke that finishes the board is
            // still drawn to its end. If the list runs out first, the caller's own praise check
            // fails.
            if (praise() != before) return;
        }
    }
    int segments(OutingStarJoinView* popup, int board) const {
        int count = 0;
        for (engine::Node* child : popup->boards[static_cast<size_t>(board)]->getChildren()) {
            // A segment is a DrawNode of its own directly under the board, so counting these
            // children counts the segments.
            if (dynamic_cast<engine::DrawNode*>(child) != nullptr) ++count;
        }
        return count;
    }
    // Either voice may follow a finished board, so the two counts are added and a test need not
    // know which was picked.
    int praise() const { return played("Good job.mp3") + played("Girl_awesome.mp3"); }
};

TEST_F(StarJoinPopupTest, ItOpensAtOnceTaggedLikeTheWellDonePopupWithTwoOfFiveBoardsOffered) {
    OutingStarJoinView* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(popup->getTag(), ExitPopupTag);
    EXPECT_EQ(played("pop up Window open.mp3"), 1);
    EXPECT_EQ(played("conect the dots to check your sign.mp3"), 1);
    EXPECT_EQ(popup->boards[1]->getPosition(), (engine::Vec2{249.19f, 670.77f}));
    EXPECT_EQ(popup->boards[2]->getPosition(), (engine::Vec2{551.85f, 323.18f}));
    // Boards 1 and 2 are offered at half size; the others stay at scale 0, which also keeps them
    // from being tapped.
    for (int k = 0; k < OutingStarJoinView::BoardCount; ++k) {
        EXPECT_FLOAT_EQ(popup->boards[static_cast<size_t>(k)]->getScale(),
                        k == 1 || k == 2 ? 0.5f : 0.0f)
            << k;
    }
    // With 38 and 46 stars the last numbers are 37 and 45; the strokes at the top rely on this
    // where they run from the last star on to star 0.
    EXPECT_EQ(popup->stars[1].size(), 38u);
    EXPECT_EQ(popup->stars[2].size(), 46u);
    EXPECT_EQ(popup->hintHand->getPosition(), popup->boards[1]->getPosition());
    EXPECT_EQ(popup->closeButton->getTag(), OutingStarJoinView::ClosedTag);
    EXPECT_EQ(popup->completePictures[1]->getOpacity(), 0);
}

TEST_F(StarJoinPopupTest, OnlyNeighboursInTheChainDrawAndEachSegmentCountsOnce) {
    OutingStarJoinView* popup = openPopup();
    openBoard(popup, 1);
    EXPECT_EQ(popup->whichPattern, 1);
    EXPECT_EQ(popup->closeButton->getTag(), OutingStarJoinView::OpenCloseTag);
    EXPECT_EQ(popup->hintHand->getPosition(), ParkedPosition);
    EXPECT_FLOAT_EQ(popup->boards[1]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(popup->boards[2]->getScale(), 0.0f);
    EXPECT_EQ(played("Other button.mp3"), 1);
    tapNode(popup->boards[2]);
    EXPECT_EQ(popup->whichPattern, 1) << "a board at scale 0 cannot be opened";

    stroke(popup, 1, {0, 1, 2});
    EXPECT_EQ(popup->lineCount, 2);
    EXPECT_EQ(segments(popup, 1), 2);
    // A segment's tag is the base plus the number of the star it starts from, so the base alone is
    // the line between stars 0 and 1.
    auto* first = dynamic_cast<engine::DrawNode*>(
        popup->boards[1]->getChildByTag(OutingStarJoinView::SegmentTagBase));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getSegments().size(), 1u);
    EXPECT_EQ(first->getSegments()[0].from, popup->stars[1][0]->getPosition());
    EXPECT_EQ(first->getSegments()[0].to, popup->stars[1][1]->getPosition());
    EXPECT_FLOAT_EQ(first->getSegments()[0].radius, 5.0f);
    EXPECT_EQ(played("box entry.mp3"), 2);

    // Back over a drawn segment: the sound again, nothing counted.
    stroke(popup, 1, {1, 0});
    // Two new segments gave two sounds, and crossing segment 0 backwards gives the third, while
    // lineCount stays at 2.
    EXPECT_EQ(played("box entry.mp3"), 3);
    EXPECT_EQ(popup->lineCount, 2);
    // Two places away: nothing is drawn, the finger jumps there.
    stroke(popup, 1, {3, 5});
    EXPECT_EQ(popup->lineCount, 2);
    EXPECT_EQ(played("box entry.mp3"), 3);
    // The chain closes: the last star and star 0 make segment 37.
    stroke(popup, 1, {37, 0});
    EXPECT_NE(popup->boards[1]->getChildByTag(OutingStarJoinView::SegmentTagBase + 37), nullptr);
    EXPECT_EQ(popup->segmentDrawn[1][37], 1);
    // A point two stars share: the later-listed one becomes current; a lift forgets it.
    press(star(popup, 1, 2));
    // Stars 2 and 20 lie on the same point, so a press aimed at 2 makes 20 the current star.
    EXPECT_EQ(popup->currentStar, 20);
    lift(star(popup, 1, 2));
    EXPECT_EQ(popup->currentStar, OutingStarJoinView::None);
    EXPECT_FALSE(popup->trail->isActive());
}

TEST_F(StarJoinPopupTest, TheEighteenthAndTwentyFourthNewSegmentsFinishTheBoardsAndThenThePopup) {
    // Set as if the picnic had opened the puzzle; without it the last check, that closing clears
    // the flag, would prove nothing.
    dot = true;
    OutingStarJoinView* popup = openPopup();
    openBoard(popup, 1);
    strokesUntilDone(popup, 1, BoardOneStrokes);
    EXPECT_EQ(praise(), 1);
    EXPECT_EQ(played("PARTICLE 1.mp3"), 1) << "the tool burst";
    // No stroke of board 1 goes back over a segment, so sounds and new segments match: 9 + 4 + 1 +
    // 2 + 2 = 18, reached at star 29.
    EXPECT_EQ(played("box entry.mp3"), 18) << "the rest of the finishing stroke draws nothing";
    driver_->advance(0.55f);
    // Leaving the finished board takes a first wait; the second lets the boards come back at half
    // size.
    EXPECT_EQ(popup->whichPattern, OutingStarJoinView::None);
    EXPECT_EQ(segments(popup, 1), 0) << "a finished board keeps nothing";
    EXPECT_EQ(popup->segmentDrawn[1][0], 0);
    EXPECT_EQ(popup->closeButton->getTag(), OutingStarJoinView::ClosedTag);
    driver_->advance(0.55f);
    // The board does not return to its opening place: from (249.19, 670.77) it has moved 150 right
    // and 150 down.
    EXPECT_EQ(popup->boards[1]->getPosition(), (engine::Vec2{399.19f, 520.77f}));
    EXPECT_FLOAT_EQ(popup->boards[1]->getScale(), 0.5f);
    // One finished board is not enough: the popup must stay on screen until board 2 is finished
    // too.
    EXPECT_FALSE(popup->isViewDone());
    EXPECT_EQ(popup->getPosition(), engine::Vec2::ZERO);

    openBoard(popup, 2);
    strokesUntilDone(popup, 2, BoardTwoStrokes);
    EXPECT_EQ(praise(), 2);
    // Done is reported as soon as the last stroke ends, while the popup itself needs about another
    // second to leave.
    EXPECT_TRUE(popup->isViewDone());
    driver_->advance(1.05f);
    EXPECT_EQ(popup->getPosition(), ParkedPosition) << "both done: it closes itself";
    EXPECT_EQ(popup->getTag(), OutingStarJoinView::ClosedTag);
    EXPECT_EQ(played("pop up Window close.mp3"), 1);
    EXPECT_FALSE(dot);
}

TEST_F(StarJoinPopupTest, TheCloseButtonLeavesTheBoardThenThePopupAndItsPressClaimsNoTouch) {
    dot = true;
    OutingStarJoinView* popup = openPopup();
    openBoard(popup, 2);
    stroke(popup, 2, {26, 27, 28});
    tapNode(popup->closeButton);
    EXPECT_EQ(popup->closeButton->getOpacity(), MarkedOpacity);
    EXPECT_EQ(played("Tap Button.mp3"), 1);
    // Taken after the two segments already drawn, so that one more sound would show that the
    // stroke below was claimed.
    const int entries = played("box entry.mp3");
    stroke(popup, 2, {28, 29});
    EXPECT_EQ(played("box entry.mp3"), entries) << "not claimed during the press";
    driver_->advance(0.25f);
    EXPECT_EQ(popup->whichPattern, OutingStarJoinView::None);
    EXPECT_EQ(segments(popup, 2), 0);
    // The first press goes back from the board to the choice of boards, so the popup is still open
    // and dot must stay set.
    EXPECT_TRUE(dot);
    driver_->advance(1.0f);
    EXPECT_EQ(popup->closeButton->getOpacity(), ReadyOpacity);
    // Leaving an unfinished board also shifts it, here by 50 right and 50 down from (551.85,
    // 323.18).
    EXPECT_EQ(popup->boards[2]->getPosition(), (engine::Vec2{601.85f, 273.18f}));

    // No board is open now, so the same button closes the popup itself.
    tapNode(popup->closeButton);
    driver_->advance(0.25f);
    EXPECT_EQ(popup->getPosition(), ParkedPosition);
    EXPECT_EQ(popup->getTag(), OutingStarJoinView::ClosedTag);
    EXPECT_FALSE(dot);
}

}  // namespace
}  // namespace leveltest
