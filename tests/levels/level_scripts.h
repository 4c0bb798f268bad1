#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "support/driver.h"

class LevelView;
class Bffpartynight;
class DialogueEngine;

// Scripted play of the conversation levels, the way a player taps through them; shared by the
// level tests and the level-1 benchmark. No assertions here: the tests check between the steps.
namespace levelscript {

// Art with the sizes the hit tests rely on, and skeletons with the levels' animation names.
void writeConversationFixtures(quilltest::Fixtures& fixtures);

// Points are in the level layer's design space, which the tall-screen squeeze moves on screen.
void tapIn(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 point);
void dragIn(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 from, engine::Vec2 to,
            int steps = 4);
void tapNode(quilltest::Driver& driver, engine::Node* node);

// From the level screen's card of `level` to the running level; false when it never arrives.
bool openFromCard(quilltest::Driver& driver, int level, const std::string& levelClass);

// The dialogue of a conversation level's layer.
DialogueEngine& dialogueOf(LevelView* level);

// Taps skip and waits until the first line has started.
void skipStory(quilltest::Driver& driver, LevelView* level);
// Taps the next button and waits until input is back.
void tapNext(quilltest::Driver& driver, LevelView* level, float inputBackAfter);

// Level 1's snack game, in the shortest order.
void placeSnack(quilltest::Driver& driver, Bffpartynight* level, int thumb);
void turnToSecondPage(quilltest::Driver& driver, Bffpartynight* level);
void serveFood(quilltest::Driver& driver, Bffpartynight* level, engine::Node* food, int target);
void placeAllSnacks(quilltest::Driver& driver, Bffpartynight* level);
void serveAllSnacks(quilltest::Driver& driver, Bffpartynight* level);

// Taps next through every remaining line and waits for the well-done popup.
void finishDialogue(quilltest::Driver& driver, LevelView* level, float inputBackAfter);

// Level 1 from its card to its well-done popup; nullptr when the popup never comes.
Bffpartynight* playLevel1(quilltest::Driver& driver);

}  // namespace levelscript
