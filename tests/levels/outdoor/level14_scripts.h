#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "support/driver.h"

class dot_connect;
class OutingView;
class Phase_1_TexiView;

// Scripted play of level 14, the way a player rides, sweeps, places and joins stars; shared by
// the level's tests and its benchmark. No assertions here: the tests check between the steps.
namespace level14script {

// Art whose sizes put every item of the picnic on the screen: a full-size night picture, a
// 160 x 60 broom, 24 x 24 dust, a 140 x 700 item panel with 100 x 100 buttons, 460 x 400 star
// boards with 24 x 24 stars (40 x 40 at 0.6); skeletons with the level's animation names.
void writeNightOutFixtures(quilltest::Fixtures& fixtures);

// Points of a layer's design space on the screen (the picnic is squeezed).
engine::Vec2 onScreen(engine::Node* layer, engine::Vec2 point);

// The ride as the loading screen opens it, its story not yet closed.
Phase_1_TexiView* openRide(quilltest::Driver& driver);
// Skips the ride's story and waits until the touch listener is back.
void skipRideStory(quilltest::Driver& driver, Phase_1_TexiView* ride);
// Holds the joystick until the picnic runs.
OutingView* rideToPicnic(quilltest::Driver& driver, Phase_1_TexiView* ride);

// The picnic entered straight, on its first frame.
OutingView* openPicnic(quilltest::Driver& driver);
// The touch point at which the broom held there sweeps over `layerPoint`.
engine::Vec2 broomTouchFor(OutingView* picnic, engine::Vec2 layerPoint);
// Waits until the broom has arrived, sweeps until the spot is clean and waits until the item
// panel is open; false when the sweep never completes.
bool sweepClean(quilltest::Driver& driver, OutingView* picnic);
// Presses main button `item` and drags its picture onto the item's place; the finger stays down
// until release().
void pickAndDrop(quilltest::Driver& driver, OutingView* picnic, int item);
void release(quilltest::Driver& driver, OutingView* picnic);
void tapDone(quilltest::Driver& driver, OutingView* picnic, int subPanel);
// Picks, drops and waits for everything the drop starts; the carpet and the basket also tap their
// Done.
void placeItem(quilltest::Driver& driver, OutingView* picnic, int item);

// The star puzzle: a board tapped open, a star on the screen, a drag along stars by number, and
// every line of a shape, one drag per line.
void openBoard(quilltest::Driver& driver, dot_connect* puzzle, int shape);
engine::Vec2 starPoint(quilltest::Driver& driver, dot_connect* puzzle, int shape, int star);
void dragAlong(quilltest::Driver& driver, dot_connect* puzzle, int shape,
               const std::vector<int>& stars);
void drawShape(quilltest::Driver& driver, dot_connect* puzzle, int shape);

// Level 14 from its card on the level screen to its well-done popup, the binoculars last;
// nullptr when the popup never comes.
OutingView* playLevel14(quilltest::Driver& driver);

}  // namespace level14script
