/*
 * Shows one image, stretched by the fit of each axis, and after a second starts the ad services
 * and swaps in the title screen without a transition.
 */
#include "shell/splash_screen.h"

#include "bridge/demo_class.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"
#include "shell/mainscreen.h"

engine::Scene* SplashScreen::createScene() {
    return sceneWith<SplashScreen>();
}

bool SplashScreen::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QEVPromotion_HideMoreButton();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 fit = FitScale();
    engine::Sprite* splash = engine::Sprite::create("Splash.png");
    splash->setPosition(win.width / 2, win.height / 2);
    splash->setScale(fit.x, fit.y);
    addChild(splash);
    scheduleOnce([this](float) { handOver(); }, 1.0f, "splash_hand_over");
    return true;
}

void SplashScreen::handOver() {
    demoClass::Initialize_AdmobBanner();
    // Loaded before createScene, because the title screen's init already calls the promotion's
    // popup and button functions.
    demoClass::LoadQEVPromotion();
    engine::Director::getInstance()->replaceScene(Mainscreen::createScene());
}
