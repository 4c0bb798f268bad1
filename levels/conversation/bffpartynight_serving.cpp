/*
 * Takes a placed snack from the floor, carries it with the finger, feeds it to the girl whose
 * target it meets and ends the game when everything is eaten. FoodTable holds the differences
 * between the snacks, and the methods read the matching row. A Food's state drives the flow:
 * takeFood sets InHand with the part number, serve moves it on to Served or back to OnFloor, and
 * letFoodGo returns what is still in hand. takeFood must come first, because the later steps index
 * parts with inHand. update watches the states and calls finishSnackGame.
 */
#include <algorithm>
#include <array>

#include "levels/conversation/bffpartynight.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr int FloorZ = 2;
constexpr float OrderVoiceGuard = 4.0f;
constexpr float BiteSeconds = 0.3f;
constexpr float GlassEmptySeconds = 1.0f;
constexpr float ColdDrinkLingers = 1.2f;
constexpr float LineAfterGame = 3.0f;
constexpr const char* EatingSound = "1.Bff_Party_Girl_1_Eating.mp3";
constexpr const char* DrinkSound = "1.Bff_Party_Girl_1_Drink.mp3";

// How one snack is taken, carried, served and let go; a row names only what differs from here.
struct FoodRow {
    Snack snack;
    // The middle of its three parts, any one of its pieces, or the placed thumbnail itself.
    enum class Grip { MiddlePart, AnyPiece, PlacedThumb } grip = Grip::MiddlePart;
    // Of the first four rows only the first hit is taken; the pieces are tested after them.
    bool firstHitWins = true;
    // z-orders while carried: per part for MiddlePart (the last repeats), the piece's otherwise.
    std::array<int, 3> handZ = {50, 50, 50};
    // Said when taken, at most once per OrderVoiceGuard; the cold drink's cuts in every time.
    const char* orderVoice = nullptr;
    bool orderCutsIn = false;
    // For the water, whose three parts share one home, moving them all to the finger keeps the
    // glass together.
    bool carriesAllParts = false;
    const char* sound = EatingSound;
    const char* animation = "Eating";
    // A bite shrinks into the mouth, the glass empties, the cold drink lingers by the girl.
    enum class Served { Bite, GlassEmpties, Lingers } served = Served::Bite;
    float touchOffAfterServing = 1.0f;
    int bitesNeeded = 1;
    // Let go: the carried part or every part goes home; the carried part's z or all parts' z
    // goes back to floorZ.
    bool allPartsGoHome = false;
    bool allPartsGetFloorZ = false;
    int floorZ = FloorZ;
    bool restartsGlances = false;
};

using Grip = FoodRow::Grip;
using Served = FoodRow::Served;

// In the order the touch handlers test and serve them.
constexpr std::array<FoodRow, SnackCount> FoodTable{{
    {.snack = Snack::Popcorn,
     .handZ = {50, 51, 50},
     .orderVoice = "Serve the popcorn.mp3",
     .allPartsGetFloorZ = true,
     .restartsGlances = true},
    {.snack = Snack::Fries, .handZ = {50, 51, 50}, .allPartsGetFloorZ = true},
    {.snack = Snack::Water,
     .orderVoice = "Give them some water.mp3",
     .carriesAllParts = true,
     .sound = DrinkSound,
     .animation = "Drink",
     .served = Served::GlassEmpties,
     .touchOffAfterServing = 2.0f,
     .allPartsGoHome = true,
     .allPartsGetFloorZ = true},
    {.snack = Snack::ColdDrink,
     .grip = Grip::PlacedThumb,
     .handZ = {55, 55, 55},
     .orderVoice = "Give them cold drink.mp3",
     .orderCutsIn = true,
     .sound = DrinkSound,
     .animation = "Drink",
     .served = Served::Lingers,
     .floorZ = 1},
    {.snack = Snack::Sandwiches,
     .grip = Grip::AnyPiece,
     .firstHitWins = false,
     .orderVoice = "Serve the sandwiches.mp3",
     .bitesNeeded = 3},
    {.snack = Snack::Pizza,
     .grip = Grip::AnyPiece,
     .firstHitWins = false,
     .handZ = {55, 55, 55},
     .orderVoice = "Serve a delicious pizza.mp3",
     .bitesNeeded = 4,
     .allPartsGoHome = true},
}};

const FoodRow& rowOf(Snack snack) {
    for (const FoodRow& row : FoodTable) {
        if (row.snack == snack) return row;
    }
    return FoodTable.front();
}

void playEffect(const std::string& file) {
    audio::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// Hidden nodes never count, which keeps foods not yet placed and bites already eaten out of reach.
bool touched(engine::Node* node, const engine::Vec2& point) {
    return node->isVisible() && node->getBoundingBox().containsPoint(point);
}

}  // namespace

// A popcorn hit skips the fries, the water and the cold drink, but sandwiches and pizza are still
// tested, so one touch can put more than one food in hand. serveCarriedFood and letFoodGo
// therefore loop over the whole table.
void Bffpartynight::tryTakeFood() {
    bool firstHitTaken = false;
    for (const FoodRow& row : FoodTable) {
        if (row.firstHitWins && firstHitTaken) {
            continue;
        }
        const bool taken = takeFood(row.snack);
        firstHitTaken = firstHitTaken || (taken && row.firstHitWins);
    }
}

bool Bffpartynight::takeFood(Snack snack) {
    const FoodRow& row = rowOf(snack);
    Food& taken = food(snack);
    int part = Food::NoPart;
    switch (row.grip) {
        case Grip::MiddlePart:
            part = touched(taken.parts[1], touchPoint) ? 1 : Food::NoPart;
            break;
        case Grip::PlacedThumb:
            // Standing on the spot is required here and ruled out in tryPickThumb, so one touch
            // cannot both pick the thumbnail and take the drink.
            part = touched(taken.parts[0], touchPoint) && standsOnSpot(1) ? 0 : Food::NoPart;
            break;
        case Grip::AnyPiece:
            // Where pieces overlap, the touched piece with the lowest index wins.
            for (size_t i = 0; i < taken.parts.size() && part == Food::NoPart; ++i) {
                if (touched(taken.parts[i], touchPoint)) part = static_cast<int>(i);
            }
            break;
    }
    if (part == Food::NoPart) {
        return false;
    }
    taken.state = FoodState::InHand;
    taken.inHand = part;
    if (row.grip == Grip::MiddlePart) {
        for (size_t i = 0; i < taken.parts.size(); ++i) {
            // With {50, 51, 50} the carried middle part is drawn above its neighbours; a fourth
            // part would also get 50.
            taken.parts[i]->setLocalZOrder(row.handZ[std::min(i, row.handZ.size() - 1)]);
        }
    } else {
        taken.parts[static_cast<size_t>(part)]->setLocalZOrder(row.handZ[0]);
    }
    if (row.orderCutsIn) {
        audio::AudioEngine::getInstance()->stopAllEffects();
        TapSound();
        playEffect(row.orderVoice);
    } else {
        // The voice comes before the tap because orderVoice stops all effects first and would cut
        // off a tap already sounding.
        if (row.orderVoice != nullptr) orderVoice(taken, row.orderVoice);
        TapSound();
    }
    hintLayer->HideHint();
    return true;
}

// A repeat within 4 seconds returns before stopAllEffects, so it neither restarts the line nor
// silences other sounds. The flag is cleared by an action on the level that keeps a reference to
// the food, so the Food object must stay in place until then.
void Bffpartynight::orderVoice(Food& ordered, const char* file) {
    if (ordered.orderVoiceBusy) {
        return;
    }
    audio::AudioEngine::getInstance()->stopAllEffects();
    playEffect(file);
    ordered.orderVoiceBusy = true;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(OrderVoiceGuard),
        engine::CallFunc::create([&ordered] { ordered.orderVoiceBusy = false; })));
}

// Returns the girl's number counted from 1, leaving 0 to mean no hit; if the part overlaps two
// targets, the lower number wins.
int Bffpartynight::targetHit(engine::Node* carried) const {
    if (!carried->isVisible()) {
        return 0;
    }
    for (size_t i = 0; i < feedTarget.size(); ++i) {
        if (feedTarget[i]->getBoundingBox().intersectsRect(carried->getBoundingBox())) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

void Bffpartynight::feedGirl(int target, const std::string& sound, const std::string& animation) {
    settingPanel->ShowSettingPanel();
    skeleton::SkeletonAnimation* girl = girls[static_cast<size_t>(target - 1)];
    girl->clearTracks();
    playEffect(sound);
    girl->setAnimation(0, animation, false);
    // Queued behind the single play on track 0, the looping Idle takes over when the eating or
    // drinking ends.
    girl->addAnimation(0, "Idle", true, 0);
}

void Bffpartynight::eatBite(engine::Node* bite, int target) {
    const engine::Vec2 mouth = feedTarget[static_cast<size_t>(target - 1)]->getPosition();
    bite->setPosition(mouth);
    // Hiding after the shrink matters: touched skips invisible nodes, so an eaten piece cannot be
    // taken and counted twice.
    bite->runAction(engine::Sequence::create(engine::ScaleTo::create(BiteSeconds, 0.0f),
                                             engine::Hide::create()));
    eatingParticle->setPosition(mouth);
    eatingParticle->resetSystem();
}

void Bffpartynight::carry(Snack snack) {
    const FoodRow& row = rowOf(snack);
    Food& carried = food(snack);
    const engine::Vec2 inHand{touchPoint.x, touchPoint.y + static_cast<float>(I5_Width)};
    for (size_t i = 0; i < carried.parts.size(); ++i) {
        if (row.carriesAllParts || static_cast<int>(i) == carried.inHand) {
            carried.parts[i]->setPosition(inHand);
            settingPanel->HideSettingPanel();
        }
    }
}

void Bffpartynight::serveCarriedFood() {
    for (const FoodRow& row : FoodTable) {
        Food& carried = food(row.snack);
        if (carried.state != FoodState::InHand) {
            continue;
        }
        // The food moves before the test so that the hit is judged at the finger's new position.
        carry(row.snack);
        if (const int target = targetHit(carried.parts[static_cast<size_t>(carried.inHand)])) {
            serve(row.snack, target);
        }
    }
}

void Bffpartynight::serve(Snack snack, int target) {
    const FoodRow& row = rowOf(snack);
    Food& served = food(snack);
    engine::Sprite* part = served.parts[static_cast<size_t>(served.inHand)];
    const engine::Vec2 mouth = feedTarget[static_cast<size_t>(target - 1)]->getPosition();
    feedGirl(target, row.sound, row.animation);
    switch (row.served) {
        case Served::Bite:
            eatBite(part, target);
            break;
        case Served::GlassEmpties:
            for (engine::Sprite* glassPart : served.parts) {
                // With the anchor at the bottom centre, scaling the height to 0 lowers the part's
                // top towards its base. Just the carried part, placed 5 units higher than the
                // others, is scaled; the callback then hides all the parts together.
                glassPart->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
                glassPart->setPosition(mouth.x, mouth.y - 85.0f);
            }
            part->setPosition(mouth.x, mouth.y - 80.0f);
            part->runAction(
                engine::Sequence::create(engine::ScaleTo::create(GlassEmptySeconds, 0.8f, 0.0f),
                                         engine::CallFunc::create([&served] {
                                             for (engine::Sprite* glassPart : served.parts) {
                                                 glassPart->setVisible(false);
                                             }
                                         })));
            break;
        case Served::Lingers:
            part->setPosition(mouth.x + 30.0f, mouth.y - 60.0f);
            part->runAction(engine::Sequence::create(engine::DelayTime::create(ColdDrinkLingers),
                                                     engine::Hide::create(),
                                                     engine::Place::create(ParkedPosition)));
            break;
    }
    // The pause outlasts the bite (1.0 against 0.3 seconds) and the emptying glass (2.0 against
    // 1.0). The cold drink lingers 1.2 seconds, longer than its pause of 1.0, so tryPickThumb's
    // check for Served is needed as well.
    switchInputOff(InputSwitch::TouchListener, row.touchOffAfterServing);
    if (row.restartsGlances) {
        // Both keys are cleared first so that a run already pending does not overlap the one
        // scheduled here.
        unschedule(EyeblinkKey);
        unschedule(IdleKey);
        scheduleOnce([this](float) { Idle_animation(); }, IdleSwap, IdleKey);
    }
    ++served.bites;
    served.inHand = Food::NoPart;
    // Sandwiches need 3 bites: after the first and second the state is OnFloor, after the third
    // Served. Leaving InHand either way also stops letFoodGo from sending the served part home at
    // the release.
    served.state = served.bites >= row.bitesNeeded ? FoodState::Served : FoodState::OnFloor;
}

void Bffpartynight::letFoodGo() {
    for (const FoodRow& row : FoodTable) {
        Food& carried = food(row.snack);
        if (carried.state != FoodState::InHand) {
            continue;
        }
        settingPanel->ShowSettingPanel();
        const auto inHand = static_cast<size_t>(carried.inHand);
        for (size_t i = 0; i < carried.parts.size(); ++i) {
            const bool isCarried = i == inHand;
            // Letting the popcorn go sends just part 1 home but sets all three parts to z 2,
            // undoing the 50, 51, 50 of takeFood. For the cold drink home is its spot, so
            // standsOnSpot holds again and it can be retaken.
            if (row.allPartsGoHome || isCarried) {
                carried.parts[i]->setPosition(carried.homes[i]);
            }
            if (row.allPartsGetFloorZ || isCarried) {
                carried.parts[i]->setLocalZOrder(row.floorZ);
            }
        }
        carried.state = FoodState::OnFloor;
        carried.inHand = Food::NoPart;
    }
}

void Bffpartynight::update(float /*delta*/) {
    if (snackGameDone) {
        return;
    }
    for (const Food& placed : foods) {
        if (placed.state != FoodState::Served) {
            return;
        }
    }
    finishSnackGame();
}

void Bffpartynight::finishSnackGame() {
    ViewStep = 1;
    // The touch pause and the delay before stepByStep share LineAfterGame, so the two must change
    // together.
    switchInputOff(InputSwitch::TouchListener, LineAfterGame);
    background->stopAllActions();
    background->runAction(
        engine::Sequence::create(engine::DelayTime::create(LineAfterGame),
                                 engine::CallFunc::create([this] { dialogue.stepByStep(); })));
    snackGameDone = true;
    // The middle parts of the popcorn and fries are left out, because eatBite hides them itself
    // and the last shrink may still be running.
    for (engine::Sprite* leftover :
         {sandwichPlate, food(Snack::Popcorn).parts[0], food(Snack::Popcorn).parts[2],
          food(Snack::Fries).parts[0], food(Snack::Fries).parts[2], pizzaBase}) {
        leftover->setVisible(false);
    }
    unscheduleUpdate();
}
