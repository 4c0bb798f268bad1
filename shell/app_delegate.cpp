/*
 * Takes the app from launch to its splash scene and silences it in the background. Launch is a
 * straight line: view, stored keys, layout globals, design resolution, first scene. The background
 * and foreground handlers form a pair, with the sound switches deciding which volumes return.
 */
#include "shell/app_delegate.h"

#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "platform/audio/audio_engine.h"
#include "shell/build_settings.h"
#include "shell/launch_keys.h"
#include "shell/splash_screen.h"
#include "state/globals.h"

namespace {

engine::GLView* installView() {
    auto* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // An existing view is kept, and is named only if its name is empty.
    if (view == nullptr) {
        view = engine::GLView::create(AppDelegate::ViewTitle);
        director->setOpenGLView(view);
    } else if (view->getViewName().empty()) {
        view->setViewName(AppDelegate::ViewTitle);
    }
    return view;
}

}  // namespace

void AppDelegate::initGLContextAttrs() {
    engine::GLView::setSurfaceAttributes(engine::GLView::SurfaceAttributes{
        .red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8, .multisamples = 0});
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::GLView* view = installView();

    LanguageID = readLanguageId();
    demoClass::My_LanguageCodeIs(LanguageID);
    resetSkeletonCacheKeys();
    writeAdLayoutKeys();
    GoogleAnalytics::setTrackerWithTrackingId(AnalyticsTrackingId);

    // Set before the first scene is created, so every screen built from here on sees these values.
    isIphone5 = true;
    BtnScaleY = 0.8f;
    I5_Height = 44;
    I5_Width = 44;

    auto* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    // Same orientation rule as DesignSize: a 1920 x 1080 frame gets 1024 x 768, a square one
    // portrait. It must precede the splash, whose layout depends on the resolution.
    const engine::Size frame = view->getFrameSize();
    if (frame.width > frame.height) {
        view->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::EXACT_FIT);
    } else {
        view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::EXACT_FIT);
    }
    director->runWithScene(SplashScreen::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    auto* audio = audio::AudioEngine::getInstance();
    audio->pauseAllEffects();
    audio->setEffectsVolume(0.0f);
    // Music is only muted here; its playback is not paused by this handler.
    audio->setBackgroundMusicVolume(0.0f);
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    auto* audio = audio::AudioEngine::getInstance();
    audio->resumeAllEffects();
    // A volume comes back only if its switch is 1, so sound the player turned off stays off.
    if (music == 1) audio->setBackgroundMusicVolume(1.0f);
    if (effects == 1) audio->setEffectsVolume(1.0f);
}
