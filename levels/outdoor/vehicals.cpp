/*
 * Builds the bike's skeleton with a smoke emitter hung on it, then switches animation, smoke and
 * engine loop together between running and idle. CreateVehical has to run first: until the
 * skeleton exists, the door and engine calls return at once. SetVehicalOn leaves the loop's id in
 * engineSoundId, which is how SetVehicalOff finds the sound to stop.
 */
#include "levels/outdoor/vehicals.h"

#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"
#include "screenkit/screen_listeners.h"

namespace {

constexpr int BodyTrack = 0;
constexpr const char* EngineLoop = "Car sound.mp3";

}  // namespace

Vehicals* Vehicals::create() {
    return makeNode<Vehicals>();
}

bool Vehicals::init() {
    if (!engine::Layer::init()) return false;
    GoogleAnalytics::sendScreen("quillmoor : Vehicals");
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::QEVPromotion_HideMoreButton();

    // Claims every touch and never swallows: the ride hears the same touches.
    auto* listener = addTapListener(this, [this](engine::Touch* touch, engine::Event*) {
        recordTouch(touch);
        return true;
    });
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { recordTouch(touch); };
    listener->onTouchEnded = listener->onTouchMoved;
    getEventDispatcher()->setEnabled(true);
    return true;
}

void Vehicals::recordTouch(engine::Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
}

void Vehicals::CreateVehical(int type) {
    vehicleType = type;
    // An unknown type is still stored in vehicleType, but nothing is built for it.
    if (type != Bike) {
        engine::log("Vehicals: no vehicle of type %d", type);
        return;
    }
    bikeSkeleton = skeleton::SkeletonAnimation::createWithJsonFile("RunBike.json", "RunBike.atlas");
    bikeSkeleton->setAnimation(BodyTrack, "Idle", true);
    bikeSkeleton->setScale(avgFit());
    bikeSkeleton->setPosition(0, 0);
    addChild(bikeSkeleton);

    const engine::Vec2 fit = FitScale();
    smokeParticle = engine::ParticleSystemQuad::create("CarSmokeParticle.plist");
    // The offset is in the skeleton's own space, so avgFit() scales it again and the smoke follows
    // the bike.
    smokeParticle->setPosition(-1200 * fit.x, 300 * fit.y);
    smokeParticle->setScale(2);
    bikeSkeleton->addChild(smokeParticle, -1);
}

void Vehicals::CloseDoor() {
    if (bikeSkeleton == nullptr) return;
    audio::AudioEngine::getInstance()->playEffect("Car door close.mp3");
    bikeSkeleton->clearTracks();
    bikeSkeleton->setAnimation(BodyTrack, "car_stop_and_empty_and_close_the_door", false);
}

void Vehicals::SetVehicalOn() {
    // The skeleton and the smoke are built together, so this one test covers both pointers.
    if (bikeSkeleton == nullptr) return;
    smokeParticle->resetSystem();
    bikeSkeleton->clearTracks();
    bikeSkeleton->setAnimation(BodyTrack, "Tap", true);
    auto* audio = audio::AudioEngine::getInstance();
    // Without this stop, a second call would overwrite the id and leave the first loop with
    // nothing to stop it. On the first call the id is 0, which stopEffect ignores.
    audio->stopEffect(engineSoundId);
    engineSoundId = audio->playEffect(EngineLoop, true);
}

void Vehicals::SetVehicalOff() {
    if (bikeSkeleton == nullptr) return;
    smokeParticle->stopSystem();
    bikeSkeleton->setAnimation(BodyTrack, "Idle", false);
    // Queued behind the single run set above, so the looping idle takes over when that one
    // finishes.
    bikeSkeleton->addAnimation(BodyTrack, "Idle", true, 0);
    audio::AudioEngine::getInstance()->stopEffect(engineSoundId);
    engineSoundId = 0;
}
