#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "support/driver.h"

class DinnerView;
class ProposeView;
class Kissing_view_1;

// Level 10 played the way a player plays it, over the placeholder art (128 x 128 pictures,
// 100 x 200 skeletons): shared by the dinner tests and the level-10 benchmark. Points are in the
// level layer's design space; no assertions here.
namespace dinnerscript {

// A finger put down at the first point, moved through the others and lifted at the last.
void trace(quilltest::Driver& driver, engine::Node* layer, const std::vector<engine::Vec2>& path);
void tapAt(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 point);
bool waitForStep(quilltest::Driver& driver, const int& step, int value, float timeout);

// From the story's skip to the candle task's start.
void skipToCandles(quilltest::Driver& driver, DinnerView* dinner);
// Open the popup and the box, take a match, strike it and light both candles.
void lightCandles(quilltest::Driver& driver, DinnerView* dinner);
// From the end of step 8 through the music panel's done item and the champagne to step 9.
void musicAndChampagne(quilltest::Driver& driver, DinnerView* dinner, int track = -1);
// From the bottle's arrival: both pours and both glasses handed over.
void pourAndGive(quilltest::Driver& driver, DinnerView* dinner);
// Drag the dish of that number onto the plate of whoever wishes now.
void serveDish(quilltest::Driver& driver, DinnerView* dinner, int dish);
// Every bite and both sips, until the next button pulses.
void feedEveryone(quilltest::Driver& driver, DinnerView* dinner);
// Taps the pulsing next button and waits for what it starts.
void tapNextButton(quilltest::Driver& driver, DinnerView* dinner);

// The whole dinner from its card, to the next arrow's tap; the proposal's accepting tap and
// its arrow; the kiss. Each returns the next scene's layer, nullptr when it never came.
DinnerView* openDinner(quilltest::Driver& driver);
ProposeView* playDinner(quilltest::Driver& driver, DinnerView* dinner);
Kissing_view_1* playProposal(quilltest::Driver& driver, ProposeView* proposal);
bool playKiss(quilltest::Driver& driver, Kissing_view_1* kiss);
bool playLevel10(quilltest::Driver& driver);

}  // namespace dinnerscript
