/*
 * Plays a level in which a printed price tag is dragged onto a popcorn tub and then onto a juice
 * glass, after which the cash counter scene takes over. Timed sequences bring in each item, scan
 * it and print the tag; the touch handlers do the dragging, and stick() starts the next sequence.
 * Two properties of the tag sprite carry the state between them: its integer tag goes from
 * NotPrinted through ForTub, OnTub, Finished and ForGlass to Finished again, and its opacity is
 * MarkedOpacity while a finger holds it.
 */
#include "levels/cinema/bill_screen.h"

#include "bridge/demo_class.h"
#include "levels/cinema/cash_counter.h"
#include "levels/cinema/cinema_outing.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/numbered_name.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

namespace {

// The tag waits here at z 3, behind the machine's upper part at z 4, and rises about 39 units to
// TagPrinted, so it seems to slide out of the machine.
const engine::Vec2 TagInMachine{558.71f, 686.71f};
const engine::Vec2 TagPrinted{561.71f, 725.65f};
// The tag hangs this far above the finger.
const engine::Vec2 TagLift{0.0f, 80.0f};
// Touching this 20x20 square with any part of the tag is enough. It serves both items, as the tub
// stops at (290, 633) and the glass at (320, 633).
const engine::Rect StickingArea{320.1f, 623.82f, 20.0f, 20.0f};
const engine::Vec2 StickBurst{320.0f, 623.0f};
constexpr int TagZ = 3;
constexpr int HeldTagZ = 100;
constexpr float AfterStick = 3.0f;
// Covers the wait after sticking on the tub: 3 s of AfterStick, then 1 s and 2 s in
// afterTubStuck(), which calls Touch_Enable() at that same sixth second.
constexpr float InputOffAfterStick = 6.0f;
// Slightly longer than the 0.2 s the tag takes to slide back, so it is in place before it can be
// grabbed again.
constexpr float InputOffAfterRelease = 0.3f;
constexpr const char* Price = "15.0";

engine::CallFunc* call(std::function<void()> step) {
    return engine::CallFunc::create(std::move(step));
}

void play(const char* sound) {
    audio::AudioEngine::getInstance()->playEffect(sound);
}

}  // namespace

bool billScreen::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor: billScreen";
    if (!beginLevel(cinemaOutingProfile(), setup)) {
        return false;
    }
    input.setSwitch(InputSwitch::EventDispatcher);
    // Has to run before the isIphone5 step below, which scales the background created here.
    buildCounter();
    buildTub();
    buildGlass();
    squeezeForTallScreen();
    if (isIphone5) {
        background->setScaleY(1.25f);
    }
    addSettingPanel(1000);
    addTouchListener(false);
    addKeyboardListener(3.0f, LevelInput::KeyStart::CreatedWhenSwitchedOn);
    openingSequence();
    return true;
}

void billScreen::buildCounter() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background = createSprite(this, "BS_bg.png", window.width / 2.0f, window.height / 2.0f);
    roll = createSprite(this, "BS_roll_1.png", {163.36f, 585.88f}, 0);
    createSprite(this, "BS_bill_machine.png", {383.0f, 662.75f}, 3);
    tag = createSprite(this, "BS_bill.png", TagInMachine, TagZ);
    tag->setTag(NotPrinted);
    createSprite(this, "BS_machine_uperpart.png", {557.71f, 673.73f}, 4);
    createSprite(this, "BS_Scaner.png", {396.98f, 708.68f}, 4);
    scannerLight = createSprite(this, "BS_Scaner_light.png", {394.98f, 704.68f}, 5);
    scannerLight->setOpacity(0);
    priceLabel = engine::Label::createWithTTF("", "Marker Felt.ttf", 50);
    priceLabel->setTextColor(engine::Color4B(255, 255, 255, 255));
    // Anchored at its top left corner, so the price grows to the right and downwards from the
    // position below. The text stays empty until printTag() sets it.
    priceLabel->setAnchorPoint({0.0f, 1.0f});
    priceLabel->setPosition(546.82f, 842.53f);
    addChild(priceLabel, 3);
}

void billScreen::buildTub() {
    // Starts beyond the left edge; openingSequence() slides it in.
    tub = createSprite(this, "PCV_Plate_3.png", {-118.0f, 643.0f}, 4);
    tub->setScale(0.6f);
    engine::Sprite* flavour = createSprite(tub, "PCF_MachineParts_1.png", {110.0f, 270.0f}, 2);
    // The picture follows the player's choice: a SelectedFlavourPopCorn of 2 gives
    // PCF_MachineParts_2.png.
    flavour->setTexture(numberedName("PCF_MachineParts_%d.png", SelectedFlavourPopCorn));
    flavour->setScale(1.55f);
    const engine::Size size = tub->getContentSize();
    // Shares z 2 with the flavour but is added later, so it is drawn over the popcorn.
    createSprite(tub, "PCV_PlateUperPart_3.png", {size.width / 2.0f, size.height / 2.0f}, 2);
}

void billScreen::buildGlass() {
    glass = createSprite(this, "PCJ_CupBottle_3.png", {-118.0f, 643.0f}, 4);
    glass->setScale(0.75f);
    // Waits unseen until afterTubStuck() shows it and slides it in.
    glass->setVisible(false);
    engine::Sprite* juice = createSprite(glass, "PCJ_JUceInGlass_3.png", {80.0f, 204.0f}, 60);
    juice->setTexture(numberedName("PCJ_JUceInGlass_%d.png", SelectedJuice));
    juice->setScale(1.0f, 0.95f);
    const engine::Size size = glass->getContentSize();
    createSprite(glass, "PCV_Glass_UpperPart_3.png", {size.width / 2.0f, size.height / 2.0f - 3.0f},
                 60);
}

void billScreen::Start_Vocal() {
    demoClass::PlayVocal("its billing time.mp3", 0.0f);
}

// Four pictures of 0.05 s each make a 0.2 s loop that runs until rollOff(). levelTouchBegan()
// refuses touches while rollRunning() holds.
void billScreen::rollOn() {
    engine::Animation* rolling = engine::Animation::create();
    for (int frame = 1; frame <= 4; ++frame) {
        rolling->addSpriteFrameWithFile(numberedName("BS_roll_%d.png", frame));
    }
    rolling->setDelayPerUnit(0.05f);
    roll->runAction(engine::RepeatForever::create(engine::Animate::create(rolling)));
}

void billScreen::rollOff() {
    roll->stopAllActions();
}

// Flashes the light twice, taking 2 * (flash + 0.1) seconds: 0.8 s for a flash of 0.3, which is
// the delay openingSequence() leaves before printing.
void billScreen::scan(float flash) {
    scannerLight->runAction(engine::Sequence::create(
        engine::FadeTo::create(flash, 255), engine::FadeTo::create(0.1f, 0),
        engine::FadeTo::create(flash, 255), engine::FadeTo::create(0.1f, 0)));
    play("Barcode scanner.mp3");
}

// The state names the item the tag is meant for; setting it to ForTub or ForGlass is what lets
// levelTouchMoved() drag the tag.
void billScreen::printTag(TagState state, const char* voice) {
    play("bill come out from machine.mp3");
    tag->runAction(engine::MoveTo::create(1.0f, TagPrinted));
    priceLabel->setString(Price);
    tag->setTag(state);
    demoClass::PlayVocal(voice, 0.0f);
}

// Each delay counts from the step before: the roll starts at 1 s, the tub at 2 s, the scan at 4 s
// just as the tub arrives, and the tag prints at 4.8 s.
void billScreen::openingSequence() {
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), call([this] {
            rollOn();
            Start_Vocal();
        }),
        engine::DelayTime::create(1.0f), call([this] {
            tub->runAction(engine::MoveTo::create(2.0f, {290.0f, 633.0f}));
        }),
        engine::DelayTime::create(2.0f), call([this] {
            rollOff();
            scan(0.3f);
        }),
        engine::DelayTime::create(0.8f),
        call([this] { printTag(ForTub, "Take out the tag and stick it on the tub.mp3"); })));
}

void billScreen::levelTouchBegan(engine::Touch* /*touch*/) {
    if (rollRunning()) return;
    if (tag->getBoundingBox().containsPoint(touchPoint) && tag->getOpacity() == ReadyOpacity) {
        tag->setOpacity(MarkedOpacity);
        TapSound();
        settingPanel->HideSettingPanel();
    }
}

void billScreen::levelTouchMoved(engine::Touch* /*touch*/) {
    const bool printed = tag->getTag() == ForTub || tag->getTag() == ForGlass;
    if (tag->getOpacity() != MarkedOpacity || !printed) return;
    tag->setPosition(touchPoint + TagLift);
    tag->setLocalZOrder(HeldTagZ);
    // Sticks during the drag, without waiting for the release. stick() puts back ReadyOpacity, so
    // the remaining moves and the release of this touch do nothing.
    if (tag->getBoundingBox().intersectsRect(StickingArea)) stick();
}

void billScreen::stick() {
    settingPanel->ShowSettingPanel();
    switchInputOff(InputOffAfterStick);
    tag->setOpacity(ReadyOpacity);
    // Read now and captured by value, because the tag's state has already changed to OnTub when
    // the delayed step runs.
    const bool onTub = tag->getTag() == ForTub;
    if (onTub) tag->setTag(OnTub);
    auto* burst = ParticleSetup::create();
    addChild(burst, 500);
    burst->ResetParticle(false, StickBurst, 0.1f);
    play("Barcode apply.mp3");
    runAction(engine::Sequence::create(engine::DelayTime::create(AfterStick), call([this, onTub] {
                                           if (onTub) {
                                               afterTubStuck();
                                           } else {
                                               afterGlassStuck();
                                           }
                                       })));
}

void billScreen::afterTubStuck() {
    tag->setPosition(TagInMachine);
    // Back below the machine's upper part, so the same sprite can be printed a second time for the
    // glass.
    tag->setLocalZOrder(TagZ);
    tag->setTag(Finished);
    tub->setPosition(ParkedPosition);
    priceLabel->setString("");
    glass->setPosition(-118.0f, 633.0f);
    glass->setVisible(true);
    rollOn();
    demoClass::PlayVocal("Scan the juice glass.mp3", 0.5f);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), call([this] {
            glass->runAction(engine::MoveTo::create(2.0f, {320.0f, 633.0f}));
        }),
        engine::DelayTime::create(2.0f), call([this] {
            rollOff();
            scan(0.2f);
            Touch_Enable();
        }),
        engine::DelayTime::create(0.5f),
        call([this] { printTag(ForGlass, "Tear the tag and stick on the glass.mp3"); })));
}

void billScreen::afterGlassStuck() {
    tag->setPosition(663.0f, 597.0f);
    tag->setLocalZOrder(1);
    tag->setTag(Finished);
    glass->setPosition(ParkedPosition);
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(ChainFadeSeconds, CashCounter::createScene1(false)));
}

void billScreen::levelTouchEnded(engine::Touch* /*touch*/) {
    // Goes on only if the tag was let go before reaching the item; it then slides back to the
    // machine's slot for another try.
    if (tag->getOpacity() != MarkedOpacity) return;
    settingPanel->ShowSettingPanel();
    switchInputOff(InputOffAfterRelease);
    tag->setOpacity(ReadyOpacity);
    tag->runAction(engine::MoveTo::create(0.2f, TagPrinted));
}
