/*
 * Plays a bike ride up a scrolling road and then changes to the next scene. init builds the scene
 * and opens the story; holding the joystick sets isDriving, and update then moves the layer down
 * and the bike up by the same step in each frame. The bike's height inside the layer is therefore
 * the measure of progress: it picks the dimming, the tap animation and the arrival. The builders
 * have to run before the first update, which uses their sprites unchecked.
 */
#include "levels/outdoor/phase_1_texiview.h"

#include "levels/outdoor/outingview.h"
#include "levels/outdoor/vehicals.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "screenkit/round_fade_transition.h"
#include "state/globals.h"
#include "toolkit/setting_panel.h"
#include "toolkit/sound_action.h"

namespace {

constexpr int BodyTrack = 0;
constexpr int OverlayZ = 20;
constexpr float RoadFrameSeconds = 0.28f;
constexpr float ReleaseLock = 0.5f;
constexpr float ArrivalPause = 1.0f;
constexpr float IrisSeconds = 0.3f;
constexpr float CloudInterval = 8.0f;
constexpr float RideInSeconds = 3.0f;
constexpr const char* CloudKey = "cloundAnimation";
constexpr const char* StoryKey = "createStory";
constexpr const char* EngineOffKey = "SetVehicalOff";
constexpr const char* BikeLoop = "bike sfx.mp3";

constexpr const char* StoryText =
    "Zadovo and Zavuzi are so happy with each other. They have planned a romantic night out. Now "
    "they are going to the night out place on the Bike. Help them to arrange all the things for "
    "a perfect night out. A Perfect Night for a beautiful couple. Let's see how it goes.";

// The road and the bike dim as the bike climbs: (from height, below height, road, bike).
struct OpacityBand {
    float from;
    float below;
    uint8_t road;
    uint8_t bike;
};
// Stands for no lower limit; the bike starts below zero, at -100 * fit.y.
constexpr float Lowest = -1.0e30f;
// Between the bands nothing is set, so the last values stay: at 2500, with a fit of 1, the road
// keeps 180 and the bike 200. The upper bands are 50 high, so a frame's step must stay below that
// or a change is missed.
constexpr OpacityBand OpacityBands[] = {{Lowest, 1950, 230, 230},
                                        {1950, 2000, 180, 200},
                                        {2950, 3000, 110, 200},
                                        {3950, 4000, 80, 200}};

}  // namespace

const LevelProfile& nightOutProfile() {
    // Built at the first call, so the registration below can use it during static initialisation
    // without depending on the order of globals.
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 14;
        p.closing = ClosingSentence{
            "Superb!! This couple is enjoying the beautiful night and having some romantic time.",
            "Superb!! This couple is enjoying the beautiful night and having some romantic "
            "time.mp3"};
        return p;
    }();
    return profile;
}

const LevelRegistration nightOutRegistration{nightOutProfile(), &Phase_1_TexiView::scene};

Phase_1_TexiView::~Phase_1_TexiView() {
    // Pairs with the retain in buildRide; the test covers a scene whose init returned before that.
    if (roadAnimation_ != nullptr) roadAnimation_->release();
}

bool Phase_1_TexiView::init() {
    SceneSetup setup;
    // The vehicle layer reports the screen and switches the promotion off.
    setup.promotion = SceneSetup::Promotion::None;
    setup.entryScene = true;
    setup.purgeCaches = true;
    setup.multiTouch = false;
    if (!beginLevel(nightOutProfile(), setup)) return false;
    // A picnic left with the star puzzle open must not leave every later settings panel dead.
    dot = false;
    tapSegment = 1;

    buildRide();
    buildVehicle();
    input.onAfter(InputSwitch::TouchListener, 4.0f);
    scheduleUpdate();

    addSettingPanel(100);
    settingPanel->setScaleY(BtnScaleY);
    addTouchListener(true);
    addKeyboardListener(1.0f);
    // The settings panel comes back at every touch end, the story's included.
    TouchClaimer showPanel;
    showPanel.name = "settings panel back";
    showPanel.ended = [this](engine::Touch*) {
        settingPanel->ShowSettingPanel();
        return TouchAnswer::Pass;
    };
    touchChain.insertBefore(touch_claimers::StoryOpen, std::move(showPanel));
    // A delay of 0 puts the story into a later scheduler pass, after init has finished.
    scheduleOnce([this](float) { createStory(); }, 0.0f, StoryKey);
    return true;
}

void Phase_1_TexiView::buildRide() {
    const engine::Vec2 fit = FitScale();
    joystick =
        createSprite(this, "Phase2_Joystick.png", 710 * fit.x, 864.421143f * fit.y, OverlayZ);
    hintHand = createSprite(this, "Common_Indication_Hand.png", 730 * fit.x, 800.421143f * fit.y,
                            OverlayZ);
    ScaleInOutEffect(hintHand);

    // The clouds keep their own size.
    cloud1 = engine::Sprite::create("MS_Clound_1.png");
    cloud1->setPosition(1024, 680);
    addChild(cloud1, OverlayZ);
    cloud2 = engine::Sprite::create("MS_Clound_2.png");
    cloud2->setPosition(1080, 580);
    addChild(cloud2, OverlayZ);
    schedule([this](float) { cloundAnimation(); }, CloudInterval, engine::kRepeatForever, 1.0f,
             CloudKey);

    road = createSprite(this, "Phase_1_1_Road.png", 384, 512, 0);
    roadAnimation_ = engine::Animation::create();
    roadAnimation_->addSpriteFrameWithFile("Phase_1_3_Road.png");
    roadAnimation_->addSpriteFrameWithFile("Phase_1_2_Road.png");
    roadAnimation_->setDelayPerUnit(RoadFrameSeconds);
    // create returns an autoreleased object; without the retain it would be gone before the first
    // ride asks for it.
    roadAnimation_->retain();
}

void Phase_1_TexiView::buildVehicle() {
    const engine::Vec2 fit = FitScale();
    vehicle = Vehicals::create();
    vehicle->CreateVehical(Vehicals::Bike);
    addChild(vehicle, 1);
    vehicle->CloseDoor();
    vehicle->SetVehicalOn();
    vehicle->setPosition(384, -100 * fit.y);
    // Stacking, so that a ride started during the ride-in adds to it.
    vehicle->runAction(engine::Spawn::create(
        engine::StackingMoveTo::create(RideInSeconds, {384 * fit.x, 100 * fit.y}),
        SoundAction::create("Car come & stop.mp3", RideInSeconds, 0)));
    Vehicals* bike = vehicle;
    // The timer hangs on the vehicle itself, so it ends with the node and the captured pointer
    // cannot outlive it.
    vehicle->scheduleOnce([bike](float) { bike->SetVehicalOff(); }, RideInSeconds, EngineOffKey);
    PrintAllAnimation(vehicle->bikeSkeleton);
}

void Phase_1_TexiView::ScaleInOutEffect(engine::Node* node) {
    const float mean = avgFit();
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.1f * mean), engine::ScaleTo::create(0.2f, mean))));
}

void Phase_1_TexiView::createStory() {
    StoryData data;
    data.text = StoryText;
    data.introVocals = {{"11 Night Out_intro_1.mp3", 10.07f}, {"11 Night Out_intro_2.mp3", 9.45f}};
    data.popupScaleY = BtnScaleY;
    data.skipPosition = {384.0f, 236.0f + static_cast<float>(I5_Width)};
    data.skipScaleY = BtnScaleY;
    data.labelTag = 1;
    // A skip cancels the clouds and every timed switch-on for good.
    data.skipStops = StoryData::SkipStops::ActionsTimersAndUpdate;
    data.keyBackAfterSkip = std::nullopt;
    // A skip also stops update, which the ride needs again. The argument is ignored, so this
    // happens however the story closes.
    data.atClose = [this](StoryData::Close) { scheduleUpdate(); };
    LevelView::createStory(std::move(data));
}

// The timer runs this after 1 s and then every 8 s, which is shorter than either drift. cloud1
// gets 8 of its 15 s, from x 768 to about 92, and then jumps back.
void Phase_1_TexiView::cloundAnimation() {
    const float y0 = getPositionY();
    // One drift per cloud: a later run replaces the earlier one.
    cloud1->stopAllActions();
    cloud2->stopAllActions();
    cloud1->setPosition(768, y0 + 930);
    cloud2->setPosition(828, y0 + 950);
    // Stacking, so the per-frame height wins and the clouds drift sideways.
    cloud2->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::StackingMoveTo::create(10.0f, {-200, 580}), engine::DelayTime::create(2.0f),
        engine::Place::create({1080, 580}),
        engine::StackingMoveTo::create(0.0001f, {828, y0 + 950}))));
    cloud1->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::StackingMoveTo::create(15.0f, {-500, 560}), engine::DelayTime::create(2.0f),
        engine::Place::create({1080, 560}),
        engine::StackingMoveTo::create(0.0001f, {828, y0 + 940}))));
}

// The height is read before the ride moves it, so the end is noticed one frame later. arrive
// clears isDriving, which keeps ride from running in that same frame.
void Phase_1_TexiView::update(float) {
    keepOverlaysOnScreen();
    const float height = vehicle->getPositionY();
    if (height >= RideEnd * FitScale().y) arrive();
    fadeByHeight(height);
    if (!isDriving) return;
    ride(height);
}

// Children move with the layer, so its offset is taken off again: with the layer at -300 the
// joystick sits at 1150 and shows at 850.
void Phase_1_TexiView::keepOverlaysOnScreen() {
    const float layerY = getPositionY();
    settingPanel->setPositionY(-layerY);
    joystick->setPositionY(850 - layerY);
    cloud1->setPositionY(1050 - layerY);
    cloud2->setPositionY(1050 - layerY);
}

void Phase_1_TexiView::fadeByHeight(float height) {
    const float fitY = FitScale().y;
    for (const OpacityBand& band : OpacityBands) {
        if (height >= band.from * fitY && height < band.below * fitY) {
            road->setOpacity(band.road);
            vehicle->bikeSkeleton->setOpacity(band.bike);
            return;
        }
    }
}

void Phase_1_TexiView::startRoad() {
    road->runAction(engine::RepeatForever::create(engine::Animate::create(roadAnimation_)));
}

void Phase_1_TexiView::ride(float height) {
    // A touch end stops the road, and this starts it again. The count keeps a new endless action
    // from piling up in each frame.
    if (road->getNumberOfRunningActions() == 0) startRoad();
    rideSpeed = RideSpeed;
    // The cast cuts off the fraction: 2.5 segments give 2. tapSegment starts at 1 and remembers
    // the last one, so each new segment from 2 on queues the animation once.
    const int segment = static_cast<int>(height / RideSegment);
    if (segment >= 2 && segment != tapSegment) {
        vehicle->bikeSkeleton->addAnimation(BodyTrack, "Tap", false, 0);
        vehicle->bikeSkeleton->addAnimation(BodyTrack, "Tap", true, 0);
        tapSegment = segment;
    }
    const float step = rideSpeed * FitScale().x;
    // The moves cancel out on the screen: with a step of 5 the layer sinks by 5 while road and
    // bike rise by 5 inside it, so both stay where they are seen.
    setPositionY(getPositionY() - step);
    road->setPositionY(road->getPositionY() + step);
    vehicle->setPositionY(vehicle->getPositionY() + step);
}

void Phase_1_TexiView::arrive() {
    isDriving = false;
    isReached = true;
    // The height stays past the end, so without this arrive would run again in each frame.
    unscheduleUpdate();
    joystick->setScale(0);
    unschedule(CloudKey);
    Vehicals* bike = vehicle;
    vehicle->scheduleOnce([bike](float) { bike->SetVehicalOff(); }, 0.2f, EngineOffKey);
    vehicle->bikeSkeleton->addAnimation(BodyTrack, "Idle", false, 0);
    road->stopAllActions();
    audio::AudioEngine::getInstance()->stopEffect(bikeSoundId);
    input.off(InputSwitch::TouchListener);
    // replaceScene only notes the next scene for the coming frame, so EnableTouch still runs in
    // this one.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(ArrivalPause), engine::CallFunc::create([] {
            engine::Director::getInstance()->replaceScene(
                RoundFadeTransition::create(IrisSeconds, OutingView::createScene()));
        }),
        engine::CallFunc::create([this] { EnableTouch(); })));
}

void Phase_1_TexiView::levelTouchBegan(engine::Touch*) {
    if (!joystick->getBoundingBox().containsPoint(touchPoint)) return;
    hintHand->setPosition(ParkedPosition);
    if (isReached) return;
    isDriving = true;
    TapSound();
    settingPanel->HideSettingPanel();
    // A bike already riding keeps its engine and its sound.
    const skeleton::TrackEntry* playing = vehicle->bikeSkeleton->getCurrent(BodyTrack);
    if (playing != nullptr && playing->getAnimationName() == "Tap") return;
    vehicle->SetVehicalOn();
    // The loop does not end by itself; levelTouchEnded and arrive need this id to stop it, and a
    // second start would overwrite it.
    bikeSoundId = audio::AudioEngine::getInstance()->playEffect(BikeLoop, true);
}

void Phase_1_TexiView::levelTouchEnded(engine::Touch*) {
    if (isDriving) {
        isDriving = false;
        vehicle->SetVehicalOff();
        road->stopAllActions();
        input.offFor(InputSwitch::TouchListener, ReleaseLock);
    }
    // Stands outside the test, since arrive may have cleared isDriving while the finger was still
    // down.
    audio::AudioEngine::getInstance()->stopEffect(bikeSoundId);
    engine::log("touch point %f %f", touchPoint.x, touchPoint.y);
}
