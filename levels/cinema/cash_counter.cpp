/*
 * Runs a drag-and-drop payment: init() builds the drawer and six payment items, levelTouchBegan()
 * picks one up, levelTouchMoved() carries it until it meets its slot, and drop() sends it to its
 * landing place. A release elsewhere slides it home. Opacity is the shared record of progress: an
 * item at ReadyOpacity is still to be paid, and drop() changes it to MarkedOpacity for good. Each
 * landing calls CheckViewDone(), which changes the scene when no item is left ready. The handlers
 * share dragKind, draggedIndex and dragHome, set together at pick-up.
 */
#include "levels/cinema/cash_counter.h"

#include "bridge/demo_class.h"
#include "levels/cinema/box_meets_circle.h"
#include "levels/cinema/cinema_outing.h"
#include "levels/cinema/drawer_slot.h"
#include "levels/cinema/movie_view.h"
#include "levels/cinema/numbered_name.h"
#include "levels/cinema/pop_corn_view.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/local_z_order_action.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

namespace {

// Payment items wait at 6, over the counter top at 5, rise to 20 while dragged, and end at 2,
// under the counter top and level with the drawer layer.
constexpr int PayZ = 6;
constexpr int DraggedZ = 20;
constexpr int LandedZ = 2;
constexpr int CoinChoices[3] = {1, 2, 5};
constexpr int NoteChoices[4] = {10, 20, 100, 500};
const engine::Vec2 CoinsAt[3] = {{288.0f, 925.0f}, {181.0f, 789.0f}, {609.0f, 901.0f}};
const engine::Vec2 NotesAt[3] = {{287.0f, 812.0f}, {474.0f, 814.0f}, {685.0f, 813.0f}};

struct Pile {
    const char* image;
    std::array<engine::Vec2, 5> spots;
};
const Pile CoinPiles[3] = {
    {"CC_Coin_1.png",
     {{{520.0f, 378.0f}, {521.0f, 327.0f}, {483.0f, 345.0f}, {460.0f, 325.0f}, {444.0f, 368.0f}}}},
    {"CC_Coin_2.png",
     {{{315.0f, 381.0f}, {315.0f, 350.0f}, {319.0f, 325.0f}, {266.0f, 363.0f}, {261.0f, 331.0f}}}},
    {"CC_Coin_5.png",
     {{{104.0f, 381.0f}, {94.0f, 350.0f}, {119.0f, 355.0f}, {66.0f, 363.0f}, {33.0f, 361.0f}}}},
};

struct Bunch {
    int value;
    engine::Vec2 position;
};
const Bunch NoteBunches[4] = {{10, {693.0f, 560.0f}},
                              {20, {482.0f, 547.0f}},
                              {100, {263.0f, 549.0f}},
                              {500, {74.0f, 554.0f}}};

}  // namespace

engine::Scene* CashCounter::createScene1(bool afterTickets) {
    return LevelView::createScene<CashCounter>(
        [afterTickets](CashCounter& counter) { counter.afterTickets = afterTickets; });
}

bool CashCounter::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor: CashCounter";
    if (!beginLevel(cinemaOutingProfile(), setup)) {
        return false;
    }
    background = createSprite(this, "cash_counter_view_bg.png", 384.0f, 512.0f);
    engine::Sprite* counterTop = createSprite(this, "up_part.png", 449.0f, 420.0f, 5);
    addSettingPanel(1000);
    Create_Drawer();
    Create_Move();
    addParticleLayer(50);
    addHintLayer(50);
    idleCarrier.setUp(*this);
    scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
    scheduleOnce([this](float) { Show_StartingHint(); }, 1.0f, "Show_StartingHint");
    addKeyboardListener(1.0f);
    addTouchListener(true);
    squeezeForTallScreen();
    if (isIphone5) {
        background->setScaleY(1.3f);
        counterTop->setScaleY(1.2f);
    }
    idleCarrier.arm();

    praise.table = profile().praise;
    praise.guard = background;
    praise.play = [](const std::string& voice) {
        demoClass::PlayVocal(voice, 0.0f);
        return TagVocal;
    };
    return true;
}

void CashCounter::Create_Drawer() {
    drawerLayer = engine::Layer::create();
    addChild(drawerLayer, 2);
    createSprite(drawerLayer, "CC_Drawer.png", 384.0f, 512.0f, 1);
    createSprite(drawerLayer, "CC_DrawerTop.png", 384.0f, 512.0f, 5);
    for (const Pile& pile : CoinPiles) {
        for (const engine::Vec2& spot : pile.spots) {
            createSprite(drawerLayer, pile.image, spot, 2);
        }
    }
    for (const Bunch& bunch : NoteBunches) {
        createSprite(drawerLayer, numberedName("CC_noteBunch_%d.png", bunch.value), bunch.position,
                     2);
    }
}

void CashCounter::Create_Move() {
    for (size_t i = 0; i < payCoins.size(); ++i) {
        // Draws are independent, so values may repeat; three 5 coins all go to the same slot.
        // Every choice here needs an entry in the slot table, as drop() and the hint dereference
        // the lookup.
        coinValues[i] = CoinChoices[engine::random() % 3];
        payCoins[i] =
            createSprite(this, numberedName("CC_Coin_%d_Big.png", coinValues[i]), CoinsAt[i], PayZ);
        // Anchored at the bottom middle, a dragged coin stands on the touch point, and its box
        // reaches upward from there.
        payCoins[i]->setAnchorPoint({0.5f, 0.0f});
    }
    for (size_t i = 0; i < payNotes.size(); ++i) {
        noteValues[i] = NoteChoices[engine::random() & 3];
        payNotes[i] =
            createSprite(this, numberedName("CC_note_%d.png", noteValues[i]), NotesAt[i], PayZ);
        payNotes[i]->setRotation(engine::random(-10.0f, 10.0f));
    }
}

void CashCounter::Start_Vocal() {
    audio::AudioEngine::getInstance()->playEffect("Complete the payment process.mp3");
}

void CashCounter::Show_StartingHint() {
    const engine::Vec2 from = payCoins[0]->getPosition();
    const engine::Vec2 to = drawerSlotFor(coinValues[0])->burstPoint;
    // A first coin of value 1 at (288, 925) gives a hint from (268, 975) to (481, 310).
    hintLayer->OneWayHintAnimation(1.0f, from.x - 20.0f, from.y + 50.0f, to.x, to.y, -1, 2);
}

// Meaningful only during a drag: with dragKind at Nothing it would return a note, so callers fetch
// the item before clearing dragKind.
engine::Sprite* CashCounter::dragged() const {
    const auto i = static_cast<size_t>(draggedIndex);
    return dragKind == Coin ? payCoins[i] : payNotes[i];
}

int CashCounter::draggedValue() const {
    const auto i = static_cast<size_t>(draggedIndex);
    return dragKind == Coin ? coinValues[i] : noteValues[i];
}

void CashCounter::levelTouchBegan(engine::Touch* /*touch*/) {
    for (int i = 0; i < 3; ++i) {
        for (int kind : {Coin, Note}) {
            engine::Sprite* item =
                kind == Coin ? payCoins[static_cast<size_t>(i)] : payNotes[static_cast<size_t>(i)];
            // Items already paid or still moving are skipped. Coin i is tested before note i, so
            // where boxes overlap the first match wins, whatever is drawn on top.
            if (!item->getBoundingBox().containsPoint(touchPoint) ||
                item->getNumberOfRunningActions() > 0 || item->getOpacity() != ReadyOpacity) {
                continue;
            }
            TapSound();
            settingPanel->HideSettingPanel();
            dragKind = kind;
            draggedIndex = i;
            hintLayer->HideHint();
            item->stopAllActions();
            item->setLocalZOrder(DraggedZ);
            // Saved before the item jumps to the finger; afterwards the way home would be lost.
            dragHome = item->getPosition();
            item->setPosition(touchPoint);
            return;
        }
    }
}

void CashCounter::levelTouchMoved(engine::Touch* /*touch*/) {
    if (dragKind == Nothing) return;
    engine::Sprite* item = dragged();
    item->setPosition(touchPoint);
    const DrawerSlot* slot = drawerSlotFor(draggedValue());
    // For a 5 coin the drop point is (79, 361). Held at (79, 363), the coin's lower edge is 2
    // above it, within the radius of 3, so it drops; at (79, 365) the gap is 4 and the drag goes
    // on.
    if (slot != nullptr &&
        boxMeetsCircle(item->getBoundingBox(), slot->dropPoint, DrawerSlotRadius)) {
        drop();
    }
}

void CashCounter::drop() {
    engine::Sprite* item = dragged();
    const DrawerSlot& slot = *drawerSlotFor(draggedValue());
    settingPanel->ShowSettingPanel();
    audio::AudioEngine::getInstance()->playEffect(slot.sound);
    Appreciation();
    if (slot.turned) item->setRotation(-90.0f);
    particleLayer->ResetParticle(false, slot.burstPoint, 0.1f);
    // Ends the drag while the finger is still down, so later moves do nothing and
    // levelTouchEnded() won't send the item home.
    dragKind = Nothing;
    item->stopAllActions();
    // Marked before the slide starts, so the item can't be grabbed again and already counts as
    // paid when CheckViewDone() runs.
    item->setOpacity(MarkedOpacity);
    item->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, slot.landing(item)), LocalZOrderAction::create(LandedZ),
        engine::CallFunc::create([this] { CheckViewDone(); })));
}

void CashCounter::levelTouchEnded(engine::Touch* /*touch*/) {
    settingPanel->ShowSettingPanel();
    if (dragKind == Nothing) return;
    engine::Sprite* item = dragged();
    dragKind = Nothing;
    // Touch stays off for the 0.3 s slide home, until the last step calls EnableTouch().
    input.off();
    item->stopAllActions();
    item->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::MoveTo::create(0.3f, dragHome)),
        LocalZOrderAction::create(PayZ), engine::CallFunc::create([this] { EnableTouch(); })));
}

void CashCounter::CheckViewDone() {
    // The sixth item can be dropped while the fifth is still sliding, so both landings may find
    // everything marked.
    for (size_t i = 0; i < 3; ++i) {
        if (payCoins[i]->getOpacity() == ReadyOpacity ||
            payNotes[i]->getOpacity() == ReadyOpacity) {
            return;
        }
    }
    // The background's opacity marks the scene as done, so it moves on once.
    if (background->getOpacity() != ReadyOpacity) return;
    background->setOpacity(MarkedOpacity);
    engine::Scene* next = afterTickets ? PopCornView::createScene() : MovieView::createScene();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(ChainFadeSeconds, next));
}
