/*
 * Runs a picnic level: it builds the scene, gates touches, plays the voices and, frame by frame,
 * keeps the couple moving and watches for the end. After init the scheduler drives update, which
 * refills the idle animations, tests itemDone and voices the girl. Touches are put to the guard
 * before the level handlers, where the broom's tag and whichPanelItem say what the finger carries.
 * isPlayVocal keeps praise from talking over a recent voice, and the count of actions running on
 * the background or the girl serves as a busy flag.
 */
#include "levels/outdoor/outingview.h"

#include "levels/outdoor/dot_connect.h"
#include "levels/outdoor/phase_1_texiview.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr int BodyTrack = 0;
constexpr int PointerZ = 50;
constexpr int DragImageZ = 10;
constexpr int OverlayZ = 1000;
constexpr int PuzzleZ = 100;
// Seconds that praise stays silent after a voice starts, whatever the length of the recording.
constexpr float VoiceLock = 5.0f;
constexpr float ShootingStarInterval = 10.0f;
constexpr float LevelEndBurstDelay = 1.0f;
constexpr float LevelEndPopupPause = 3.0f;
constexpr const char* ResetVocalKey = "resetIsPlayVocal";
constexpr const char* StartVocalKey = "Start_Vocal";
constexpr const char* WellDoneKey = "wellDonePopup";

const engine::Vec2 ShootingStarEnd{122.8f, 499.18f};
// Shooting stars cross at 240 units a second.
constexpr float ShootingStarSecondsPerUnit = 5.0f / 1200.0f;

// Praise: the lowest bit of one draw picks the column, another draw modulo 10 the row.
constexpr const char* PraiseOdd[10] = {
    "awesome.mp3", "Very good.mp3", "that's great.mp3", "lovely.mp3", "nice.mp3",
    "perfect.mp3", "pretty.mp3",    "nice.mp3",         "lovely.mp3", "wow.mp3"};
constexpr const char* PraiseEven[10] = {
    "Girl very good.mp3", "Girl wondeful.mp3",  "Girl_awesome.mp3",  "Girl_beautiful.mp3",
    "Girl_cool.mp3",      "Girl_fantastic.mp3", "Girl_gorgeous.mp3", "Girl_lovely.mp3",
    "Girl_perfect.mp3",   "Girl_pretty.mp3"};

// One pass of the girl's queue. "Happy" comes once in its 22 entries, and voiceHappyGirl gives it
// a sound.
std::vector<std::string> girlIdles() {
    return {"Idle",     "Random_1", "Idle",     "Idle_EB",  "Idle",    "Random_1",
            "Idle",     "Idle",     "Random_1", "Idle",     "Idle_EB", "Idle",
            "Random_1", "Idle",     "Idle",     "Random_1", "Idle",    "Random_1",
            "Idle",     "Happy",    "Idle",     "Idle"};
}

std::vector<std::string> boyIdles() {
    const char* between[] = {"sitting_Rendom", "Idle_EB",        "sitting_Rendom",
                             "Idle_EB",        "sitting_Rendom", "sitting_Rendom",
                             "Idle_EB",        "sitting_Rendom"};
    std::vector<std::string> list;
    for (const char* x : between) {
        list.insert(list.end(), {"sitting_idle", "sitting_idle", x});
    }
    return list;
}

engine::Vec2 windowCentre() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return {win.width / 2, win.height / 2};
}

}  // namespace

uint32_t OutingView::random32() {
    return static_cast<uint32_t>(engine::randomInt(0, UINT32_MAX));
}

// buildSky must come before buildCouple, which adds the pair to the background that buildSky
// creates. A whichPanelItem of -1 means that no panel item is being dragged.
bool OutingView::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor : OutingView";
    setup.entryScene = true;
    if (!beginLevel(nightOutProfile(), setup)) return false;
    // The background is not stretched back.
    squeezeForTallScreen();

    addSettingPanel(99);
    engine::MenuItemImage* previous = settingPanel->previousButton;
    previous->setPosition(previous->getPosition() + engine::Vec2{100.0f, 86.8f});

    buildSky();
    buildSweep();
    buildPlacedItems();
    buildCouple();
    puzzle = dot_connect::create();
    addChild(puzzle, PuzzleZ);
    puzzle->setPosition(ParkedPosition);
    CreateMainPanel();
    CreateSubPanel();
    buildPointers();

    addKeyboardListener(1.0f);
    addTouchListener(true);
    guardTouches();
    scheduleOnce([this](float) { Start_Vocal(); }, 0.0f, StartVocalKey);
    scheduleUpdate();
    whichPanelItem = -1;
    return true;
}

void OutingView::buildSky() {
    const engine::Vec2 centre = windowCentre();
    background = createSprite(this, "OV_NV_BG.png", centre.x, centre.y, 0);
    const engine::Size size = background->getContentSize();
    auto* sky = engine::ParticleSystemQuad::create("SkyParticle.plist");
    sky->setPosition(size.width / 2, size.height);
    background->addChild(sky);

    starStreak = engine::MotionStreak::create(0.5f, 1.0f, 5.0f, engine::Color3B::WHITE,
                                              "OV_Panel_Button.png");
    background->addChild(starStreak);
    // The call comes before the wait, so the first star does not wait ten seconds. The loop runs
    // on the streak itself, so stopping that node's actions would end the shooting stars for good.
    starStreak->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::CallFunc::create([this] { shootingStar(); }),
                                 engine::DelayTime::create(ShootingStarInterval))));
}

void OutingView::buildCouple() {
    const auto i5 = static_cast<float>(I5_Width);
    const engine::Vec2 fit = FitScale();
    boy = skeleton::SkeletonAnimation::createWithJsonFile("Sitting_Boy_1.json",
                                                          "Sitting_Boy_1.atlas", 0.85f);
    boy->setPosition(465 * fit.x + 1500 + 100 + i5, 1 + i5);
    background->addChild(boy, 1);
    boy->setAnimation(BodyTrack, "sitting_idle", false);
    boyIdleList = boyIdles();

    girl = skeleton::SkeletonAnimation::createWithJsonFile("Girl_1_night.json",
                                                           "Girl_1_night.atlas", 1.0f);
    background->addChild(girl, 1);
    girl->setScaleX(-1);
    // She starts at x = -1200 plus I5_Width, and voiceHappyGirl keeps her silent while x is 0 or
    // less.
    girl->setPosition(300 - 1500 + i5, i5 - 90);
    girl->setAnimation(BodyTrack, "Idle", false);
    girlIdleList = girlIdles();

    boyShadow = createSprite(boy, "character_shadow.png", -164, 302, -1);
    boyShadow->setScale(3, 4);
    boyShadow->setOpacity(0);
}

void OutingView::buildPointers() {
    arrow = createSprite(this, "Common_ArrowIndication.png", ParkedPosition, PointerZ);
    arrow->setAnchorPoint({0.5f, 0.0f});
    // Stacking, so the bob goes on wherever the arrow is put.
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::StackingMoveBy::create(0.5f, {0, 20}),
                                 engine::StackingMoveBy::create(0.5f, {0, -20}))));
    hand = createSprite(this, "Common_Indication_Hand.png", ParkedPosition, PointerZ);
    hand->setAnchorPoint({0.1f, 0.9f});
    dragImage = engine::Sprite::create();
    addChild(dragImage, DragImageZ);
}

void OutingView::guardTouches() {
    // While the puzzle is open every touch is claimed and ignored; under the well-done popup or
    // while the picture zooms none is claimed.
    TouchClaimer guard;
    guard.name = "picnic guard";
    guard.began = [this](engine::Touch*) {
        if (dot) return TouchAnswer::Stop;
        if (getChildByTag(ExitPopupTag) != nullptr) return TouchAnswer::Decline;
        // Covers both zooms, which run on the background. The shooting-star loop is on the streak
        // and does not count, but an endless action put on the background itself would shut out
        // touches for good.
        if (background->getNumberOfRunningActions() != 0) return TouchAnswer::Decline;
        return TouchAnswer::Pass;
    };
    touchChain.insertBefore(touch_claimers::Level, std::move(guard));
}

// The second voice and the broom share the 2.7 second wait, so the broom slides in as it is named.
// At 3.7 seconds the hand starts to loop from the broom to (528, 270).
void OutingView::Start_Vocal() {
    playVocal("a perfect place and a perfect momennt.mp3", 0.0f);
    playVocal("use a broom to clean the area.mp3", 2.7f);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    broom->runAction(engine::Sequence::create(
        engine::DelayTime::create(2.7f), engine::MoveTo::create(1.0f, {200, win.height / 2}),
        engine::CallFunc::create([this] {
            const engine::Vec2 from = broom->getPosition();
            hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::Place::create(from), engine::MoveTo::create(1.0f, {528, 270}))));
        })));
}

void OutingView::shootingStar() {
    // Drops the old tail, which would otherwise be drawn across the sky from the last end to the
    // new start.
    starStreak->reset();
    // Gives -100 to 500, so the start lies between x = 672.73 and 1272.73. The longest path is
    // about 1201 units, or 5 seconds, well inside the ten-second interval.
    const auto offset = static_cast<float>(random32() % 601) - 100.0f;
    const engine::Vec2 start{772.73f + offset, 845.61f};
    starStreak->setPosition(start);
    const float seconds = start.distance(ShootingStarEnd) * ShootingStarSecondsPerUnit;
    starStreak->runAction(engine::MoveTo::create(seconds, ShootingStarEnd));
}

// Cuts off the voice still playing, starts the new one and has the lock lifted five seconds later.
// The stop must come before lastVocalId is overwritten, as it names the sound to stop.
void OutingView::lockVoice(const std::string& file) {
    isPlayVocal = true;
    scheduleOnce([this](float) { resetIsPlayVocal(); }, VoiceLock, ResetVocalKey);
    auto* audio = audio::AudioEngine::getInstance();
    audio->stopEffect(lastVocalId);
    lastVocalId = audio->playEffect(file);
}

// Speaks whether or not the lock is held, unlike Appreciation. The file name is captured by value,
// since the call runs after this method has returned.
void OutingView::playVocal(const std::string& file, float delay) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, file] {
                                           // Drops the earlier timer so the lock runs its full
                                           // length from the new voice: in Start_Vocal, voices at
                                           // 0 and 2.7 seconds hold it until 7.7, not 5.
                                           unschedule(ResetVocalKey);
                                           lockVoice(file);
                                       })));
}

void OutingView::resetIsPlayVocal() {
    isPlayVocal = false;
}

// Praise is skipped, not queued, while a voice holds the lock. nice.mp3 and lovely.mp3 stand twice
// in the odd column, so they come up twice as often as its other entries.
void OutingView::Appreciation() {
    if (isPlayVocal) return;
    const bool odd = (random32() & 1u) != 0;
    const uint32_t row = random32() % 10;
    lockVoice(odd ? PraiseOdd[row] : PraiseEven[row]);
}

void OutingView::setParticle(const engine::Vec2& at, float delay, bool phase) {
    ParticleSetup* burst = ParticleSetup::create();
    addChild(burst, OverlayZ);
    burst->ResetParticle(phase, at, delay);
}

// Moves the anchor to the part of the picture under p and the position to p. The two shifts cancel
// out, so the picture does not jump and the growth to 1.1 is centred on that point. A point a
// quarter of the way across gives an anchor x of 0.25.
void OutingView::ZoomInFromPoint(const engine::Vec2& p) {
    const engine::Vec2 inPicture = background->convertToNodeSpace(convertToWorldSpace(p));
    const engine::Size size = background->getContentSize();
    background->setAnchorPoint({inPicture.x / size.width, inPicture.y / size.height});
    background->setPosition(p);
    background->runAction(engine::ScaleTo::create(0.3f, 1.1f));
}

void OutingView::ZoomOutFromPoint() {
    background->stopAllActions();
    background->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.0f),
                                                   engine::CallFunc::create([this] {
                                                       // Left until the scale is back at 1: there the
                                                       // change of anchor and position cannot be seen,
                                                       // while at 1.1 the picture would jump.
                                                       background->setAnchorPoint({0.5f, 0.5f});
                                                       background->setPosition(windowCentre());
                                                   })));
}

void OutingView::update(float) {
    refillIdles();
    testLevelEnd();
    voiceHappyGirl();
}

// Queues a whole new pass once the current animation has nothing behind it, so the track does not
// run dry. The last animation thus plays on while the next pass is lined up.
void OutingView::refillIdles() {
    const std::pair<skeleton::SkeletonAnimation*, const std::vector<std::string>*> couple[] = {
        {girl, &girlIdleList}, {boy, &boyIdleList}};
    for (const auto& [character, idles] : couple) {
        const skeleton::TrackEntry* current = character->getCurrent(BodyTrack);
        if (current != nullptr && current->hasNext()) continue;
        for (const std::string& name : *idles) {
            character->addAnimation(BodyTrack, name, false, 0);
        }
    }
}

void OutingView::testLevelEnd() {
    if (levelEndStarted) return;
    for (bool done : itemDone) {
        if (!done) return;
    }
    // Latched before the effects start, or update would start them again in the next frame.
    levelEndStarted = true;
    setParticle({512, 384}, LevelEndBurstDelay, true);
    // On the layer: the background's actions are stopped by every zoom-out.
    scheduleOnce([this](float) { addWellDonePopup(); }, LevelEndPopupPause, WellDoneKey);
}

// Looks for the moment the queue reaches "Happy". An action running on the girl holds the sound
// back, be it a move or the wait started below.
void OutingView::voiceHappyGirl() {
    if (girl->getPositionX() <= 0 || getChildByTag(ExitPopupTag) != nullptr) return;
    const skeleton::TrackEntry* current = girl->getCurrent(BodyTrack);
    if (current == nullptr || current->getAnimationName() != "Happy") return;
    if (girl->getNumberOfRunningActions() != 0) return;
    // The wait keeps one "Happy" from being voiced twice.
    girl->runAction(engine::DelayTime::create(GetAnimationDuration(girl, "Happy")));
    auto* audio = audio::AudioEngine::getInstance();
    audio->stopEffect(happyVocalId);
    // Kept apart from lastVocalId, so this sound neither takes the praise lock nor cuts off a
    // spoken line.
    happyVocalId = audio->playEffect("Girl_1_happy.mp3");
}

void OutingView::levelTouchBegan(engine::Touch*) {
    tryMainButtons();
    trySubPanel(0);
    trySubPanel(1);
    tryPlacedRadio();
    tryPlacedBinoculars();
    tryPickBroom();
}

// A held broom comes before a dragged panel item, and with neither in hand a move does nothing.
void OutingView::levelTouchMoved(engine::Touch*) {
    if (dot) return;
    if (broom->getTag() == BroomHeld) {
        sweep();
    } else if (whichPanelItem != -1) {
        dragItem();
    }
}

// Puts down whatever the finger held, unless the puzzle is open. whichPanelItem goes back to -1 in
// either branch, so the next touch does not go on dragging the old item.
void OutingView::levelTouchEnded(engine::Touch*) {
    if (dot) return;
    arrow->setPosition(ParkedPosition);
    if (broom->getTag() == BroomHeld) {
        broom->setTag(BroomReleased);
        settingPanel->ShowSettingPanel();
    } else if (whichPanelItem != -1) {
        // A drag dropped nowhere.
        ZoomOutFromPoint();
        dragImage->setPosition(ParkedPosition);
        for (engine::Sprite* button : mainButtons) button->getChildByTag(IconTag)->setOpacity(255);
        settingPanel->ShowSettingPanel();
    }
    whichPanelItem = -1;
}
