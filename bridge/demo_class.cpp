/*
 * Forwards game requests to the host as static void Java calls through host::callStaticVoid, using
 * the class paths and signatures from host_classes. The popup and multi-touch flags pick one of
 * two method names, so they need no Java argument. Nothing comes back from the host here, and no
 * state is kept between calls.
 */
#include "bridge/demo_class.h"

#include "bridge/host_classes.h"
#include "platform/engine/director.h"
#include "platform/engine/gl_view.h"
#include "platform/host/host_call.h"

#include <string>

namespace {

void callAppActivity(const char* method) {
    host::callStaticVoid(host_classes::appActivity(), method, host_classes::kNoArgument);
}

}  // namespace

void demoClass::QEVPromotion_ShowMoreButton() {
    callAppActivity("showMore");
}

void demoClass::QEVPromotion_HideMoreButton() {
    callAppActivity("hideMore");
}

void demoClass::QEVPromotion_ShowHomeScreenPopup(bool on) {
    callAppActivity(on ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::Show_Banner() {
    callAppActivity("adshow");
}

void demoClass::Hide_Banner() {
    callAppActivity("adhide");
}

void demoClass::ShowFullScreenAd() {
    host::callStaticVoid(host_classes::promotionActivity(), "showInterstitialAd",
                         host_classes::kNoArgument);
}

void demoClass::setMultiTouchOn(bool on) {
    // Here the host's drawing surface is the engine's own view, which drops extra fingers
    // unless told otherwise.
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
        view->setMultipleTouchEnabled(on);
    }
    // Sent whether or not the engine has a view yet, since the host's surface is told separately.
    host::callStaticVoid(host_classes::surfaceView(), on ? "multitouchon" : "multitouchoff",
                         host_classes::kNoArgument);
}

void demoClass::My_LanguageCodeIs(int id) {
    // The id crosses as decimal text because the signature takes a single String: 3 arrives as
    // "3".
    host::callStaticVoid(host_classes::appActivity(), "call_multilang",
                         host_classes::kStringArgument, std::to_string(id));
}

void demoClass::getInstance() {
    callAppActivity("getInstance");
}

void demoClass::MoreAppBTNOnClickListener(bool) {
    callAppActivity("MoreAppBTNOnClickListenerF");
}
