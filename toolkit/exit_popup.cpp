/*
 * Covers a finished level with a screen that speaks its closing sentence and leads to a replay or
 * to the level screen. init builds the sprites, labels and listeners, and story_sound picks the
 * sentence for replace_scene_value. A touch on a button runs pulseThen, which plays a short pulse
 * and then calls that button's step. The steps share the global IsWellDonePopup: init sets it and
 * the first step to leave the level clears it, so a second one cannot open another scene.
 */
#include "toolkit/exit_popup.h"

#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "platform/audio/audio_engine.h"
#include "platform/store/user_default.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"
#include "shell/level_screen.h"
#include "shell/level_table.h"
#include "state/globals.h"

namespace {

engine::Label* makeScoreLabel(const std::string& text, const engine::Vec2& position) {
    engine::Label* label =
        engine::Label::createWithTTF(text, "bubble_sharp.ttf", 40, engine::Size{400, 200},
                                     engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->setOverflow(engine::Label::Overflow::Shrink);
    label->setTextColor(engine::Color4B{0, 0, 255, 255});
    label->setPosition(position);
    return label;
}

}  // namespace

ExitPopup* ExitPopup::create() {
    return makeNode<ExitPopup>();
}

bool ExitPopup::init() {
    if (!engine::Layer::init()) return false;
    GoogleAnalytics::sendScreen("quillmoor : ExitPopup");
    IsWellDonePopup = true;
    const int bestScore = store::UserDefault::getInstance()->getIntegerForKey("Bestscore");

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 fit = FitScale();
    const float avg = avgFit();
    popupLayer_ = engine::Layer::create();
    // The labels are added to this node later at the same z, and at equal z a later child draws on
    // top, so they lie over the background.
    addChild(popupLayer_, 1000);
    engine::Sprite* background = engine::Sprite::create("EP_Transparent_Bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    background->setScale(fit.x, fit.y);
    popupLayer_->addChild(background);
    engine::Sprite* banner = engine::Sprite::create("EP_WellDone_Back.png");
    banner->setPosition(384 * fit.x, 740 * fit.y - 200);
    banner->setScale(fit.x, fit.y);
    popupLayer_->addChild(banner);
    levelsButton = engine::Sprite::create("Setting_Level.png");
    levelsButton->setScale(avg);
    levelsButton->setPosition(280 * fit.x, 230 * fit.y + 125);
    popupLayer_->addChild(levelsButton);
    replayButton = engine::Sprite::create("EP_Replay.png");
    replayButton->setScale(avg);
    replayButton->setPosition(500 * fit.x, 230 * fit.y + 125);
    popupLayer_->addChild(replayButton);
    nextButton = engine::Sprite::create();
    nextButton->setPosition(ParkedPosition);
    popupLayer_->addChild(nextButton);

    storyLabel = makeScoreLabel("", engine::Vec2{385, 645});
    storyLabel->setVisible(false);
    addChild(storyLabel, 1000);
    bestScoreLabel =
        makeScoreLabel("BestScore : " + std::to_string(bestScore), engine::Vec2{385, 645});
    // Shares storyLabel's position, so showing both would overlap them.
    bestScoreLabel->setVisible(false);
    addChild(bestScoreLabel, 1000);
    currentScoreLabel =
        makeScoreLabel("Current Score : " + std::to_string(Current_score), engine::Vec2{385, 545});
    currentScoreLabel->setVisible(false);
    addChild(currentScoreLabel, 1000);
    story_sound();

    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [](engine::EventKeyboard::KeyCode, engine::Event*) {};
    keyListener_->setEnabled(false);
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);
    scheduleOnce([this](float) { keyListener_->setEnabled(true); }, 2.0f, "exit_popup_keys");

    auto* touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener, this);
    return true;
}

void ExitPopup::story_sound() {
    auto* audio = audio::AudioEngine::getInstance();
    audio->stopAllEffects();
    const LevelRow* row = levelRow(replace_scene_value);
    // A level without a row or a closing sentence gets silence and an empty label; effects already
    // playing are stopped in either case.
    if (row != nullptr && row->closing.has_value()) {
        audio->playEffect(row->closing->voice);
        storyLabel->setString(row->closing->text);
    }
    storyLabel->setVisible(true);
}

void ExitPopup::replayLevel() {
    openLevel(replace_scene_value, LevelColumn::Replay);
}

bool ExitPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Bounding boxes are in the parent's coordinates, so the touch is brought into the space of
    // popupLayer_, the parent of both buttons.
    const engine::Vec2 point = popupLayer_->convertToNodeSpace(touch->getLocation());
    // A button with an action still running ignores taps, so repeated taps during a pulse do not
    // stack up.
    if (replayButton->getBoundingBox().containsPoint(point) &&
        replayButton->getNumberOfRunningActions() == 0) {
        pulseThen(
            replayButton, [this] { replayStep(); }, true);
    } else if (levelsButton->getBoundingBox().containsPoint(point) &&
               levelsButton->getNumberOfRunningActions() == 0) {
        pulseThen(
            levelsButton, [this] { levelsStep(); }, false);
    }
    // Claims the touch whether or not a button was hit; together with setSwallowTouches this keeps
    // it from reaching the level below.
    return true;
}

void ExitPopup::pulseThen(engine::Sprite* button, std::function<void()> step, bool waitAfter) {
    auto* audio = audio::AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->playEffect("Other button.mp3");
    // Taken while the button is at rest, which the running-actions test in onTouchBegan ensures;
    // read mid-pulse, the enlarged scale would become the new resting size.
    const float sx = button->getScaleX();
    const float sy = button->getScaleY();
    // At a scale of 1.25 the button grows to 1.35 and shrinks back, and step runs after 0.4 s.
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::ScaleTo::create(0.2f, sx + 0.1f, sy + 0.1f), engine::ScaleTo::create(0.2f, sx, sy),
        engine::CallFunc::create(std::move(step))};
    // Keeps the replay button busy for 0.9 s in all, so it ignores taps for half a second after
    // its step has run.
    if (waitAfter) steps.push_back(engine::DelayTime::create(0.5f));
    button->runAction(engine::Sequence::create(steps));
}

void ExitPopup::replayStep() {
    if (!IsWellDonePopup) return;
    replayLevel();
    IsWellDonePopup = false;
}

void ExitPopup::levelsStep() {
    // With the flag already cleared, the popup only takes itself down.
    if (!IsWellDonePopup) {
        removeFromParent();
        return;
    }
    demoClass::ShowFullScreenAd();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(0.1f, LevelScreen::createScene()));
    IsWellDonePopup = false;
}
