/*
 * Shows the level cards page by page and leaves for the title or the loading scene. init creates
 * the nodes first, because the touch handler and showPage use them. A touch is tried against the
 * arrows, then home, then the cards. Each way out sets leaving_, so a second one cannot start. The
 * chosen level passes to the next scene in replace_scene_value, which also picks the page shown
 * when this screen is built again.
 */
#include "shell/level_screen.h"

#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "screenkit/more_app_btn_common.h"
#include "screenkit/round_fade_transition.h"
#include "screenkit/screen_factory.h"
#include "screenkit/screen_listeners.h"
#include "screenkit/squeeze.h"
#include "shell/level_table.h"
#include "shell/loading_scene.h"
#include "shell/mainscreen.h"
#include "state/globals.h"

namespace {

// Also the size of the position grid, so a change here needs a matching set of positions.
constexpr int CardsPerPage = 4;

engine::Vec2 cardPosition(int level) {
    // The last card sits at the centre of the portrait design area instead of in the grid.
    if (level == LevelScreen::CardCount) return engine::Vec2{384, 512};
    static constexpr engine::Vec2 grid[CardsPerPage] = {
        {182, 774}, {590, 774}, {182, 384}, {590, 384}};
    // Levels count from 1 and slots from 0: level 6 gives (6 - 1) % 4 = 1, the slot at (590, 774).
    return grid[(level - 1) % CardsPerPage];
}

}  // namespace

engine::Scene* LevelScreen::createScene() {
    return sceneWith<LevelScreen>();
}

int LevelScreen::pageForLevel(int level) {
    // Out-of-range values, including the 0 of no level chosen, open the first page. Levels 1 to 4
    // give page 0 and level 5 gives page 1.
    if (level < 1 || level > CardCount) return 0;
    return (level - 1) / CardsPerPage;
}

bool LevelScreen::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    moreApp = MoreAppBTNCommon::create();
    addChild(moreApp, 100);
    // Moves the button from its far-off starting point; it stays invisible until its own update
    // finds the image.
    moreApp->button->setPosition(win.width - 80, 110);
    moreApp->Touch_Method(2);

    GoogleAnalytics::sendScreen("quillmoor : LevelScreen");
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::QEVPromotion_HideMoreButton();

    // These calls clear whatever is scheduled on this layer, so they must stay ahead of the timers
    // set further down for readiness, the back key and the banner. The timer just started by
    // moreApp belongs to another node and survives.
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    auto* audio = audio::AudioEngine::getInstance();
    audio->stopAllEffects();
    squeezeLongerAxis(this);
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic("level screen.mp3", true);

    buildNodes();
    addListeners();
    showPage(pageForLevel(replace_scene_value));
    // Fires before touches are accepted at two seconds, so the hide call in chooseCard comes after
    // this show call.
    scheduleOnce(
        [](float) {
            demoClass::Show_Banner();
            demoClass::QEVPromotion_ShowMoreButton();
        },
        1.25f, "level_screen_banner");
    return true;
}

void LevelScreen::buildNodes() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 fit = FitScale();
    background = createSprite(this, "Levelscreen_bg.png", win.width / 2, win.height / 2);
    // Replaces the vertical fit set by createSprite. In portrait the layer's 0.8 squeeze leaves
    // 1.04 of the image's height.
    background->setScaleY(1.3f);
    // 254 looks the same as 255 but serves as a lock: onTouchBegan refuses touches until the timer
    // sets full opacity.
    background->setOpacity(MarkedOpacity);
    scheduleOnce([this](float) { background->setOpacity(ReadyOpacity); }, 2.0f,
                 "level_screen_ready");

    nextArrow = createSprite(this, "Level_next.png", 722, 588);
    previousArrow = createSprite(this, "Level_prev.png", 54, 588);
    previousArrow->setOpacity(DimmedOpacity);
    // In portrait with a fit of 1, y is 1105.25, above the 1024 design height; the 0.8 squeeze
    // about the centre brings it to 512 + 593.25 * 0.8 = 986.6.
    homeButton = createSprite(this, "Home_btn.png", 50 * fit.x, 975.25f * fit.y + 130);
    for (int level = 1; level <= CardCount; ++level) {
        const std::string file = "Level_popup_" + std::to_string(level) + ".png";
        engine::Sprite* card = createSprite(this, file, cardPosition(level), 1);
        card->setVisible(level <= CardsPerPage);
        cards[static_cast<std::size_t>(level - 1)] = card;
    }
}

void LevelScreen::addListeners() {
    addBackKeyListener(
        this, [this](engine::EventKeyboard::KeyCode key) { onKeyReleased(key); },
        "level_screen_keys");
    touchListener_ = addTapListener(this, [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    });
    // The dispatcher is shared by all screens, so this restores input if it was switched off
    // earlier.
    getEventDispatcher()->setEnabled(true);
}

void LevelScreen::showPage(int newPage) {
    page = newPage;
    // Dimming is also the page limit: tryArrow accepts only an arrow at full opacity, so the page
    // cannot pass either end.
    nextArrow->setOpacity(page == LastPage ? DimmedOpacity : ReadyOpacity);
    previousArrow->setOpacity(page == 0 ? DimmedOpacity : ReadyOpacity);
    for (int level = 1; level <= CardCount; ++level) {
        cards[static_cast<std::size_t>(level - 1)]->setVisible(pageForLevel(level) == page);
    }
}

bool LevelScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (background->getOpacity() != ReadyOpacity) return false;
    // The touch is claimed but ignored while a popup is open or an exit has begun.
    if (yes_open || leaving_) return true;
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    // A tap that turned the page is spent: the new page's cards under it are not tapped.
    if (tryArrow(nextArrow, point, 1) || tryArrow(previousArrow, point, -1)) return true;
    if (homeButton->getBoundingBox().containsPoint(point)) {
        tapHome();
        return true;
    }
    for (int level = 1; level <= CardCount; ++level) {
        // Cards on different pages share the same grid positions, so only a visible card may be
        // tapped.
        engine::Sprite* card = cards[static_cast<std::size_t>(level - 1)];
        // A level not built yet has no row: its card leaves the screen in place.
        if (card->isVisible() && card->getBoundingBox().containsPoint(point) && hasLevel(level)) {
            chooseCard(level);
            break;
        }
    }
    return true;
}

bool LevelScreen::tryArrow(engine::Sprite* arrow, const engine::Vec2& point, int step) {
    // An arrow still dipping is refused, because a new dip would take its shrunken scale as the
    // resting one.
    if (!arrow->getBoundingBox().containsPoint(point) || arrow->getOpacity() != ReadyOpacity ||
        arrow->getNumberOfRunningActions() != 0) {
        return false;
    }
    TapSound();
    ScaleInOutEffectOnce(arrow);
    showPage(page + step);
    return true;
}

void LevelScreen::tapHome() {
    leaving_ = true;
    TapSound();
    ScaleInOutEffectOnce(homeButton);
    touchListener_->setEnabled(false);
    // The half second lets the 0.4-second dip finish before the scenes change.
    scheduleOnce(
        [](float) {
            engine::Director::getInstance()->replaceScene(
                RoundFadeTransition::create(0.5f, Mainscreen::createScene()));
        },
        0.5f, "level_screen_home");
}

void LevelScreen::chooseCard(int level) {
    leaving_ = true;
    demoClass::QEVPromotion_HideMoreButton();
    // Must be set before LoadingScene is created by the timer below.
    replace_scene_value = level;
    engine::Sprite* card = cards[static_cast<std::size_t>(level - 1)];
    ScaleInOutEffectOnce(card);
    touchListener_->setEnabled(false);
    audio::AudioEngine::getInstance()->playEffect("PARTICLE 1.mp3");
    const engine::Vec2 fit = FitScale();
    auto* burst = engine::ParticleSystemQuad::create("ToolCompleteParticle.plist");
    burst->setScale(fit.x, fit.y);
    // The card and the burst are both children of this layer, so the position carries over
    // directly.
    burst->setPosition(card->getPosition());
    addChild(burst, 10000);
    scheduleOnce(
        [this](float) {
            // leaving_ stays set, so touches arriving during the transition still choose nothing.
            touchListener_->setEnabled(true);
            engine::Director::getInstance()->replaceScene(
                RoundFadeTransition::create(0.5f, LoadingScene::createScene()));
        },
        0.2f, "level_screen_card");
}

void LevelScreen::onKeyReleased(engine::EventKeyboard::KeyCode key) {
    // The back key has no popup check, but it is ignored once another exit has begun.
    if (key != engine::EventKeyboard::KeyCode::KEY_BACK || leaving_) return;
    leaving_ = true;
    audio::AudioEngine::getInstance()->stopAllEffects();
    // Unlike a tap on home, this leaves at once, with no dip to wait for.
    engine::Director::getInstance()->replaceScene(
        RoundFadeTransition::create(1.0f, Mainscreen::createScene()));
}
