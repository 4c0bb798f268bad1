/*
 * Plays a short timed animation and then opens the level in replace_scene_value. init builds the
 * nodes, starts their actions and schedules Redirect once; the tap and back-key handlers do
 * nothing meanwhile, so the timer is what moves the game on. Redirect hands over to the level
 * table and falls back to the level screen when that opens nothing.
 */
#include "shell/loading_scene.h"

#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "screenkit/helpers.h"
#include "screenkit/round_fade_transition.h"
#include "screenkit/screen_factory.h"
#include "screenkit/screen_listeners.h"
#include "shell/level_screen.h"
#include "shell/level_table.h"
#include "state/globals.h"

namespace {

constexpr float LetterX[LoadingScene::LetterCount] = {263, 322, 397, 468, 511, 569, 644, 710, 762};

}  // namespace

engine::Scene* LoadingScene::createScene() {
    return sceneWith<LoadingScene>();
}

// Scales both axes by avgFit, so the image keeps its proportions. The position is used as given:
// callers apply the shift first.
engine::Sprite* LoadingScene::addScaledSprite(const std::string& file,
                                              const engine::Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(position);
    sprite->setScale(avgFit());
    addChild(sprite);
    return sprite;
}

bool LoadingScene::init() {
    if (!engine::Layer::init()) return false;
    GoogleAnalytics::sendScreen("Brackenvale : LoadingScene");
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::QEVPromotion_HideMoreButton();

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 fit = FitScale();
    const float avg = avgFit();
    // The layout moves 120 units left and up, scaled by the fit: at a fit of 1 on both axes, the
    // remote's 516, 594 becomes 396, 714.
    const float shiftX = 120 * fit.x;
    const float shiftY = 120 * fit.y;

    background = addScaledSprite("Loading_BG.png", engine::Vec2{win.width / 2, win.height / 2});
    remote = addScaledSprite("Loading_Remote.png", engine::Vec2{516 - shiftX, 594 + shiftY});
    // One pass is 0.5 s of rest plus five steps of 0.5 s, 3 s in all. It ends at avg, the scale it
    // began with, so repeats join without a jump.
    remote->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.5f, 1.1f * avg),
        engine::ScaleTo::create(0.5f, fit.x, 1.1f * fit.y),
        engine::ScaleTo::create(0.5f, 1.1f * fit.x, fit.y),
        engine::ScaleTo::create(0.5f, fit.x, 1.1f * fit.y), engine::ScaleTo::create(0.5f, avg))));
    shadow = addScaledSprite("Loading_Shadow.png", engine::Vec2{513 - shiftX, 366 + shiftY});
    for (int k = 0; k < LetterCount; ++k) {
        const auto index = static_cast<std::size_t>(k);
        letterPositions[index] = engine::Vec2{LetterX[k] - shiftX, 433 + shiftY};
        letters[index] = addScaledSprite("Loading_Text_" + std::to_string(k + 1) + ".png",
                                         letterPositions[index]);
    }
    progressFrame =
        addScaledSprite("Loading_ProgressBG.png", engine::Vec2{523 - shiftX, 170 + shiftY});

    progressBar = engine::ProgressTimer::create(engine::Sprite::create("Loading_Progress.png"));
    progressBar->setType(engine::ProgressTimer::Type::BAR);
    progressBar->setAnchorPoint(engine::Vec2{0.5f, 0.0f});
    progressBar->setPosition(523 * fit.x - 120, 148 * fit.y + 120);
    // With the midpoint at the left edge and change allowed along x alone, the bar fills from left
    // to right.
    progressBar->setMidpoint(engine::Vec2{0.0f, 1.0f});
    progressBar->setBarChangeRate(engine::Vec2{1.0f, 0.0f});
    progressBar->setPercentage(0);
    progressBar->setScale(avg);
    addChild(progressBar, 3);

    titleImage = addScaledSprite("Loading_Text.png", engine::Vec2{518 - shiftX, 232 + shiftY});

    // The 0.2 s wait and the 2.0 s fill add up to RedirectSeconds, so the bar is full as Redirect
    // falls due; change them together.
    progressBar->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                    engine::ProgressFromTo::create(2.0f, 0, 100)));
    scheduleOnce([this](float) { Redirect(); }, RedirectSeconds, "loading_redirect");
    startLetterHops();
    addListeners();
    return true;
}

void LoadingScene::startLetterHops() {
    const engine::Vec2 fit = FitScale();
    for (std::size_t k = 0; k < letters.size(); ++k) {
        // Drawn once per letter, outside the repeat, so a letter keeps the same pause in every
        // pass.
        letterDelays[k] = engine::random(1.2f, 2.0f);
        auto* hop = engine::Spawn::create(engine::ScaleTo::create(0.4f, fit.x, 1.3f * fit.y),
                                          engine::JumpBy::create(0.4f, engine::Vec2{0, 10}, 25, 1));
        // The jump ends 10 higher than it began, so the MoveBy of -10 brings the letter back;
        // without it each pass would climb by 10.
        letters[k]->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(letterDelays[k]), hop,
                                     engine::MoveBy::create(0.0f, engine::Vec2{0, -10}),
                                     engine::ScaleTo::create(0.0f, fit.x, fit.y))));
    }
}

void LoadingScene::addListeners() {
    addBackKeyListener(
        this, [](engine::EventKeyboard::KeyCode) {}, "loading_keys_on");
    addTapListener(this, [](engine::Touch*, engine::Event*) { return true; })->setEnabled(false);
}

void LoadingScene::Redirect() {
    // False covers both a number without a row and a factory that gives no scene; 0, the value
    // before launch, cannot have a row.
    if (openLevel(replace_scene_value, LevelColumn::Loading)) return;
    // Nothing to open: back to the cards rather than a screen with no way out.
    engine::Director::getInstance()->replaceScene(
        RoundFadeTransition::create(LevelIrisSeconds, LevelScreen::createScene()));
}
