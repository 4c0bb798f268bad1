/*
 * Checks the calls that go from the game out to the host, using a backend that records them
 * instead of reaching Java. Each demoClass function is run directly, and the recorded class,
 * method, signature and argument are compared with what the Java side must offer. No frame is
 * needed for a call to be recorded. The multi-touch switch has a second effect, on the engine's
 * own view, which is tested by sending touches through that view.
 */
#include "bridge/demo_class.h"
#include "bridge_fixture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using bridgetest::BridgeTest;

// Class names are in JNI form, with slashes, so a class is this prefix plus "/" and its simple
// name.
const std::string kPackage = QUILL_HOST_PACKAGE;

// These strings are the contract with the Java classes: JNI finds a static method by exact name
// and signature, so renaming either side alone breaks the call at run time and not at build time.
TEST_F(BridgeTest, EachHostCallNamesItsClassMethodAndSignature) {
    struct Case {
        const char* name;
        std::function<void()> call;
        host::HostCall expected;
    };
    const std::string app = kPackage + "/AppActivity";
    // A signature of ()V goes with no argument, while (Ljava/lang/String;)V goes with a text. The
    // language code is sent as decimal text, so 13 becomes "13" and -2 becomes "-2".
    const std::vector<Case> cases = {
        {"show more",
         [] { demoClass::QEVPromotion_ShowMoreButton(); },
         {app, "showMore", "()V", std::nullopt}},
        {"hide more",
         [] { demoClass::QEVPromotion_HideMoreButton(); },
         {app, "hideMore", "()V", std::nullopt}},
        {"popup on",
         [] { demoClass::QEVPromotion_ShowHomeScreenPopup(true); },
         {app, "mainScreenTrue", "()V", std::nullopt}},
        {"popup off",
         [] { demoClass::QEVPromotion_ShowHomeScreenPopup(false); },
         {app, "mainScreenFalse", "()V", std::nullopt}},
        {"banner", [] { demoClass::Show_Banner(); }, {app, "adshow", "()V", std::nullopt}},
        {"no banner", [] { demoClass::Hide_Banner(); }, {app, "adhide", "()V", std::nullopt}},
        {"full-screen ad",
         [] { demoClass::ShowFullScreenAd(); },
         {kPackage + "/QEVActivity", "showInterstitialAd", "()V", std::nullopt}},
        {"multi-touch on",
         [] { demoClass::setMultiTouchOn(true); },
         {kPackage + "/GameSurfaceView", "multitouchon", "()V", std::nullopt}},
        {"multi-touch off",
         [] { demoClass::setMultiTouchOn(false); },
         {kPackage + "/GameSurfaceView", "multitouchoff", "()V", std::nullopt}},
        {"language",
         [] { demoClass::My_LanguageCodeIs(13); },
         {app, "call_multilang", "(Ljava/lang/String;)V", "13"}},
        {"negative language",
         [] { demoClass::My_LanguageCodeIs(-2); },
         {app, "call_multilang", "(Ljava/lang/String;)V", "-2"}},
        {"back key", [] { demoClass::getInstance(); }, {app, "getInstance", "()V", std::nullopt}},
        {"promotion tap",
         [] { demoClass::MoreAppBTNOnClickListener(true); },
         {app, "MoreAppBTNOnClickListenerF", "()V", std::nullopt}},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the comparison with a one-element vector also fails if a
        // function makes a second call.
        host::recordingBackend()->clear();
        c.call();
        EXPECT_EQ(host::recordingBackend()->calls(), std::vector<host::HostCall>{c.expected})
            << c.name;
    }
}

// The host's surface is the engine's view here, so the switch must reach it: a level that reads
// several fingers gets them, and switching off drops the extra fingers again.
TEST_F(BridgeTest, TheMultiTouchSwitchAlsoReachesTheEnginesView) {
    // No view yet (headless start-up): only the host is told.
    demoClass::setMultiTouchOn(true);
    EXPECT_EQ(host::recordingBackend()->calls().size(), 1u);

    director()->setOpenGLView(engine::GLView::create("game"));
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    // Counts fingers and not events, because this kind of listener can receive several touches in
    // a single callback.
    size_t fingersBegun = 0;
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<engine::Touch*>& touches, engine::Event*) {
        fingersBegun += touches.size();
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    frame();

    auto* view = director()->getOpenGLView();
    // Ending the touches releases both fingers, so the next press starts anew and is not taken as
    // fingers already down.
    auto press = [view](std::vector<engine::TouchPoint> fingers) {
        view->handleTouchesInDesignUnits(engine::TouchPhase::Began, fingers);
        view->handleTouchesInDesignUnits(engine::TouchPhase::Ended, fingers);
    };
    // The two points have different ids, 1 and 2, which makes them separate fingers.
    const std::vector<engine::TouchPoint> twoFingers = {{1, {100, 100}}, {2, {300, 300}}};

    demoClass::setMultiTouchOn(true);
    EXPECT_TRUE(view->isMultipleTouchEnabled());
    press(twoFingers);
    EXPECT_EQ(fingersBegun, 2u);

    // Set back to 0 so the second press is counted alone; otherwise the total would be 3.
    fingersBegun = 0;
    demoClass::setMultiTouchOn(false);
    EXPECT_FALSE(view->isMultipleTouchEnabled());
    press(twoFingers);
    // Both fingers were sent again, but with the switch off just one of them may begin.
    EXPECT_EQ(fingersBegun, 1u);
}

// The recording needs no clearing here, because the fixture starts each test with a fresh one.
TEST_F(BridgeTest, TheSplashScreensAdAndPromotionSetUpsCallNothing) {
    demoClass::Initialize_AdmobBanner();
    demoClass::LoadQEVPromotion();
    EXPECT_TRUE(host::recordingBackend()->calls().empty());
}

}  // namespace
