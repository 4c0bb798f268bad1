/*
 * Builds the ride's scene and turns touches into a start and lane changes. init lays out road,
 * rider, buttons, overlay and score board, then opens the story unless the store marks a replay.
 * Closing the story sets the start label pulsing; the first touch parks the overlay and calls
 * ResumeGame, and later touches steer. The overlay's position is the record of whether the ride
 * has started, so nothing else may move it.
 */
#include "levels/cinema/jogging_view.h"

#include "levels/cinema/cinema_state.h"
#include "platform/audio/audio_engine.h"
#include "platform/store/user_default.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr const char* RandomAnimationKey = "RandomAnimation";
constexpr int RiderTrack = 1;
constexpr int StartOverlayTag = 2222;
constexpr float RoadFrameSeconds = 0.22f;
constexpr float StarX[3] = {150.0f, 210.0f, 270.0f};
constexpr float StarBaseY = 987.219482f;
constexpr float ScoreBaseY = 915.0f;

StoryData bikeRunnerStory() {
    StoryData data;
    data.text =
        "Zavuzi asked Zadovo for the movie and Zadovo agreed. It's Sunday and Zavuzi is waiting "
        "for Zadovo. Zavuzi is so excited to go movie with Zadovo. After all, she has a big "
        "crush on him. Zadovo arrived at her home and both are going to the theater.";
    data.introVocals = {{"3 Girl & Boy Going In Car_intro_1.mp3", 8.46f},
                        {"3 Girl & Boy Going In Car_intro_2.mp3", 11.88f}};
    // The keyboard listener is on from the start.
    data.keyBackAfterSkip = std::nullopt;
    return data;
}

}  // namespace

const LevelProfile& bikeRunnerProfile() {
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 3;
        p.closing = ClosingSentence{"Well done. Cinema is here", "Well done. Cinema is here.mp3"};
        return p;
    }();
    return profile;
}

// Built during static start-up. The profile it needs is a function-local static made on the first
// call, so it is ready whatever the order of initialisation.
const LevelRegistration bikeRunnerRegistration{bikeRunnerProfile(), &JoggingView::createScene};

JoggingView::~JoggingView() {
    engine::assignRetained(roadAnimation, static_cast<engine::Animation*>(nullptr));
}

bool JoggingView::init() {
    SceneSetup setup;
    setup.screenName = "Oravine : JoggingView";
    setup.entryScene = true;
    if (!beginLevel(bikeRunnerProfile(), setup)) {
        return false;
    }
    storedBest = store::UserDefault::getInstance()->getIntegerForKey("Bestscore");
    Current_score = 0;

    // Road and rider come before the refill timer, whose tick uses both, and buildRoad also adds
    // the setting panel that atStoryClose and startRun rely on.
    buildRoad();
    buildRider();
    schedule([this](float) { RandomAnimation(); }, RandomAnimationKey);
    buildControls();
    buildStartOverlay();
    buildScoreBoard();

    addKeyboardListener(0.0f, LevelInput::KeyStart::OnFromStart);
    addTouchListener(true);
    addCloudAnimation();
    squeezeForTallScreen();
    if (isIphone5) {
        // An absolute scale, set after the squeeze so that this is the value that stays.
        road->setScaleY(1.3f);
    }
    // A missing key reads as false, so a first visit gets the story.
    if (!store::UserDefault::getInstance()->getBoolForKey("isReplayRunner")) {
        createStory();
    }
    return true;
}

void JoggingView::buildRoad() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    road = createSprite(this, "Phase_1_1_Road.png", window.width / 2.0f, window.height / 2.0f, -2);
    addSettingPanel(1000);
    auto* sky = engine::ParticleSystemQuad::create("SkyParticle.plist");
    sky->setPosition(512.0f, 700.0f);
    addChild(sky, 0);

    engine::Animation* animation = engine::Animation::create();
    animation->addSpriteFrameWithFile("Phase_1_2_Road.png");
    animation->addSpriteFrameWithFile("Phase_1_3_Road.png");
    animation->setDelayPerUnit(RoadFrameSeconds);
    // Nothing runs the animation before the ride starts, so the member keeps its own reference
    // until the destructor puts null in its place.
    engine::assignRetained(roadAnimation, animation);
}

void JoggingView::buildRider() {
    const engine::Vec2 fit = FitScale();
    rider = skeleton::SkeletonAnimation::createWithJsonFile("RunBike.json", "RunBike.atlas");
    rider->setPosition(384.0f * fit.x, 67.0f * fit.y);
    rider->setScale(0.57f);
    addChild(rider, 8);
    rider->setAnimation(RiderTrack, "Tap", true);

    idleRefill.skeleton = rider;
    idleRefill.track = RiderTrack;
    idleRefill.queue = IdleRefill::Queue::GestureOnly;
    idleRefill.gestures = {"Tap", "Tap"};
    idleRefill.alternateGestures = {"Tap"};
    // The road has running actions while the ride is on, so they serve as the riding flag here.
    idleRefill.useAlternate = [this] { return road->getNumberOfRunningActions() > 0; };
}

void JoggingView::buildControls() {
    const engine::Vec2 fit = FitScale();
    // Index 0 is the left lane and 1 the right, as changeLane picks them. At a fit of 1 they lie
    // at x 181 and 627 with the rider starting between them at 384, so the first press may go
    // either way and none leads back to the centre.
    lanePoints = {engine::Vec2{391.0f * fit.x - 210.0f, 102.0f * fit.y},
                  engine::Vec2{627.0f * fit.x, 67.0f * fit.y}};
    lane = Lane::Centre;
    leftButton = createSprite(this, "LeftControl.png", 80.0f * fit.x, 174.0f * fit.y, 10);
    rightButton = createSprite(this, "RightControl.png", 690.0f * fit.x, 174.0f * fit.y, 10);
}

void JoggingView::buildStartOverlay() {
    const engine::Vec2 fit = FitScale();
    startOverlay = engine::Layer::create();
    addChild(startOverlay, 10, StartOverlayTag);
    createSprite(startOverlay, "Complete_PopupBg.png", 512.0f * fit.x, 384.0f * fit.y);
    createSprite(startOverlay, "Complete_PopupBg.png", 512.0f * fit.x, 384.0f * fit.y);
    startLabel = engine::Label::createWithTTF("Tap To Start", "BD_Cartoon_Shout.ttf", 70);
    startLabel->setTextColor(engine::Color4B(255, 255, 255, 255));
    startLabel->setPosition(384.0f * fit.x, 512.0f * fit.y);
    // Zero scale keeps the label out of sight until atStoryClose starts its pulse.
    startLabel->setScale(0.0f);
    startOverlay->addChild(startLabel);
}

void JoggingView::buildScoreBoard() {
    const auto i5Width = static_cast<float>(I5_Width);
    for (size_t i = 0; i < lifeStars.size(); ++i) {
        lifeStars[i] =
            createSprite(this, "OV_Board_Star.png", StarX[i], 2.5f * i5Width + StarBaseY, 5);
    }
    scoreLabel =
        engine::Label::createWithTTF("Score : 0", "bubble_sharp.ttf", 40, engine::Size{400, 200});
    scoreLabel->setOverflow(engine::Label::Overflow::Shrink);
    scoreLabel->setTextColor(engine::Color4B(0, 0, 255, 255));
    scoreLabel->setPosition(605.0f, 2.5f * i5Width + ScoreBaseY);
    addChild(scoreLabel, 1000);
}

void JoggingView::createStory() {
    StoryData data = bikeRunnerStory();
    // Whatever reason is given for the close, the ride is prepared in the same way.
    data.atClose = [this](StoryData::Close) { atStoryClose(); };
    LevelView::createStory(std::move(data));
}

void JoggingView::atStoryClose() {
    settingPanel->HideSettingPanel();
    startLabel->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.3f, 1.0f))));
    audio::AudioEngine::getInstance()->playEffect("Drag the bike to take them to the cinema.mp3");
}

float JoggingView::getAnimationDuration(skeleton::SkeletonAnimation* skeleton,
                                        const std::string& name) {
    return GetAnimationDuration(skeleton, name);
}

bool JoggingView::startOverlayUp() const {
    return startOverlay->getPosition() != ParkedPosition;
}

void JoggingView::levelTouchBegan(engine::Touch* /*touch*/) {
    if (startOverlayUp()) {
        startRun();
        // The tap that starts the ride is used up here and cannot also press a lane button.
        return;
    }
    tryLaneButton();
}

void JoggingView::startRun() {
    settingPanel->ShowSettingPanel();
    startOverlay->setPosition(ParkedPosition);
    ResumeGame();
}

// The button of the lane the rider already holds is ignored, so repeated taps do not restart the
// move or the sound.
void JoggingView::tryLaneButton() {
    if (lane != Lane::Right && rightButton->getBoundingBox().containsPoint(touchPoint)) {
        changeLane(Lane::Right);
    } else if (lane != Lane::Left && leftButton->getBoundingBox().containsPoint(touchPoint)) {
        changeLane(Lane::Left);
    }
}

// Dropping the running move first lets a change made between lanes start from where the rider is.
// The new move lasts as long as one Tap animation whatever the distance, so pose and slide end
// together before the looping Tap takes over.
void JoggingView::changeLane(Lane side) {
    audio::AudioEngine::getInstance()->playEffect("left right arrow tap.mp3");
    lane = side;
    rider->stopAllActions();
    rider->setAnimation(RiderTrack, "Tap", false);
    const engine::Vec2 target = lanePoints[side == Lane::Left ? 0 : 1];
    rider->runAction(engine::MoveTo::create(getAnimationDuration(rider, "Tap"), target));
    rider->addAnimation(RiderTrack, "Tap", true, 0);
}
