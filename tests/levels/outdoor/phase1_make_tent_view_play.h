#pragma once

#include "levels/outdoor/phase1_make_tent_view.h"
#include "support/driver.h"

namespace outdoortest {

// Level 15 played the way a player does, on placeholder art (every picture 128 x 128, the
// skeleton answering every animation); shared by the tent's tests and its benchmark. Each step
// leaves the tent at the step that follows it and checks nothing.
struct TentPlay {
    Phase1_makeTentView* openTent();
    // The story skipped and its 2.5 s held close over: the colours are up (step 0).
    void skipStory();
    // A lift on thumbnail n (1 to 4), tested in the colour popup's own space.
    void chooseColor(int n);
    // Colour 1, the two unrolling taps and the tap that opens the board, spun in: step 4.
    void unroll();
    // Presses the board part waiting for `ViewStep` and drags it onto its target.
    void placeBoardPart();
    // Presses it and lets it go after a short move up, away from every target.
    void dragBoardPartShort();
    engine::Sprite* waitingBoardPart() const;
    // Every pole, spike and blow with the waits between, until the board has folded: step 28.
    void buildOnBoard();
    // One upward drag over the tent through the three raising steps: step 31.
    void raiseTent();
    // The mattress from its corner into the tent: step 33.
    void bedTent();
    // A tap on the flag: the painter is open (step 34) and its colours have scrolled.
    void openPainter();
    // The colour item of `tag` (1001 to 1010).
    void tapColor(int tag);
    // A drag across the screen at window height y, moving `step` units at a time.
    void strokeAcross(float fromX, float toX, float y, float step);
    // A point on Done to the right of the colour items that reach up under it.
    engine::Vec2 donePoint() const;
    void tapDone();
    // From the story to the open painter.
    void playToPainter();
    // From the story to the painter's Done.
    void playToDone();

    // A touch at a point of the tent's layer (lifted at once).
    void tapInTent(engine::Vec2 point);
    engine::Vec2 boardToWorld(engine::Vec2 point) const;
    engine::Vec2 tentToWorld(engine::Vec2 point) const;

    quilltest::Driver* driver = nullptr;
    Phase1_makeTentView* tent = nullptr;
};

}  // namespace outdoortest
