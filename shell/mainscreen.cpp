/*
 * Builds the title screen, animates it and turns taps into actions. init creates the nodes first,
 * because the switch, timer and touch code use them, and then puts delayed work on the layer's own
 * scheduler. onTouchBegan picks a handler by position; tapPlay cancels the delayed work, plays a
 * burst and leaves for the level screen. The sound switches live in the shared music and effects
 * values, so a choice outlasts this scene.
 */
#include "shell/mainscreen.h"

#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "screenkit/more_app_btn_common.h"
#include "screenkit/round_fade_transition.h"
#include "screenkit/screen_factory.h"
#include "screenkit/screen_listeners.h"
#include "screenkit/squeeze.h"
#include "shell/laugh.h"
#include "shell/level_screen.h"
#include "state/globals.h"

namespace {

constexpr const char* TitleVoice = "Quillmoor.mp3";
constexpr const char* TitleMusic = "main screen.mp3";
// How long title taps stay locked out after the screen opens or the title is tapped; the lock is a
// delay action running on background.
constexpr float BackgroundGuardSeconds = 2.02f;

engine::Action* turnForever() {
    return engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360.0f));
}

// Turns by degrees and back by the same amount, so the node ends each pass at its starting angle;
// a wait of 3 gives a pass of 3.6 s.
engine::Action* wobbleForever(float wait, float degrees) {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::RotateBy::create(0.3f, degrees),
        engine::RotateBy::create(0.3f, -degrees)));
}

}  // namespace

engine::Scene* Mainscreen::createScene() {
    return sceneWith<Mainscreen>();
}

bool Mainscreen::init() {
    if (!engine::Layer::init()) return false;
    GoogleAnalytics::sendScreen("quillmoor : Mainscreen");
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::QEVPromotion_HideMoreButton();
    replace_scene_value = 1;
    buildNodes();
    applyMusicSwitch();
    applyVoiceSwitch();
    addListeners();
    // The voice starts inside the 2.02 s lock, so a title tap cannot start it before this does.
    // tapPlay unschedules it if play comes first.
    scheduleOnce(
        [](float) {
            auto* audio = audio::AudioEngine::getInstance();
            audio->playEffect(TitleVoice);
            audio->playBackgroundMusic(TitleMusic, true);
        },
        1.0f, "title_voice");
    background->runAction(engine::DelayTime::create(BackgroundGuardSeconds));
    // tapPlay cancels this too; otherwise an early tap on play could see the promotion button
    // return after tapPlay hid it.
    scheduleOnce(
        [](float) {
            demoClass::QEVPromotion_ShowHomeScreenPopup(true);
            demoClass::QEVPromotion_ShowMoreButton();
        },
        1.5f, "title_promotion");
    laughLater(girl, 5.0f, "Girl_Laughing.mp3");
    laughLater(heart, 10.0f, "boy_Laughing.mp3");
    return true;
}

void Mainscreen::buildNodes() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 fit = FitScale();
    const float width5 = static_cast<float>(I5_Width);

    background = createSprite(this, "Mainscreen_bg.png", win.width / 2, win.height / 2);
    background->setScaleY(1.3f);

    auto* leaves = engine::ParticleSystemQuad::create("Z_fallingLeavesMap.plist");
    leaves->setPosition(885.81f * fit.x, 1130.54f * fit.y);
    addChild(leaves);

    playButton = createSprite(this, "Mainscreen_playbtn.png", 540, 250);
    // The anchor at the bottom centre makes the button swing about its lower edge, 20 degrees each
    // way in a 12 s cycle.
    playButton->setAnchorPoint(engine::Vec2{0.5f, 0.0f});
    playButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(3.0f, -20.0f), engine::RotateTo::create(3.0f, 0.0f),
        engine::RotateTo::create(3.0f, 20.0f), engine::RotateTo::create(3.0f, 0.0f))));
    // As a child at order -1 the rays draw behind the button and follow its swing, on top of their
    // own turn of 60 degrees a second.
    createSprite(playButton, "Mainscreen_WaterRays.png", 100, 100, -1)->runAction(turnForever());

    auto* grass =
        createSprite(this, "Main_sceen_grass.png", 383.32f * fit.x, 177.94f * fit.y - width5, 1);
    grass->setScaleY(1.5f);

    title = createSprite(this, "mainscreen_title_android.png", 317, 875 + 1.5f * width5);
    startTitleWobble();

    girl = skeleton::SkeletonAnimation::createWithJsonFile("girl.json", "girl.atlas", 1);
    girl->setPosition(238.61f * fit.x, 291.53f * fit.y);
    girl->setAnimation(0, "Idle", true);
    addChild(girl);

    heart = skeleton::SkeletonAnimation::createWithJsonFile("hart.json", "hart.atlas", 1);
    heart->setPosition(590.03f * fit.x, 487.2f * fit.y);
    heart->setAnimation(0, "Idle", true);
    addChild(heart);
    auto* heartRays = createSprite(heart, "Mainscreen_WaterRays.png", 30, 200, -1);
    heartRays->setScale(1.5f);
    heartRays->runAction(turnForever());

    createSprite(this, "Mainscreen_bag.png", 243.9f, 286.96f);

    voiceSwitch =
        createSprite(this, effects == 0 ? "Mainscreen_vocalOFF.png" : "Mainscreen_vocalON.png",
                     50.38f * fit.x, 967 * fit.y + 2.5f * width5 + 10, 2);
    voiceSwitch->runAction(wobbleForever(3.0f, 9.0f));
    musicSwitch =
        createSprite(this, music == 0 ? "Mainscreen_soundOFF.png" : "Mainscreen_soundON.png",
                     50.38f * fit.x, 867 * fit.y + 2.5f * width5 + 18, 2);
    musicSwitch->runAction(wobbleForever(4.0f, 9.0f));

    privacyLabel = createLabelSystem(this, "Privacy Policy", "Arial Rounded MT Bold", win.width,
                                     win.height + 100, 40, engine::Color3B{255, 255, 255}, 1);
    privacyLabel->setAnchorPoint(engine::Vec2{1.0f, 1.0f});
    privacyLabel->enableBold();
    privacyLabel->setTextColor(engine::Color4B{255, 255, 255, 255});

    moreApp = MoreAppBTNCommon::create();
    addChild(moreApp, 100);
    moreApp->button->setPosition(win.width - 80, 110);

    squeezeLongerAxis(this);
}

// Kept apart from buildNodes because tapTitle stops every action of the title and has to start the
// wobble again.
void Mainscreen::startTitleWobble() {
    title->runAction(wobbleForever(3.0f, 5.0f));
}

// Zero means off and any other value on. Off mutes the track without stopping it, so switching on
// only has to raise the volume.
void Mainscreen::applyMusicSwitch() {
    auto* audio = audio::AudioEngine::getInstance();
    if (music == 0) {
        audio->setBackgroundMusicVolume(0.0f);
        musicSwitch->setTexture("Mainscreen_soundOFF.png");
    } else {
        audio->setBackgroundMusicVolume(1.0f);
        musicSwitch->setTexture("Mainscreen_soundON.png");
    }
}

// The effects volume covers what goes through playEffect, so this switch mutes the play button's
// burst as well as the title voice.
void Mainscreen::applyVoiceSwitch() {
    auto* audio = audio::AudioEngine::getInstance();
    if (effects == 0) {
        audio->setEffectsVolume(0.0f);
        voiceSwitch->setTexture("Mainscreen_vocalOFF.png");
    } else {
        audio->setEffectsVolume(1.0f);
        voiceSwitch->setTexture("Mainscreen_vocalON.png");
    }
}

void Mainscreen::addListeners() {
    addBackKeyListener(
        this,
        [](engine::EventKeyboard::KeyCode key) {
            if (key == engine::EventKeyboard::KeyCode::KEY_BACK) demoClass::getInstance();
        },
        "title_keys_on");
    touchListener_ = addTapListener(this, [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    });
    getEventDispatcher()->setEnabled(true);
}

// The privacy link is tested on its own, so a touch on it still runs through the chain below.
// There the first match wins, which settles overlaps in the order title, girl, heart, play, music,
// voice. A title under its lock, or a character with an action still running, does not match, and
// the touch goes on to the next test.
bool Mainscreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (privacyLabel->getBoundingBox().containsPoint(point)) {
        engine::Application::getInstance()->openURL(PrivacyPolicyUrl);
    }
    // A fixed square in layer coordinates, x 480 to 560 and y 290 to 370, so the swing of the
    // button does not move the target.
    const engine::Rect playArea{engine::Vec2{480, 290}, engine::Size{80, 80}};
    if (title->getBoundingBox().containsPoint(point) &&
        background->getNumberOfRunningActions() == 0) {
        tapTitle();
    } else if (girl->getBoundingBox().containsPoint(point) &&
               girl->getNumberOfRunningActions() == 0) {
        laughNowAndAgain(girl, 5.0f, "Girl_Laughing.mp3");
    } else if (heart->getBoundingBox().containsPoint(point) &&
               heart->getNumberOfRunningActions() == 0) {
        laughNowAndAgain(heart, 8.0f, "boy_Laughing.mp3");
    } else if (playArea.containsPoint(point)) {
        tapPlay();
    } else if (musicSwitch->getBoundingBox().containsPoint(point)) {
        toggleMusic();
    } else if (voiceSwitch->getBoundingBox().containsPoint(point)) {
        toggleVoice();
    }
    return true;
}

void Mainscreen::tapTitle() {
    TapSound();
    title->stopAllActions();
    background->stopAllActions();
    ScaleInOutEffectOnce(title);
    startTitleWobble();
    background->runAction(engine::DelayTime::create(BackgroundGuardSeconds));
    auto* audio = audio::AudioEngine::getInstance();
    audio->playEffect(TitleVoice);
    audio->playBackgroundMusic(TitleMusic, true);
}

void Mainscreen::tapPlay() {
    stopAllActions();
    // Must come before the scheduleOnce calls below, which it would otherwise cancel along with
    // the pending voice and promotion.
    unscheduleAllCallbacks();
    unscheduleUpdate();
    audio::AudioEngine::getInstance()->stopAllEffects();
    // Keeps a second tap from starting another scene change during the 0.2 s before leaving.
    touchListener_->setEnabled(false);
    scheduleOnce([this](float) { touchListener_->setEnabled(true); }, 5.0f, "title_touch_on");
    replace_scene_value = 1;
    demoClass::QEVPromotion_HideMoreButton();
    audio::AudioEngine::getInstance()->playEffect("PARTICLE 1.mp3");
    const engine::Vec2 fit = FitScale();
    auto* burst = engine::ParticleSystemQuad::create("heartExplosion.plist");
    burst->setScale(fit.x, fit.y);
    burst->setPosition(playButton->getPosition());
    addChild(burst, 10000);
    scheduleOnce([this](float) { leaveForLevelScreen(); }, 0.2f, "title_leave");
}

void Mainscreen::leaveForLevelScreen() {
    auto* director = engine::Director::getInstance();
    if (isshowFullAdAtLevelScreenFromService) {
        // Cleared as it is used, so the ad does not show again until the flag is set anew.
        isshowFullAdAtLevelScreenFromService = false;
        demoClass::ShowFullScreenAd();
        director->replaceScene(engine::TransitionFade::create(0.1f, LevelScreen::createScene()));
    } else {
        director->replaceScene(RoundFadeTransition::create(0.5f, LevelScreen::createScene()));
    }
}

void Mainscreen::toggleMusic() {
    TapSound();
    // 1 becomes 0 and anything else becomes 1; applyMusicSwitch then brings volume and image into
    // line.
    music = music == 1 ? 0 : 1;
    applyMusicSwitch();
}

void Mainscreen::toggleVoice() {
    TapSound();
    effects = effects == 1 ? 0 : 1;
    applyVoiceSwitch();
}
