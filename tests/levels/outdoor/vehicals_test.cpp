/*
 * Checks the bike layer by itself: its engine loop, skeleton animation, smoke and touch listener.
 * Most tests put it in a bare scene through standAlone, so that no ride code starts or stops
 * anything. One goes through the real ride to show that repeated presses keep the same rule of one
 * engine loop at a time.
 */
#include "levels/outdoor/vehicals.h"
#include "level14_fixture.h"
#include "platform/audio/audio_engine.h"

namespace leveltest {
namespace {

class VehicalsTest : public Level14Test {
  protected:
    Vehicals* standAlone() {
        engine::Scene* scene = engine::Scene::create();
        Vehicals* layer = Vehicals::create();
        layer->CreateVehical(Vehicals::Bike);
        scene->addChild(layer);
        driver_->enterScene(scene);
        return layer;
    }
    // Returns ids and not a count, because a restarted loop has the same file name as the old one
    // and differs just by its id.
    std::vector<unsigned> engineLoops() const {
        std::vector<unsigned> ids;
        for (const auto& effect : audio::AudioEngine::getInstance()->playingEffects()) {
            if (effect.file == "Car sound.mp3") ids.push_back(effect.id);
        }
        return ids;
    }
    std::string animation(Vehicals* layer) const {
        const skeleton::TrackEntry* entry = layer->bikeSkeleton->getCurrent(0);
        return entry == nullptr ? "" : entry->getAnimationName();
    }
};

TEST_F(VehicalsTest, TheEngineLoopIsOneAtATimeAndStopsWithTheEngine) {
    Vehicals* bike = standAlone();
    bike->SetVehicalOn();
    const std::vector<unsigned> first = engineLoops();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(bike->engineSoundId, first.front());
    bike->SetVehicalOn();
    const std::vector<unsigned> second = engineLoops();
    ASSERT_EQ(second.size(), 1u) << "the old loop stops before the new one";
    EXPECT_NE(second.front(), first.front());
    bike->SetVehicalOff();
    EXPECT_TRUE(engineLoops().empty());
    // Zero stands for no engine loop, so the field must be cleared along with the sound.
    EXPECT_EQ(bike->engineSoundId, 0u);
}

TEST_F(VehicalsTest, TheRidesPressesLeaveAtMostOneEngineLoop) {
    Phase_1_TexiView* ride = openRide();
    EXPECT_EQ(engineLoops().size(), 1u) << "the ride-in runs the engine";
    skipRideStory(ride);
    driver_->advance(2.5f);
    EXPECT_TRUE(engineLoops().empty()) << "the bike stops after riding in";
    for (int press = 0; press < 4; ++press) {
        const engine::Vec2 stick = driver_->worldCentre(ride->joystick);
        // The loop counter is also called press and hides the fixture's method, hence the explicit
        // this.
        this->press(stick);
        driver_->advance(0.2f);
        EXPECT_EQ(engineLoops().size(), 1u) << press;
        lift(stick);
        EXPECT_TRUE(engineLoops().empty()) << press;
        // Outlasts the half second after a release in which the joystick ignores touches. With a
        // shorter wait the next press would be refused and no loop would start.
        driver_->advance(0.55f);
    }
}

TEST_F(VehicalsTest, OffTwiceStaysIdleAndOnCutsTheDoorAnimationButNotItsSound) {
    Vehicals* bike = standAlone();
    bike->SetVehicalOn();
    bike->SetVehicalOff();
    bike->SetVehicalOff();
    EXPECT_EQ(animation(bike), "Idle");
    EXPECT_FALSE(bike->smokeParticle->isActive());
    // Gives anything queued by the second switch-off time to take over from the idle.
    driver_->advance(1.1f);
    EXPECT_EQ(animation(bike), "Idle");
    EXPECT_TRUE(bike->bikeSkeleton->getCurrent(0)->getLoop());

    bike->CloseDoor();
    EXPECT_EQ(animation(bike), "car_stop_and_empty_and_close_the_door");
    bike->SetVehicalOn();
    EXPECT_EQ(animation(bike), "Tap");
    EXPECT_TRUE(bike->smokeParticle->isActive());
    bool doorStopped = false;
    // The skeleton cannot tell whether the door sound was cut, so the test searches the sound log
    // for a stop entry of that file.
    for (const auto& sound : driver_->sounds()) {
        if (sound.kind == "stopEffect" && sound.file == "Car door close.mp3") doorStopped = true;
    }
    EXPECT_FALSE(doorStopped);
}

TEST_F(VehicalsTest, ItsListenerRecordsTouchesAndNeverSwallowsThem) {
    Vehicals* bike = standAlone();
    bike->setPosition(100, 200);
    driver_->tap(150, 260);
    // The touch is stored in the layer's own coordinates: (150, 260) less the layer's position
    // (100, 200) gives (50, 60).
    EXPECT_EQ(bike->touchPoint, (engine::Vec2{50, 60}));
    for (engine::EventListener* listener :
         engine::Director::getInstance()->getEventDispatcher()->getListenersForTarget(bike)) {
        if (auto* touch = dynamic_cast<engine::EventListenerTouchOneByOne*>(listener)) {
            EXPECT_FALSE(touch->isSwallowTouches());
        }
    }
}

}  // namespace
}  // namespace leveltest
