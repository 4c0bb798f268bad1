#pragma once

#include <string>

namespace engine {
class Node;
}

// The game's calls into the host shell (banner, full-screen ad, promotion button and popup,
// multi-touch, language, the title's back key) and the voice channel. Every host call is a
// static void method looked up by class, method and JNI signature; a failed lookup does nothing.
class demoClass {
  public:
    static void QEVPromotion_ShowMoreButton();
    static void QEVPromotion_HideMoreButton();
    static void QEVPromotion_ShowHomeScreenPopup(bool on);
    static void Show_Banner();
    static void Hide_Banner();
    static void ShowFullScreenAd();
    static void setMultiTouchOn(bool on);
    static void My_LanguageCodeIs(int id);
    static void getInstance();
    // The bool is not passed on to the host.
    static void MoreAppBTNOnClickListener(bool clicked);

    // Empty: the splash screen calls them.
    static void Initialize_AdmobBanner() {}
    static void LoadQEVPromotion() {}

    // The voice channel: a voice started here first stops the one started before (`TagVocal`).
    // With a delay, the voice belongs to the running scene (the incoming one while a transition
    // runs) and is lost if that scene is replaced first.
    static void PlayVocal(const std::string& file, float delay);
    // Repeats a random reminder voice every 35 s on `node` until its actions are stopped;
    // starts nothing while the well-done popup shows.
    static void startIdleVocal(engine::Node* node);
};
