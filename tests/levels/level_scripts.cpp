/*
 * Plays the conversation levels by sending touches to the driver and advancing its clock. Small
 * steps convert layer points to world points, tap or drag, then wait long enough for the level to
 * take input again; the larger steps chain them, up to a full run of level 1. The order matters: a
 * card opens the level, the story is skipped, snacks are placed and then served, and the remaining
 * dialogue leads to the popup. Progress lives in the level object and the driver, so each step
 * relies on the state left by the one before.
 */
#include "level_scripts.h"

#include "levels/conversation/bffpartynight.h"
#include "levels/conversation/chat_level.h"
#include "screenkit/helpers.h"
#include "shell/level_screen.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"

namespace levelscript {

namespace {
// Waits below add two of these frames, so a timer ending exactly on the wait has fired before the
// next touch.
constexpr float Frame = 1.0f / 60.0f;
constexpr float ServeTouchOff = 1.0f;
constexpr float WaterTouchOff = 2.0f;
}  // namespace

void writeConversationFixtures(quilltest::Fixtures& fixtures) {
    fixtures.png("Setting_Skip.png", 100, 60);
    fixtures.png("Thinking_next.png", 80, 80);
    fixtures.png("Common_ArrowIndication.png", 40, 60);
    fixtures.png("BFF_party_next.png", 60, 60);
    fixtures.png("BFF_party_prev.png", 60, 60);
    // Numbered files start at 1, so k = 6 writes BFF_object_thumb_6.png, the last of the six
    // thumbs that placeAllSnacks drags.
    for (int k = 1; k <= 6; ++k) {
        fixtures.png("BFF_object_thumb_" + std::to_string(k) + ".png", 60, 60);
    }
    for (int i = 1; i <= 3; ++i) {
        fixtures.png("BFF_Popcorn_part_" + std::to_string(i) + ".png", 60, 60);
        fixtures.png("French_frie_part_" + std::to_string(i) + ".png", 50, 60);
        fixtures.png("BFF_glass_sub_part_" + std::to_string(i) + ".png", 40, 60);
        fixtures.png("BFF_sandwich_use_" + std::to_string(i) + ".png", 50, 24);
    }
    for (int i = 1; i <= 5; ++i) {
        fixtures.png("BFF_Pizza_part_" + std::to_string(i) + ".png", 40, 40);
    }
    fixtures.png("Setting_close.png", 60, 60);
    // The numbers are clip lengths in seconds. All three girls share one map, so a clip added here
    // exists for each of them.
    const std::map<std::string, float> girl{{"Idle", 1.0f},  {"Idle_EB", 1.0f},   {"Left", 0.8f},
                                            {"Right", 0.8f}, {"Lipsing_1", 0.4f}, {"Eating", 1.2f},
                                            {"Drink", 1.2f}};
    fixtures.skeleton("girl_1", girl);
    fixtures.skeleton("girl_2", girl);
    fixtures.skeleton("girl_3", girl);
    const std::map<std::string, float> chat{
        {"Chat_Girl", 0.5f}, {"Chat_boy", 0.5f}, {"Idle", 1.0f}, {"Idle_EB", 1.0f}};
    fixtures.skeleton("chat", chat);
    fixtures.skeleton("chat_chatting", chat);
    fixtures.skeleton(
        "6_Outside theater Talk",
        {{"Lipsing_G", 0.5f}, {"Lipsing_B", 0.5f}, {"Idle", 1.0f}, {"Idle_EB", 1.0f}});
}

void tapIn(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 point) {
    driver.tap(layer->convertToWorldSpace(point));
}

void dragIn(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 from, engine::Vec2 to,
            int steps) {
    driver.drag(layer->convertToWorldSpace(from), layer->convertToWorldSpace(to), steps);
}

void tapNode(quilltest::Driver& driver, engine::Node* node) {
    driver.tap(driver.worldCentre(node));
}

bool openFromCard(quilltest::Driver& driver, int level, const std::string& levelClass) {
    replace_scene_value = level;
    if (!driver.enterScene(LevelScreen::createScene())) {
        return false;
    }
    auto* screen = driver.layerAs<LevelScreen>();
    // The cards answer once the background has faded in.
    driver.advance(2.05f);
    // Levels count from 1 and cards from 0: level 1 taps cards[0]. A level below 1 would wrap to a
    // huge index.
    tapNode(driver, screen->cards[static_cast<size_t>(level - 1)]);
    return driver.runUntil([&driver, &levelClass] { return driver.layerClass() == levelClass; },
                           5.0f);
}

// Tries the party level first and takes anything else as a ChatLevel. The second cast is to a
// reference, so a layer of neither class throws std::bad_cast instead of returning null.
DialogueEngine& dialogueOf(LevelView* level) {
    if (auto* party = dynamic_cast<Bffpartynight*>(level)) return party->dialogue;
    return dynamic_cast<ChatLevel&>(*level).dialogue;
}

void skipStory(quilltest::Driver& driver, LevelView* level) {
    driver.frames(1);
    tapNode(driver, level->story.skipButton);
    driver.advance(1.0f + 2 * Frame);
}

// `inputBackAfter` is in seconds and depends on the line being left: playLevel1 passes 0 for the
// first line and 0.5 for those after the snack game.
void tapNext(quilltest::Driver& driver, LevelView* level, float inputBackAfter) {
    tapNode(driver, dialogueOf(level).nextButton);
    driver.advance(inputBackAfter + 2 * Frame);
}

// Drags thumb 1 to 6 from its home to its spot. The touch is written out instead of using dragIn
// because the finger has to rest between the pick and the first move.
void placeSnack(quilltest::Driver& driver, Bffpartynight* level, int thumb) {
    const auto i = static_cast<size_t>(thumb - 1);
    const engine::Vec2 home = level->thumbHome[i];
    const engine::Vec2 spot = level->thumbSpot[i];
    // The finger ends this far below the spot, the same offset serveFood uses below a mouth.
    const auto lift = static_cast<float>(I5_Width);
    driver.touchBegin(0, level->convertToWorldSpace(home));
    // The arrow that takes the drop shows 0.1 s after the pick.
    driver.advance(0.2f);
    constexpr int Steps = 4;
    for (int s = 1; s <= Steps; ++s) {
        // Runs through 0.25, 0.5, 0.75 and 1, so the last move is already at the drop point. With
        // home.y 100, spot.y 300 and a lift of 40, the finger passes y 140, 180, 220 and 260.
        const float t = static_cast<float>(s) / Steps;
        const engine::Vec2 point{home.x + (spot.x - home.x) * t,
                                 home.y + (spot.y - lift - home.y) * t};
        driver.touchMove(0, level->convertToWorldSpace(point));
        driver.frames(1);
    }
    driver.touchEnd(0, level->convertToWorldSpace({spot.x, spot.y - lift}));
    driver.frames(1);
}

void turnToSecondPage(quilltest::Driver& driver, Bffpartynight* level) {
    tapNode(driver, level->nextPageArrow);
    driver.advance(0.5f);
}

// `target` counts from 1, so 3 means feedTarget[2]. The food's position is read at the call, so it
// must have come to rest where it can be picked up.
void serveFood(quilltest::Driver& driver, Bffpartynight* level, engine::Node* food, int target) {
    const engine::Vec2 from = food->getPosition();
    const engine::Vec2 mouth = level->feedTarget[static_cast<size_t>(target - 1)]->getPosition();
    dragIn(driver, level, from, {mouth.x, mouth.y - static_cast<float>(I5_Width)});
    // Water is recognised by its sprite, not by the target, and needs the longer wait of 2 s
    // instead of 1 s before the next touch.
    const bool water = food == level->food(Snack::Water).parts[1];
    driver.advance((water ? WaterTouchOff : ServeTouchOff) + 2 * Frame);
}

void placeAllSnacks(quilltest::Driver& driver, Bffpartynight* level) {
    for (int k = 1; k <= 3; ++k) {
        placeSnack(driver, level, k);
    }
    // Thumbs 4 to 6 are dragged only after the page turn, whose half second must pass before the
    // first of them is picked.
    turnToSecondPage(driver, level);
    for (int k = 4; k <= 6; ++k) {
        placeSnack(driver, level, k);
    }
}

void serveAllSnacks(quilltest::Driver& driver, Bffpartynight* level) {
    serveFood(driver, level, level->food(Snack::Popcorn).parts[1], 3);
    serveFood(driver, level, level->food(Snack::Fries).parts[1], 1);
    serveFood(driver, level, level->food(Snack::Water).parts[1], 2);
    // This serving drags the first thumb's own sprite, not a food part, so placeSnack must have
    // moved it to its spot before.
    serveFood(driver, level, level->thumbs[0], 3);
    for (engine::Sprite* piece : level->food(Snack::Sandwiches).parts) {
        serveFood(driver, level, piece, 1);
    }
    for (engine::Sprite* slice : level->food(Snack::Pizza).parts) {
        serveFood(driver, level, slice, 2);
    }
}

// Stops tapping when the next button is hidden, when it is parked, or after 40 taps. The wait for
// the popup may run out after 7 s without a sign here, so callers look for the popup themselves,
// as playLevel1 does.
void finishDialogue(quilltest::Driver& driver, LevelView* level, float inputBackAfter) {
    // More taps than any script has lines: a stuck dialogue ends the loop too.
    for (int tap = 0; tap < 40 && dialogueOf(level).nextButton->isVisible() &&
                      dialogueOf(level).nextButton->getPosition() != ParkedPosition;
         ++tap) {
        tapNext(driver, level, inputBackAfter);
    }
    driver.runUntil([level] { return level->getChildByTag(ExitPopupTag) != nullptr; }, 7.0f);
}

Bffpartynight* playLevel1(quilltest::Driver& driver) {
    if (!openFromCard(driver, 1, "Bffpartynight")) {
        return nullptr;
    }
    auto* level = driver.layerAs<Bffpartynight>();
    skipStory(driver, level);
    // One line comes before the snack game; the other lines wait until all the food is served.
    tapNext(driver, level, 0.0f);
    placeAllSnacks(driver, level);
    serveAllSnacks(driver, level);
    // The dialogue needs these 3 s after the last serving. Without them finishDialogue could find
    // no next button to tap and go straight to waiting for the popup.
    driver.advance(3.0f + 2 * Frame);
    finishDialogue(driver, level, 0.5f);
    return level->getChildByTag(ExitPopupTag) != nullptr ? level : nullptr;
}

}  // namespace levelscript
