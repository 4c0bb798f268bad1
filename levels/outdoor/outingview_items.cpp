/*
 * Runs the item half of the picnic: the panels, the drag and what each item does once it lands. A
 * press on a main button fills dragImage and whichPanelItem, each drag move goes through dragItem,
 * and the first move that covers the target ends in dropItem, whose jump calls placeItem. From
 * there the carpet and basket open a sub-panel of designs, while the other three play their effect
 * and bring the main panel back by timer. Opacity, tint and scale double as state: they tell
 * whether a sprite may be tapped, which design is chosen and whether a panel is open. The three
 * build methods must have run before any touch gets here, as the handlers use their sprites
 * without a null check.
 */
#include <string>

#include "levels/outdoor/dot_connect.h"
#include "levels/outdoor/outingview.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr int BodyTrack = 0;
constexpr float PanelSlide = 0.5f;
constexpr float PageGrow = 0.1f;
constexpr float PageScale = 1.2f;
// Seconds of the hop onto the target, and so also the wait between the drop and placeItem.
constexpr float DropJump = 0.5f;
constexpr float DropHeight = 200.0f;
constexpr float TappedBack = 2.0f;
// Longer than the 1 s until reSetPanel plus its 0.5 s slide, so the main panel is back in place
// before input is.
constexpr float BinocularsInputPause = 3.0f;
constexpr float BinocularsTapSquare = 100.0f;
constexpr float RadioNotesSeconds = 2.0f;
constexpr float HeartSeconds = 2.5f;
constexpr int ParticleZ = 15;
// Between the carpet at 0 and the kiss at 10, so the hearts rise in front of the one and behind
// the other.
constexpr int HeartZ = 9;
constexpr const char* ResetPanelKey = "reSetPanel";
constexpr const char* BinocularsInputKey = "binocularsInputBack";
const engine::Color3B ChosenTint{150, 150, 150};
const engine::Color3B White{255, 255, 255};
// The dragged picture rides 40 units above the touch so that the finger does not cover it.
const engine::Vec2 DragLift{0, 40};

struct PlacedItem {
    const char* file;
    engine::Vec2 at;  // plus I5_Width on the axes the offsets say
    // A factor for I5_Width, 1 to add it and 0 to leave it out. With an I5_Width of 44 the carpet
    // stands at 467.71 + 44 = 511.71 across and 227.22 + 44 = 271.22 up.
    float widthOffsets;
    float heightOffsets;
    int z;
    // May be null, so test it before it is turned into a std::string.
    const char* prompt;
};
// Indexed by the Item enum. The order must also match the numbered panel pictures, which are
// picked by index + 1.
constexpr PlacedItem PlacedItems[OutingView::ItemCount] = {
    {"OV_Carpet_1.png", {467.71f, 227.22f}, 1, 1, 0, "choose your favourite matt.mp3"},
    {"OV_Basket_Use_1.png", {318.11f, 235.49f}, 0, 1, 10, "select your favourite basket.mp3"},
    {"OV_Radio.png", {485.86f, 237.49f}, 0, 1, 10, "wana plays some music.mp3"},
    {"OV_Binocular.png",
     {409.15f, 501.91f},
     0,
     1,
     0,
     "lets select a telescope to look at the stars.mp3"},
    {"OV_Panel_MoveItem_5.png", {450.0f, 580.7f}, 1, 1, 10, nullptr}};

// "<prefix><n>.png"
std::string numbered(const std::string& prefix, int n) {
    // Callers pass an index + 1 because the pictures count from 1: the radio, item 2, takes
    // OV_Panel_Item_3.png.
    return prefix + std::to_string(n) + ".png";
}

// Design files of the two sub-panels: the carpets and the baskets.
constexpr const char* DesignFiles[2] = {"OV_Carpet_", "OV_Basket_Use_"};
// The icons reuse the full pictures that are placed in the scene, so each set is shrunk by its own
// factor to fit a button.
constexpr float DesignIconScale[2] = {0.12f, 0.6f};

// Makes a panel in its closed state. Closed means no width: with the anchor on the left edge,
// scaling X up to 1 unfolds it to the right.
engine::Sprite* panelSprite(engine::Node* layer) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* panel = createSprite(layer, "OV_Panel.png", -1, win.height / 2);
    panel->setAnchorPoint({0.0f, 0.5f});
    panel->setScaleX(0);
    return panel;
}

// Asks for the exact full width, so a panel halfway through its slide, at 0.6 say, counts as
// closed and its moving buttons take no taps.
bool isOpen(const engine::Node* panel) {
    return panel->getScaleX() == 1.0f;
}

// A bounding box is given in the parent's space, so the point has to be converted to the parent
// first, not to the node. A node scaled to 0 has a box shrunk to a point, which takes the options
// of the hidden page out of reach.
bool hits(engine::Node* node, const engine::Vec2& pointInItsParent) {
    return node->getBoundingBox().containsPoint(pointInItsParent);
}

}  // namespace

// Creates every item at its final place from the start, because itemTarget reads the drop targets
// from these sprites.
void OutingView::buildPlacedItems() {
    const auto i5 = static_cast<float>(I5_Width);
    for (int i = 0; i < ItemCount; ++i) {
        const PlacedItem& item = PlacedItems[i];
        engine::Sprite* placed =
            createSprite(background, item.file, item.at.x + item.widthOffsets * i5,
                         item.at.y + item.heightOffsets * i5, item.z);
        // Opacity is the item's state: 0 is not placed yet, ReadyOpacity is placed and open to
        // taps, MarkedOpacity is busy answering one.
        placed->setOpacity(0);
        placedItems[static_cast<size_t>(i)] = placed;
    }
}

void OutingView::CreateMainPanel() {
    mainPanel = panelSprite(this);
    const engine::Size size = mainPanel->getContentSize();
    for (int i = 0; i < ItemCount; ++i) {
        // Buttons stand 130 apart, the first 100 below the top edge and the fifth 130 * 4 + 100 =
        // 620 below it.
        engine::Sprite* button = createSprite(mainPanel, "OV_Panel_Button.png", size.width / 2,
                                              size.height - static_cast<float>(130 * i + 100));
        // Stays at 0 until sweepDone grows the buttons, once the sweeping is over.
        button->setScale(0);
        const engine::Size buttonSize = button->getContentSize();
        engine::Sprite* icon = createSprite(button, numbered("OV_Panel_Item_", i + 1),
                                            buttonSize.width / 2, buttonSize.height / 2);
        icon->setTag(IconTag);
        mainButtons[static_cast<size_t>(i)] = button;
    }
}

// Lays the seven designs out on two pages that share the same places: 0 to 3 on the first, 4 to 6
// on the second. Index s is 0 for the carpets and 1 for the baskets, the same numbers as in the
// Item enum, and other methods rely on that.
void OutingView::CreateSubPanel() {
    for (int s = 0; s < 2; ++s) {
        SubPanel& sub = subPanels[static_cast<size_t>(s)];
        sub.panel = panelSprite(this);
        const engine::Size size = sub.panel->getContentSize();
        sub.previousArrow =
            createSprite(sub.panel, "OV_Panel_Prev.png", size.width / 2, size.height - 60);
        // The first page is showing, so there is nothing to go back to. trySubPanel takes an arrow
        // only at ReadyOpacity.
        sub.previousArrow->setOpacity(DimmedOpacity);
        sub.nextArrow = createSprite(sub.panel, "OV_Panel_Next.png", size.width / 2, 60);
        for (int k = 0; k < OptionCount; ++k) {
            // The row is k % 4, so design 5 lands in row 1, 130 * 1 + 162 = 292 below the top,
            // right where design 1 is.
            engine::Sprite* option =
                createSprite(sub.panel, "OV_Panel_Button.png", size.width / 2,
                             size.height - static_cast<float>(130 * (k % 4) + 162));
            if (k >= 4) option->setScale(0);
            const engine::Size optionSize = option->getContentSize();
            engine::Sprite* icon = createSprite(option, numbered(DesignFiles[s], k + 1),
                                                optionSize.width / 2, optionSize.height / 2);
            icon->setScale(DesignIconScale[s]);
            icon->setTag(IconTag);
            sub.options[static_cast<size_t>(k)] = option;
        }
        // Done sits one past the designs. Loops that stop at OptionCount leave it alone, so it
        // stays visible on both pages and never gets a tint.
        sub.options[OptionCount] =
            createSprite(sub.panel, "Setting_done.png", size.width, size.height - 30);
    }
}

// Returns to the choice of items: zooms out, shows the icon that tryMainButtons hid and swaps the
// panels. It closes both sub-panels without asking which is open, so the Done button and the
// timers of the other items can share it.
void OutingView::reSetPanel() {
    ZoomOutFromPoint();
    for (engine::Sprite* button : mainButtons) {
        button->setOpacity(255);
        button->getChildByTag(IconTag)->setOpacity(255);
    }
    for (SubPanel& sub : subPanels) {
        // The height stretches to 1.2 while the width closes; openSubPanel brings it back to 1.
        sub.panel->runAction(engine::ScaleTo::create(PanelSlide, 0.0f, 1.2f));
    }
    mainPanel->runAction(engine::ScaleTo::create(PanelSlide, 1.0f, 1.0f));
}

// Gives the place of an item in the layer's space, where touchPoint and dragImage live. The way
// through world space takes in the background's current zoom, so the result holds only for the
// moment it is taken.
engine::Vec2 OutingView::itemTarget(int item) const {
    const engine::Sprite* placed = placedItems[static_cast<size_t>(item)];
    return convertToNodeSpace(background->convertToWorldSpace(placed->getPosition()));
}

void OutingView::tryMainButtons() {
    if (!isOpen(mainPanel)) return;
    const engine::Vec2 inPanel = mainPanel->convertToNodeSpace(convertToWorldSpace(touchPoint));
    for (int i = 0; i < ItemCount; ++i) {
        engine::Sprite* button = mainButtons[static_cast<size_t>(i)];
        // A background off scale 1 is still zoomed on an earlier item, and no new one may be
        // picked until it is back.
        if (!hits(button, inPanel) || background->getScaleX() != 1.0f) continue;
        TapButtonSound();
        // From here on dragItem knows what is held; -1 stands for nothing.
        whichPanelItem = i;
        const engine::Vec2 target = itemTarget(i);
        ZoomInFromPoint(target);
        button->getChildByTag(IconTag)->setOpacity(0);
        dragImage->setTexture(numbered("OV_Panel_MoveItem_", i + 1));
        dragImage->setPosition(touchPoint + DragLift);
        // An item that is done can be dragged and placed again, but without the voice and the
        // arrow.
        if (!itemDone[static_cast<size_t>(i)]) {
            // The kiss has no prompt of its own.
            if (PlacedItems[i].prompt != nullptr) playVocal(PlacedItems[i].prompt, 0.0f);
            arrow->setPosition(target);
        }
    }
}

// Handles one tap on an open sub-panel, the arrows first and then the designs and Done, and stops
// at the first hit. The arrows swap opacities on each page turn, so just one of them answers at a
// time.
void OutingView::trySubPanel(int s) {
    SubPanel& sub = subPanels[static_cast<size_t>(s)];
    if (!isOpen(sub.panel)) return;
    const engine::Vec2 inPanel = sub.panel->convertToNodeSpace(convertToWorldSpace(touchPoint));
    if (hits(sub.previousArrow, inPanel) && sub.previousArrow->getOpacity() == ReadyOpacity) {
        TapSound();
        sub.previousArrow->setOpacity(DimmedOpacity);
        sub.nextArrow->setOpacity(ReadyOpacity);
        showOptionPage(sub, 0, 3);
        return;
    }
    if (hits(sub.nextArrow, inPanel) && sub.nextArrow->getOpacity() == ReadyOpacity) {
        TapSound();
        sub.nextArrow->setOpacity(DimmedOpacity);
        sub.previousArrow->setOpacity(ReadyOpacity);
        showOptionPage(sub, 4, 6);
        return;
    }
    // Runs up to and including OptionCount to take in Done.
    for (int k = 0; k <= OptionCount; ++k) {
        if (!hits(sub.options[static_cast<size_t>(k)], inPanel)) continue;
        if (k == OptionCount) {
            TapSound();
            reSetPanel();
            // Done also when no design was chosen: the one shown stays.
            itemDone[static_cast<size_t>(s)] = true;
        } else {
            chooseOption(s, k);
        }
        return;
    }
}

// Shows the options from first to last, both included. All are set to 0 first, so those of the
// other page are gone at once while the new ones grow for 0.1 s.
void OutingView::showOptionPage(SubPanel& sub, int first, int last) {
    for (int k = 0; k < OptionCount; ++k) {
        engine::Sprite* option = sub.options[static_cast<size_t>(k)];
        option->setScale(0);
        if (k >= first && k <= last)
            option->runAction(engine::ScaleTo::create(PageGrow, PageScale));
    }
}

void OutingView::chooseOption(int s, int option) {
    SubPanel& sub = subPanels[static_cast<size_t>(s)];
    engine::Node* icon = sub.options[static_cast<size_t>(option)]->getChildByTag(IconTag);
    // The tint marks the design in use, and a second tap on it is ignored, with no praise or
    // sound.
    if (icon->getColor() != White) return;
    Appreciation();
    audio::AudioEngine::getInstance()->playEffect(
        (random32() & 1u) == 0 ? "constellation sparkle.mp3" : "constellation sparkle 2.mp3");
    // Clears the tint on both pages before setting the new one, so at most one design is marked.
    for (int k = 0; k < OptionCount; ++k) {
        sub.options[static_cast<size_t>(k)]->getChildByTag(IconTag)->setColor(White);
    }
    icon->setColor(ChosenTint);
    setParticle(itemTarget(s), 0.0f, false);
    engine::Sprite* placed = placedItems[static_cast<size_t>(s)];
    placed->setTexture(numbered(DesignFiles[s], option + 1));
    if (s == Carpet) placed->setScale(0.9f);
}

// Marks the item busy for 2 s. The shrink to half size is not undone here: the endless bounce
// begun at placing goes on setting the scale and brings the item back to size.
void OutingView::answerTap(engine::Sprite* placed) {
    placed->setOpacity(MarkedOpacity);
    placed->runAction(engine::ScaleTo::create(0.1f, 0.5f));
    // Back to ReadyOpacity once the 2 s are up: a fade from 254 to 255 shows nothing, it is the
    // state change at its end that counts.
    placed->runAction(engine::Sequence::create(engine::DelayTime::create(TappedBack),
                                               engine::FadeTo::create(0.0f, ReadyOpacity)));
}

void OutingView::tryPlacedRadio() {
    engine::Sprite* radio = placedItems[Radio];
    // Placed items are children of the background, so the touch is taken into its space before the
    // test.
    const engine::Vec2 inPicture = background->convertToNodeSpace(convertToWorldSpace(touchPoint));
    if (!hits(radio, inPicture) || radio->getOpacity() != ReadyOpacity ||
        background->getScaleX() != 1.0f) {
        return;
    }
    TapButtonSound();
    auto* notes = engine::ParticleSystemQuad::create("RadioNote.plist");
    notes->setPosition(radio->getPosition());
    notes->setDuration(RadioNotesSeconds);
    background->addChild(notes, ParticleZ);
    answerTap(radio);
}

void OutingView::tryPlacedBinoculars() {
    engine::Sprite* binoculars = placedItems[Binoculars];
    const engine::Vec2 inPicture = background->convertToNodeSpace(convertToWorldSpace(touchPoint));
    const engine::Vec2 at = binoculars->getPosition();
    const float half = BinocularsTapSquare / 2;
    // A fixed square around the position, so the bounce does not change the area that answers.
    // With I5_Width at 0 it reaches from 359.15 to 459.15 across and from 451.91 to 551.91 up.
    const engine::Rect square{at.x - half, at.y - half, BinocularsTapSquare, BinocularsTapSquare};
    if (!square.containsPoint(inPicture) || binoculars->getOpacity() != ReadyOpacity ||
        background->getScaleX() != 1.0f) {
        return;
    }
    TapButtonSound();
    dot = true;
    // The puzzle opens again as it was left.
    puzzle->setPosition(0, 0);
    answerTap(binoculars);
}

// Call it only while an item is held, since whichPanelItem is used as an index and must be 0 to 4.
void OutingView::dragItem() {
    settingPanel->HideSettingPanel();
    dragImage->setPosition(touchPoint + DragLift);
    // Taken again: the zoom moves the picture.
    const engine::Vec2 target = itemTarget(whichPanelItem);
    // The item drops as soon as its picture covers the target, without waiting for the finger to
    // lift.
    if (!dragImage->getBoundingBox().containsPoint(target)) return;
    dropItem(whichPanelItem, target);
    // Cleared at once rather than on landing, so further moves during the jump do not drop the
    // item twice.
    whichPanelItem = -1;
}

void OutingView::dropItem(int item, const engine::Vec2& target) {
    arrow->setPosition(ParkedPosition);
    settingPanel->ShowSettingPanel();
    // The lambda keeps its own copies of item and target, because whichPanelItem is already -1
    // when the jump lands. Parking comes last, so the picture stays in view until the real item
    // has appeared.
    dragImage->runAction(engine::Sequence::create(
        engine::JumpTo::create(DropJump, target, DropHeight, 1),
        engine::CallFunc::create([this, item, target] { placeItem(item, target); }),
        engine::Place::create(ParkedPosition)));
}

// Runs when the jump lands. The carpet and basket do not count as done here but only when Done is
// tapped in their sub-panel.
void OutingView::placeItem(int item, const engine::Vec2& target) {
    setParticle(target, 0.0f, false);
    placedItems[static_cast<size_t>(item)]->setOpacity(ReadyOpacity);
    switch (item) {
        case Carpet:
            openSubPanel(Carpet);
            return;
        case Basket:
            placedItems[Basket]->setScale(1.25f);
            openSubPanel(Basket);
            return;
        case Radio:
            playRadio();
            return;
        case Binoculars:
            placeBinoculars();
            return;
        case Kiss:
            playKiss();
            return;
        default:
            return;
    }
}

void OutingView::openSubPanel(int s) {
    subPanels[static_cast<size_t>(s)].panel->runAction(
        engine::ScaleTo::create(PanelSlide, 1.0f, 1.0f));
    mainPanel->runAction(engine::ScaleTo::create(PanelSlide, 0.0f, 1.0f));
}

// Stops the old actions first so that placing an item again does not stack a second bounce. This
// may also cut off answerTap's delayed fade, which is harmless as placeItem has just set
// ReadyOpacity itself.
void OutingView::bounce(engine::Node* node) {
    node->stopAllActions();
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.0f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f, 1.0f))));
}

void OutingView::playRadio() {
    // Praise comes only with the first placing, while the music and the notes start afresh each
    // time.
    if (!itemDone[Radio]) {
        itemDone[Radio] = true;
        Appreciation();
    }
    auto* audio = audio::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic("radio music.mp3", true);
    engine::Sprite* radio = placedItems[Radio];
    bounce(radio);
    scheduleOnce([this](float) { reSetPanel(); }, 1.0f, ResetPanelKey);
    // The notes of an earlier placing go.
    if (!radio->getChildren().empty()) radio->removeChild(radio->getChildren().front());
    auto* notes = engine::ParticleSystemQuad::create("RadioNote.plist");
    const engine::Size size = radio->getContentSize();
    notes->setPosition(size.width / 2, size.height / 2);
    // As a child of the radio these notes move with its bounce; those of tryPlacedRadio hang on
    // the background and do not.
    radio->addChild(notes, ParticleZ);
}

void OutingView::placeBinoculars() {
    audio::AudioEngine::getInstance()->playEffect("binoculars put.mp3");
    puzzle->setPosition(0, 0);
    dot = true;
    // Counts as done on placing, whether or not the puzzle gets solved.
    itemDone[Binoculars] = true;
    auto* dispatcher = getEventDispatcher();
    // Input is off until the timer below turns it on again 3 s later. Nothing else here does so,
    // so that timer must be left to run.
    dispatcher->setEnabled(false);
    bounce(placedItems[Binoculars]);
    scheduleOnce([this](float) { reSetPanel(); }, 1.0f, ResetPanelKey);
    // A timer of the layer: the background's actions are stopped by the zoom-out a second later.
    scheduleOnce(
        [dispatcher](float) {
            dispatcher->setEnabled(true);
            audio::AudioEngine::getInstance()->playEffect("conect the dots to check your sign.mp3");
        },
        BinocularsInputPause, BinocularsInputKey);
}

void OutingView::playKiss() {
    audio::AudioEngine::getInstance()->playEffect("heart sparkle.mp3");
    for (skeleton::SkeletonAnimation* character : {girl, boy}) {
        // Drops whatever idles are queued, so the kiss starts at once; its later steps then queue
        // up behind the first.
        character->clearTracks();
        character->setAnimation(BodyTrack, "Kiss_Step_1", false);
        for (const char* next : {"Kiss_Step_2", "Kiss_Step_3", "Random_1"}) {
            character->addAnimation(BodyTrack, next, false, 0);
        }
    }
    engine::Sprite* kiss = placedItems[Kiss];
    auto* hearts = engine::ParticleSystemQuad::create("HeartParticle.plist");
    hearts->setPosition(kiss->getPosition());
    hearts->setDuration(HeartSeconds);
    background->addChild(hearts, HeartZ);

    kiss->setScale(0);
    // The steps add up to 3.5 s, with the sound 0.78 s in. The scale ends at 0, so the kiss leaves
    // nothing on screen, and it counts as done only then.
    kiss->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.7777778f, 2.0f),
        engine::CallFunc::create([] { audio::AudioEngine::getInstance()->playEffect("kiss.mp3"); }),
        engine::ScaleTo::create(0.3888889f, 1.9f), engine::ScaleTo::create(1.1666667f, 2.1f),
        engine::ScaleTo::create(0.19444445f, 2.0f), engine::ScaleTo::create(0.19444445f, 2.1f),
        engine::ScaleTo::create(0.7777778f, 0.0f), engine::CallFunc::create([this] {
            itemDone[Kiss] = true;
            Appreciation();
        })));
    // Any scale other than 1 keeps the main buttons and the placed items from answering, so
    // nothing can be started during the kiss.
    background->runAction(engine::ScaleTo::create(0.5f, 1.01f));
    // 0.3 s after the 3.5 s of the kiss, so the zoom-out does not cut into it.
    scheduleOnce([this](float) { reSetPanel(); }, 3.8f, ResetPanelKey);
}
