/*
 * Seats the couple and three viewers in the cinema hall and lets the player drag up to four items
 * to them, one after another. Create_PlayArea slides in the first tray, and each delivery slides
 * in the tray of the next item number until the juice starts the level's end. Item numbers start
 * at 1 and index the trays, the items and the Deliveries table at n - 1. A drag lives in
 * pickedItem, isDragging and dragHome: levelTouchBegan fills them, levelTouchMoved may deliver,
 * and levelTouchEnded sends an undelivered item home.
 */
#include "levels/cinema/movie_view.h"

#include "bridge/demo_class.h"
#include "levels/cinema/cinema_actions.h"
#include "levels/cinema/cinema_outing.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/numbered_name.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_end.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr const char* RandomAnimationKey = "RandomAnimation";
constexpr int Track = 1;
constexpr int TrayZ = 50;
// Trays wait off the left edge at x -357. SlideIn brings a tray to 113 and its item from -307 to
// 163, and deliver sends the empty tray back by the same distance.
const engine::Vec2 TraysAt{143.0f - 500.0f, 270.0f};
const engine::Vec2 ItemOnTray{50.0f, -20.0f};
const engine::Vec2 SlideIn{470.0f, 0.0f};
// The item rides this far above the finger.
const engine::Vec2 ItemLift{0.0f, 10.0f};

// One row per item, with item n at index n - 1. The juice's wait is 0 because nothing follows it.
struct Delivery {
    engine::Vec2 arrowPoint;
    engine::Vec2 target;
    engine::Vec2 burst;
    // How long the next tray waits before it slides in.
    float nextAfter;
};
const Delivery Deliveries[4] = {
    {{346.0f, 750.0f}, {351.0f, 683.0f}, {350.0f, 685.0f}, 2.0f},
    {{579.0f, 740.0f}, {582.0f, 641.0f}, {582.0f, 643.0f}, 2.0f},
    {{342.0f, 452.0f}, {352.0f, 412.0f}, {350.0f, 398.0f}, 2.5f},
    {{579.0f, 452.0f}, {574.0f, 403.0f}, {578.0f, 398.0f}, 0.0f},
};

}  // namespace

engine::Vec2 MovieView::deliveryTarget(int n) {
    return Deliveries[n - 1].target;
}

bool MovieView::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor: MovieView";
    if (!beginLevel(cinemaOutingProfile(), setup)) {
        return false;
    }
    addKeyboardListener(1.0f);
    addTouchListener(false);
    addParticleLayer(100);
    addHintLayer(40);
    buildHall();
    idleCarrier.setUp(*this, ParkedPosition);
    Create_PlayArea();
    addSettingPanel(1000);
    squeezeForTallScreen();
    if (isIphone5) {
        background->setScaleY(1.3f);
    }
    idleCarrier.arm();
    return true;
}

void MovieView::buildHall() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre{window.width / 2.0f, window.height / 2.0f};
    // The seven pictures take the even depths 0 to 12, which leaves room for the viewers. Those at
    // 7 and 9 sit between two pictures, while the one at 4 shares the third picture's depth and is
    // drawn over it by being added later. The couple at 20 is in front of all seven.
    for (int n = 1; n <= 7; ++n) {
        engine::Sprite* layer =
            createSprite(this, numberedName("MV_bg_%d.png", n), centre, 2 * (n - 1));
        if (n == 1) background = layer;
    }
}

skeleton::SkeletonAnimation* MovieView::addSeated(const std::string& name, const engine::Vec2& at,
                                                  float scale, int z) {
    auto* seated = skeleton::SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas");
    seated->setPosition(at);
    seated->setScale(scale);
    addChild(seated, z);
    seated->setAnimation(Track, "Idle_EB", true);
    return seated;
}

void MovieView::Create_PlayArea() {
    buildTrays();
    boy = addSeated("Boy_movie_ view", {273.0f, 394.0f - 500.0f}, 1.0f, 20);
    // The glasses are a slot of the figure itself, hidden here until deliveryEffect shows it.
    HideSlot(boy, "glass");
    girl = addSeated("Verudo", {575.0f - 25.0f, 476.0f - 480.0f}, 0.9f, 20);
    HideSlot(girl, "glass");
    skeleton::SkeletonAnimation* viewers[3] = {
        addSeated("MovieBoy_2", {519.0f, 636.0f - 315.0f}, 0.6f, 4),
        addSeated("Girl_1_Phase1", {280.0f - 35.0f, 746.0f - 470.0f}, 0.95f, 9),
        addSeated("Theater_Boy_1", {436.0f, 803.0f - 490.0f}, 0.53f, 7)};

    idleRefills[0].skeleton = boy;
    idleRefills[0].gestures = {"Idle_EB", "Idle", "Idle2", "Idle_EB"};
    idleRefills[0].voicePrefix = "MV1_";
    idleRefills[1].skeleton = girl;
    idleRefills[1].gestures = {"Idle_EB", "Idle", "Happy", "Left", "Idle_EB"};
    idleRefills[1].voicePrefix = "MV2_";
    idleRefills[2].skeleton = viewers[0];
    idleRefills[2].gestures = {"Idle_EB", "Idle"};
    idleRefills[3].skeleton = viewers[1];
    idleRefills[3].gestures = {"Idle_EB", "Idle", "Right"};
    idleRefills[4].skeleton = viewers[2];
    idleRefills[4].gestures = {"Idle_EB", "Idle", "Idle_2", "Right"};
    for (IdleRefill& refill : idleRefills) {
        refill.track = Track;
        refill.queue = IdleRefill::Queue::GestureThenIdleThenLoopingIdleEB;
        refill.when = IdleRefill::When::NothingQueued;
        // "MV1_" + the animation's name: the prefix carries the separator.
        refill.voiceSeparator = "";
        // A new animation only ends the guard; the sound plays on.
        refill.stopVoiceOnNameChange = false;
        refill.sharedVoiceId = &TagAnimation;
    }

    // Without 3D the glasses trays stay off screen and the popcorn comes first. Its vocal is
    // started here because the other place that plays it is the delivery of the girl's glasses,
    // which does not happen in that case.
    if (isSelected3D) {
        slideIn(BoyGlasses, 0.0f, 1.0f);
    } else {
        slideIn(Popcorn, 0.0f, 1.0f);
        demoClass::PlayVocal("I cant watch movie without popcorn.mp3", 1.0f);
    }
    schedule([this](float) { RandomAnimation(); }, RandomAnimationKey);
}

void MovieView::buildTrays() {
    const char* images[4] = {"MV_glasstrey.png", "MV_glasstrey.png", "PCV_Plate_3.png",
                             "PCJ_CupBottle_1.png"};
    const float scales[4] = {1.0f, 1.0f, 0.55f, 0.75f};
    for (size_t i = 0; i < trays.size(); ++i) {
        trays[i] = createSprite(this, "MV_dish.png", TraysAt, TrayZ);
        trayItems[i] = createSprite(this, images[i], TraysAt + ItemOnTray, TrayZ);
        // Anchored near its foot, an item stands above the point it is placed at, which keeps it
        // visible over the finger.
        trayItems[i]->setAnchorPoint({0.5f, 0.1f});
        trayItems[i]->setScale(scales[i]);
    }
    buildItemChildren();
}

// Each item's main shadow carries the item's number as its tag, and shadowOf depends on that.
// Depth -1 puts a shadow behind its item. Among children of equal depth the later one is on top,
// so the order of the two popcorn layers at depth 2 matters.
void MovieView::buildItemChildren() {
    for (int n : {BoyGlasses, GirlGlasses}) {
        const engine::Size size = item(n)->getContentSize();
        createSprite(item(n), "GlassShadow.png", {size.width / 2.0f, size.height / 2.0f}, -1)
            ->setTag(n);
    }
    engine::Sprite* popcorn = item(Popcorn);
    const engine::Size tub = popcorn->getContentSize();
    createSprite(popcorn, numberedName("PCF_MachineParts_%d.png", SelectedFlavourPopCorn),
                 {107.0f, 270.0f}, 2)
        ->setScale(1.5f);
    createSprite(popcorn, "PCV_PlateUperPart_3.png", {tub.width / 2.0f, tub.height / 2.0f}, 2);
    engine::Sprite* tubShadow =
        createSprite(popcorn, "popcorn_shadow_image.png", {tub.width / 2.0f, 70.0f}, -1);
    tubShadow->setScale(1.1f);
    tubShadow->setTag(Popcorn);

    engine::Sprite* juice = item(Juice);
    const engine::Size cup = juice->getContentSize();
    engine::Sprite* drink = createSprite(
        juice, numberedName("PCJ_JUceInGlass_%d.png", SelectedJuice), {62.0f, 146.0f}, 60);
    drink->setScale(0.72f, 0.95f);
    createSprite(juice, "PCV_Glass_UpperPart_1.png", {cup.width / 2.0f, cup.height / 2.0f}, 10000);
    engine::Sprite* cupShadow =
        createSprite(juice, "popcorn_shadow_image.png", {cup.width / 2.0f, 42.0f}, -1);
    cupShadow->setScale(0.7f);
    cupShadow->setTag(Juice);
    createSprite(juice, "MovieewView_Strow.png", {32.0f, 143.0f}, 1000);
}

// Tray and item each get an action of their own, because one action object can drive only one
// node. While it runs, levelTouchBegan refuses the item, so it cannot be picked before it has
// arrived.
void MovieView::slideIn(int n, float delay, float seconds) {
    for (engine::Node* node : {static_cast<engine::Node*>(trays[static_cast<size_t>(n - 1)]),
                               static_cast<engine::Node*>(item(n))}) {
        node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                 engine::MoveBy::create(seconds, SlideIn)));
    }
}

void MovieView::RandomAnimation() {
    for (IdleRefill& refill : idleRefills) {
        refill.refill();
    }
}

// An item still sliding in or going home is passed over, so dragHome is recorded at its place on
// the tray and not somewhere on the way.
void MovieView::levelTouchBegan(engine::Touch* /*touch*/) {
    for (int n = BoyGlasses; n <= Juice; ++n) {
        engine::Sprite* candidate = item(n);
        if (!candidate->getBoundingBox().containsPoint(touchPoint) ||
            candidate->getNumberOfRunningActions() > 0) {
            continue;
        }
        TapSound();
        pickedItem = n;
        dragHome = candidate->getPosition();
        isDragging = true;
        settingPanel->HideSettingPanel();
        hintLayer->ShowArrowHint(Deliveries[n - 1].arrowPoint, 90.0f, 0.0f, 0);
        // The shadow is a child of the item and would otherwise travel with it through the air.
        shadowOf(n)->setVisible(false);
        return;
    }
}

// Delivery happens during the move, as soon as the item's box covers the target, without waiting
// for the finger to lift.
void MovieView::levelTouchMoved(engine::Touch* /*touch*/) {
    if (!isDragging) return;
    engine::Sprite* dragged = item(pickedItem);
    dragged->setPosition(touchPoint + ItemLift);
    if (dragged->getBoundingBox().containsPoint(Deliveries[pickedItem - 1].target)) deliver();
}

// Clearing isDragging makes the touch end that follows do nothing, so the parked item is not sent
// home. The empty tray is back off screen after 0.8 seconds and the next starts after 2 seconds at
// the earliest, so the two do not meet.
void MovieView::deliver() {
    const int n = pickedItem;
    const Delivery& delivery = Deliveries[n - 1];
    hintLayer->HideArrowHint();
    isDragging = false;
    settingPanel->ShowSettingPanel();
    item(n)->setPosition(ParkedPosition);
    particleLayer->ResetParticle(false, delivery.burst, 0.2f);
    trays[static_cast<size_t>(n - 1)]->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::MoveBy::create(0.5f, SlideIn * -1.0f)));
    deliveryEffect(n);
    if (n != Juice) slideIn(n + 1, delivery.nextAfter, 0.5f);
}

// The number given to PlayVocal matches the next tray's arrival: after the girl's glasses a wait
// of 2.0 seconds and a slide of 0.5 make 2.5, and after the popcorn 2.5 and 0.5 make 3.0. The
// juice is the default case.
void MovieView::deliveryEffect(int n) {
    switch (n) {
        case BoyGlasses:
            ShowSlot(boy, "glass");
            return;
        case GirlGlasses:
            ShowSlotSubStr(girl, "glass");
            demoClass::PlayVocal("I cant watch movie without popcorn.mp3", 2.5f);
            return;
        case Popcorn: {
            // Flavours 1 to 6 have their own animations, 2 to 7; flavour 7 borrows number 2.
            const int number = SelectedFlavourPopCorn == 7 ? 2 : SelectedFlavourPopCorn + 1;
            boy->setAnimation(Track, numberedName("Popcorn%d", number), false);
            boy->addAnimation(Track, "Idle_EB", true, 0);
            demoClass::PlayVocal("I have same thing with juice.mp3", 3.0f);
            return;
        }
        default: {
            girl->setAnimation(Track, "Drink", false);
            girl->addAnimation(Track, "Idle_EB", true, 0);
            LevelEndSequence end;
            end.carrier = this;
            end.burstPause = 4.0f;
            end.burstDelay = 0.0f;
            end.popupPause = 2.0f;
            // From the burst on no touch is taken.
            end.atBurst = [this] { input.off(); };
            startLevelEnd(end);
            return;
        }
    }
}

// An item let go short of its target glides home in 0.35 seconds. Input stays off and the shadow
// stays hidden for the same time, so the three numbers must change together.
void MovieView::levelTouchEnded(engine::Touch* /*touch*/) {
    if (!isDragging) return;
    const int n = pickedItem;
    hintLayer->HideArrowHint();
    isDragging = false;
    settingPanel->ShowSettingPanel();
    input.offFor(0.35f);
    item(n)->runAction(engine::MoveTo::create(0.35f, dragHome));
    shadowOf(n)->runAction(showAfter(0.35f));
}
