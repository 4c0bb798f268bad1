/*
 * Draws the star puzzle of the picnic with scripted touches and checks which lines show, which
 * count, and when boards and puzzle close. The puzzle is a layer of the picnic that waits at a
 * parked position; openPuzzle() sets the global `dot` and moves it to the origin, after which a
 * test opens a board and drags from star to star. Shapes, stars and lines are numbered from 1 in
 * the calls, while the puzzle's own arrays start at 0.
 */
#include "level14_fixture.h"
#include "levels/outdoor/dot_connect_shapes.h"
#include "screenkit/helpers.h"
#include "state/globals.h"

namespace leveltest {
namespace {

class StarPuzzleTest : public Level14Test {
  protected:
    // The picnic with its puzzle opened the way the binoculars open it.
    dot_connect* openPuzzle() {
        // Stored in the fixture because later touches are converted through the picnic's space.
        picnic = openPicnic();
        dot = true;
        picnic->puzzle->setPosition(0, 0);
        driver_->advance(1.05f);
        return picnic->puzzle;
    }
    engine::Sprite* line(dot_connect* puzzle, int shape, int n) const {
        return puzzle->shapes[static_cast<size_t>(shape - 1)].lines[static_cast<size_t>(n - 1)];
    }
    int linesShown(dot_connect* puzzle, int shape) const {
        int shown = 0;
        // Counts visible pictures whatever their opacity, so it tells what is drawn and not what
        // has been counted.
        for (engine::Sprite* picture : puzzle->shapes[static_cast<size_t>(shape - 1)].lines) {
            if (picture->isVisible()) ++shown;
        }
        return shown;
    }

    OutingView* picnic = nullptr;
};

TEST_F(StarPuzzleTest, ParkedItHearsEveryTouchButLeavesThemToThePicnic) {
    picnic = openPicnic();
    dot_connect* puzzle = picnic->puzzle;
    ASSERT_EQ(puzzle->getPosition(), ParkedPosition);
    EXPECT_FALSE(dot);
    // Gives the broom time to arrive before it is pressed.
    driver_->advance(3.8f);
    press(driver_->worldCentre(picnic->broom));
    EXPECT_EQ(picnic->broom->getTag(), OutingView::BroomHeld) << "the broom is still picked up";
    lift(driver_->worldCentre(picnic->broom));
    EXPECT_EQ(puzzle->currentShape, 0);
    EXPECT_EQ(played("Tap Button.mp3"), 0) << "no board or close button lies under a touch";
}

TEST_F(StarPuzzleTest, ATappedBoardOpensAndItsStarsJoinLineByLine) {
    dot_connect* puzzle = openPuzzle();
    openBoard(puzzle, 1);
    EXPECT_EQ(puzzle->currentShape, 1);
    EXPECT_FALSE(puzzle->shapes[1].board->isVisible());
    EXPECT_EQ(puzzle->shapes[0].board->getPosition(), (engine::Vec2{384, 512}));
    EXPECT_EQ(played("Tap Button.mp3"), 1);

    // A tap on the hidden board does nothing; stars 1 and 3 are not joined: no line, 3 current.
    tapNode(puzzle->shapes[1].board);
    EXPECT_EQ(puzzle->currentShape, 1);
    // The pair 1-3 is not in the shape's table, so nothing is drawn, yet star 3 becomes the start
    // of the next line.
    dragAlong(puzzle, 1, {1, 3});
    EXPECT_EQ(linesShown(puzzle, 1), 0);
    EXPECT_EQ(puzzle->currentStar, 3);
    // The last star reached outlives the touch: a new touch off the stars that moves onto
    // star 4 draws line 3 (3-4).
    press(world(picnic, {384, 200}));
    moveTo(starPoint(puzzle, 1, 4));
    lift(starPoint(puzzle, 1, 4));
    EXPECT_TRUE(line(puzzle, 1, 3)->isVisible());
    // Opacity records whether a line has been counted: CountedOpacity once it has, ReadyOpacity
    // while it may still count.
    EXPECT_EQ(line(puzzle, 1, 3)->getOpacity(), dot_connect::CountedOpacity);
    EXPECT_EQ(puzzle->lineCount[0], 1);
    EXPECT_EQ(played("box entry.mp3"), 1);
    // Drawn again, it shows but counts nothing.
    dragAlong(puzzle, 1, {4, 3});
    EXPECT_EQ(puzzle->lineCount[0], 1);
    EXPECT_EQ(played("box entry.mp3"), 1);

    // A path through several stars draws each line on it.
    dragAlong(puzzle, 1, {1, 2, 3, 9, 10, 11, 12});
    EXPECT_EQ(puzzle->lineCount[0], 1 + 6);
    EXPECT_EQ(played("box entry.mp3"), 1 + 6);
}

TEST_F(StarPuzzleTest, AFinishedShapeBringsTheBoardsBackAndAClosedBoardStartsFromNoLines) {
    dot_connect* puzzle = openPuzzle();
    openBoard(puzzle, 2);
    dragAlong(puzzle, 2, {1, 5, 2});
    EXPECT_EQ(puzzle->lineCount[1], 2);
    // The button has two stages: with a board open it returns to the choice of boards, and with
    // none open it closes the puzzle.
    tapNode(puzzle->closeButton);
    EXPECT_EQ(puzzle->currentShape, 0);
    EXPECT_TRUE(dot) << "the close button leaves a board first";
    EXPECT_EQ(linesShown(puzzle, 2), 0);
    driver_->advance(1.05f);
    EXPECT_EQ(puzzle->shapes[1].board->getPosition(), puzzle->shapes[1].home);

    openBoard(puzzle, 2);
    EXPECT_EQ(puzzle->lineCount[1], 0);
    EXPECT_EQ(line(puzzle, 2, 1)->getOpacity(), ReadyOpacity) << "counted again";
    drawShape(puzzle, 2);
    EXPECT_TRUE(puzzle->shapeDone[1]);
    EXPECT_EQ(puzzle->currentShape, 0);
    // The play count runs on through the whole test: 2 lines from the abandoned try and 22 from
    // the full shape.
    EXPECT_EQ(played("box entry.mp3"), 2 + 22);
    EXPECT_EQ(linesShown(puzzle, 2), 0);
    driver_->advance(0.35f);
    EXPECT_TRUE(puzzle->shapes[0].board->isVisible());
    EXPECT_EQ(puzzle->shapes[1].board->getPosition(), puzzle->shapes[1].home);
    EXPECT_EQ(puzzle->getPosition(), engine::Vec2::ZERO) << "one shape is not enough to close";

    // A completed shape may be drawn again and completes as the first time.
    openBoard(puzzle, 2);
    drawShape(puzzle, 2);
    // Back at 0 means the shape was recognised as complete again, though shapeDone was already
    // set.
    EXPECT_EQ(puzzle->currentShape, 0);
    EXPECT_EQ(played("box entry.mp3"), 2 + 22 + 22);
}

TEST_F(StarPuzzleTest, BothShapesDoneCloseItOnceAtTheNextTouchEndAndAfterThatOnlyTheButton) {
    dot_connect* puzzle = openPuzzle();
    openBoard(puzzle, 1);
    drawShape(puzzle, 1);
    // Lets the boards return before the second one is tapped.
    driver_->advance(1.05f);
    openBoard(puzzle, 2);
    // The last line's own touch end closes it.
    drawShape(puzzle, 2);
    EXPECT_TRUE(puzzle->closedOnce);
    EXPECT_FALSE(dot);
    EXPECT_EQ(puzzle->getPosition(), ParkedPosition);

    // Reopened: it stays open through touch ends and closes only through its button.
    dot = true;
    // Reopened by hand: openPuzzle() would enter a new picnic, whose puzzle has not closed once
    // yet.
    puzzle->setPosition(0, 0);
    driver_->advance(1.05f);
    // This touch ends with both shapes done, the very state that closed the puzzle the first time;
    // closedOnce now holds it open.
    driver_->tap(world(picnic, {384, 100}));
    EXPECT_TRUE(dot);
    EXPECT_EQ(puzzle->getPosition(), engine::Vec2::ZERO);
    tapNode(puzzle->closeButton);
    EXPECT_FALSE(dot);
    EXPECT_EQ(puzzle->getPosition(), ParkedPosition);
}

TEST_F(StarPuzzleTest, EveryLineOfBothShapesJoinsTheStarsItsTableNames) {
    for (int s = 0; s < 2; ++s) {
        const DotConnectShape& shape = dotConnectShape(s);
        for (size_t n = 0; n < shape.lines.size(); ++n) {
            const auto [from, to] = shape.lines[n];
            // Line numbers start at 1 because 0 is the answer for two stars that are not joined.
            EXPECT_EQ(shape.lineBetween(from, to), static_cast<int>(n) + 1);
            EXPECT_EQ(shape.lineBetween(to, from), static_cast<int>(n) + 1);
        }
        EXPECT_EQ(shape.lineBetween(1, 1), 0);
    }
    EXPECT_EQ(dotConnectShape(0).lines.size(), 18u);
    EXPECT_EQ(dotConnectShape(1).lines.size(), 22u);
    // Fixed values pin the order of the tables. The loop above compares a table with itself and
    // would accept any order.
    EXPECT_EQ(dotConnectShape(0).lineBetween(5, 11), 14);
    EXPECT_EQ(dotConnectShape(1).lineBetween(17, 3), 5);
}

}  // namespace
}  // namespace leveltest
