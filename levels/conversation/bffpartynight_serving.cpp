#include "levels/conversation/bffpartynight.h"
#include "levels/conversation/snack_layout.h"
#include "platform/audio/audio_engine.h"
#include "shell/globals.h"
#include "toolkit/helpers.h"
#include "toolkit/hint_animation.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr int FloorZ = 2;
constexpr int InHandZ = 50;
constexpr int TopInHandZ = 51;
constexpr int RaisedZ = 55;
constexpr int ColdDrinkFloorZ = 1;
constexpr float OrderVoiceGuard = 4.0f;
constexpr float BiteSeconds = 0.3f;
constexpr float GlassEmpties = 1.0f;
constexpr float ColdDrinkLingers = 1.2f;
constexpr float FoodTouchOff = 1.0f;
constexpr float WaterTouchOff = 2.0f;
constexpr float LineAfterGame = 3.0f;
constexpr int SandwichBitesNeeded = 3;
constexpr int PizzaBitesNeeded = 4;
constexpr const char* EatingSound = "1.Bff_Party_Girl_1_Eating.mp3";
constexpr const char* DrinkSound = "1.Bff_Party_Girl_1_Drink.mp3";

void playEffect(const std::string& file) {
    audio::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

bool touched(engine::Node* node, const engine::Vec2& point) {
    return node->isVisible() && node->getBoundingBox().containsPoint(point);
}

template <class Nodes>
void setZ(Nodes& nodes, std::initializer_list<int> zs) {
    auto z = zs.begin();
    for (engine::Node* node : nodes) {
        node->setLocalZOrder(*z);
        if (z + 1 != zs.end()) {
            ++z;
        }
    }
}

}  // namespace

void Bffpartynight::tryTakeFood() {
    takeFirstChain();
    for (size_t i = 0; i < sandwichPieces.size(); ++i) {
        if (touched(sandwichPieces[i], touchPoint)) {
            sandwichPiece = static_cast<int>(i) + 1;
            sandwichPieces[i]->setLocalZOrder(InHandZ);
            orderVoice(VoiceSandwiches, "Serve the sandwiches.mp3");
            TapSound();
            hintLayer->HideHint();
            break;
        }
    }
    for (size_t i = 0; i < pizzaSlices.size(); ++i) {
        if (touched(pizzaSlices[i], touchPoint)) {
            pizzaSlice = static_cast<int>(i) + 1;
            pizzaSlices[i]->setLocalZOrder(RaisedZ);
            orderVoice(VoicePizza, "Serve a delicious pizza.mp3");
            TapSound();
            hintLayer->HideHint();
            break;
        }
    }
}

void Bffpartynight::takeFirstChain() {
    if (touched(popcornParts[1], touchPoint)) {
        dragMode[DragPopcorn] = Held;
        setZ(popcornParts, {InHandZ, TopInHandZ, InHandZ});
        orderVoice(VoicePopcorn, "Serve the popcorn.mp3");
    } else if (touched(friesParts[1], touchPoint)) {
        dragMode[DragFries] = Held;
        setZ(friesParts, {InHandZ, TopInHandZ, InHandZ});
    } else if (touched(glassParts[1], touchPoint)) {
        dragMode[DragWater] = Held;
        setZ(glassParts, {InHandZ});
        orderVoice(VoiceWater, "Give them some water.mp3");
    } else if (touched(thumbs[0], touchPoint) && standsOnSpot(1)) {
        dragMode[DragColdDrink] = Held;
        thumbs[0]->setLocalZOrder(RaisedZ);
        // No guard: the cold drink's order cuts in at every touch.
        audio::AudioEngine::getInstance()->stopAllEffects();
        TapSound();
        playEffect("Give them cold drink.mp3");
        hintLayer->HideHint();
        return;
    } else {
        return;
    }
    TapSound();
    hintLayer->HideHint();
}

void Bffpartynight::orderVoice(VoicedSnack snack, const char* file) {
    const auto i = static_cast<size_t>(snack);
    if (orderVoiceBusy[i] != 0) {
        return;
    }
    audio::AudioEngine::getInstance()->stopAllEffects();
    playEffect(file);
    orderVoiceBusy[i] = 1;
    runAction(
        engine::Sequence::create(engine::DelayTime::create(OrderVoiceGuard),
                                 engine::CallFunc::create([this, i] { orderVoiceBusy[i] = 0; })));
}

int Bffpartynight::targetHit(engine::Node* food) const {
    if (!food->isVisible()) {
        return 0;
    }
    for (size_t i = 0; i < feedTarget.size(); ++i) {
        if (feedTarget[i]->getBoundingBox().intersectsRect(food->getBoundingBox())) {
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
    girl->addAnimation(0, "Idle", true, 0);
}

void Bffpartynight::eatBite(engine::Node* food, int target) {
    const engine::Vec2 mouth = feedTarget[static_cast<size_t>(target - 1)]->getPosition();
    food->setPosition(mouth);
    food->runAction(engine::Sequence::create(engine::ScaleTo::create(BiteSeconds, 0.0f),
                                             engine::Hide::create()));
    eatingParticle->setPosition(mouth);
    eatingParticle->resetSystem();
}

void Bffpartynight::serveDragged() {
    const engine::Vec2 inHand{touchPoint.x, touchPoint.y + static_cast<float>(I5_Width)};
    auto carry = [this, &inHand](engine::Node* node) {
        node->setPosition(inHand);
        settingPanel->HideSettingPanel();
    };

    if (dragMode[DragPopcorn] == Held) {
        carry(popcornParts[1]);
        if (const int target = targetHit(popcornParts[1])) {
            feedGirl(target, EatingSound, "Eating");
            eatBite(popcornParts[1], target);
            switchInputOff(InputSwitch::TouchListener, FoodTouchOff);
            unschedule(EyeblinkKey);
            unschedule(IdleKey);
            scheduleOnce([this](float) { Idle_animation(); }, IdleSwap, IdleKey);
            servedFlag[ServedPopcorn] = 1;
            dragMode[DragPopcorn] = 0;
        }
    }
    if (dragMode[DragFries] == Held) {
        carry(friesParts[1]);
        if (const int target = targetHit(friesParts[1])) {
            feedGirl(target, EatingSound, "Eating");
            eatBite(friesParts[1], target);
            switchInputOff(InputSwitch::TouchListener, FoodTouchOff);
            servedFlag[ServedFries] = 1;
            dragMode[DragFries] = 0;
        }
    }
    if (dragMode[DragWater] == Held) {
        for (engine::Sprite* part : glassParts) {
            carry(part);
        }
        if (const int target = targetHit(glassParts[1])) {
            feedGirl(target, DrinkSound, "Drink");
            const engine::Vec2 mouth = feedTarget[static_cast<size_t>(target - 1)]->getPosition();
            for (engine::Sprite* part : glassParts) {
                part->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
                part->setPosition(mouth.x, mouth.y - 85.0f);
            }
            glassParts[1]->setPosition(mouth.x, mouth.y - 80.0f);
            glassParts[1]->runAction(engine::Sequence::create(
                engine::ScaleTo::create(GlassEmpties, 0.8f, 0.0f), engine::CallFunc::create([this] {
                    for (engine::Sprite* part : glassParts) {
                        part->setVisible(false);
                    }
                })));
            switchInputOff(InputSwitch::TouchListener, WaterTouchOff);
            servedFlag[ServedWater] = 1;
            dragMode[DragWater] = 0;
        }
    }
    if (dragMode[DragColdDrink] == Held) {
        engine::Sprite* drink = thumbs[0];
        carry(drink);
        if (const int target = targetHit(drink)) {
            feedGirl(target, DrinkSound, "Drink");
            const engine::Vec2 mouth = feedTarget[static_cast<size_t>(target - 1)]->getPosition();
            drink->setPosition(mouth.x + 30.0f, mouth.y - 60.0f);
            drink->runAction(engine::Sequence::create(engine::DelayTime::create(ColdDrinkLingers),
                                                      engine::Hide::create(),
                                                      engine::Place::create(ParkedPosition)));
            switchInputOff(InputSwitch::TouchListener, FoodTouchOff);
            servedFlag[ServedColdDrink] = 1;
            dragMode[DragColdDrink] = 0;
        }
    }
    if (sandwichPiece != 0) {
        engine::Sprite* piece = sandwichPieces[static_cast<size_t>(sandwichPiece - 1)];
        carry(piece);
        if (const int target = targetHit(piece)) {
            feedGirl(target, EatingSound, "Eating");
            eatBite(piece, target);
            switchInputOff(InputSwitch::TouchListener, FoodTouchOff);
            if (++sandwichBites == SandwichBitesNeeded) {
                servedFlag[ServedSandwiches] = 1;
            }
            sandwichPiece = 0;
        }
    }
    if (pizzaSlice != 0) {
        engine::Sprite* slice = pizzaSlices[static_cast<size_t>(pizzaSlice - 1)];
        carry(slice);
        if (const int target = targetHit(slice)) {
            feedGirl(target, EatingSound, "Eating");
            eatBite(slice, target);
            switchInputOff(InputSwitch::TouchListener, FoodTouchOff);
            if (++pizzaBites == PizzaBitesNeeded) {
                servedFlag[ServedPizza] = 1;
            }
            pizzaSlice = 0;
        }
    }
}

void Bffpartynight::letFoodGo() {
    using namespace snack_layout;
    if (dragMode[DragPopcorn] == Held) {
        settingPanel->ShowSettingPanel();
        popcornParts[1]->setPosition(PopcornHome);
        setZ(popcornParts, {FloorZ});
        dragMode[DragPopcorn] = 0;
    }
    if (dragMode[DragFries] == Held) {
        settingPanel->ShowSettingPanel();
        friesParts[1]->setPosition(FriesHomes[1]);
        setZ(friesParts, {FloorZ});
        dragMode[DragFries] = 0;
    }
    if (dragMode[DragWater] == Held) {
        settingPanel->ShowSettingPanel();
        for (engine::Sprite* part : glassParts) {
            part->setPosition(GlassHome);
        }
        setZ(glassParts, {FloorZ});
        dragMode[DragWater] = 0;
    }
    if (dragMode[DragColdDrink] == Held) {
        settingPanel->ShowSettingPanel();
        thumbs[0]->setPosition(thumbSpot[0]);
        thumbs[0]->setLocalZOrder(ColdDrinkFloorZ);
        dragMode[DragColdDrink] = 0;
    }
    if (pizzaSlice != 0) {
        settingPanel->ShowSettingPanel();
        for (size_t i = 0; i < pizzaSlices.size(); ++i) {
            pizzaSlices[i]->setPosition(PizzaHomes[i]);
        }
        pizzaSlices[static_cast<size_t>(pizzaSlice - 1)]->setLocalZOrder(FloorZ);
        pizzaSlice = 0;
    }
    if (sandwichPiece != 0) {
        settingPanel->ShowSettingPanel();
        const auto i = static_cast<size_t>(sandwichPiece - 1);
        sandwichPieces[i]->setPosition(SandwichHomes[i]);
        sandwichPieces[i]->setLocalZOrder(FloorZ);
        sandwichPiece = 0;
    }
}

void Bffpartynight::update(float /*delta*/) {
    if (gameDone != 0) {
        return;
    }
    for (int served : servedFlag) {
        if (served != 1) {
            return;
        }
    }
    finishSnackGame();
}

void Bffpartynight::finishSnackGame() {
    ViewStep = 1;
    switchInputOff(InputSwitch::TouchListener, LineAfterGame);
    background->stopAllActions();
    background->runAction(
        engine::Sequence::create(engine::DelayTime::create(LineAfterGame),
                                 engine::CallFunc::create([this] { stepByStep(); })));
    gameDone = Held;
    for (engine::Sprite* leftover : {sandwichPlate, popcornParts[0], popcornParts[2], friesParts[0],
                                     friesParts[2], pizzaBase}) {
        leftover->setVisible(false);
    }
    unscheduleUpdate();
}
