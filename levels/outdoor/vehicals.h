#pragma once

#include "platform/engine/engine.h"
#include "platform/skeleton/skeleton_animation.h"

// The child layer that carries level 14's bike: its skeleton, its engine smoke and its engine
// sound, switched on and off by the ride that holds it. It has no work of its own; its listener
// only records where touches fall and never keeps them from the ride.
class Vehicals : public engine::Layer {
  public:
    static constexpr int Bike = 1;

    static Vehicals* create();
    bool init() override;

    // Builds the vehicle of that type; the bike is the only one there is.
    void CreateVehical(int type);
    void CloseDoor();
    void SetVehicalOn();
    void SetVehicalOff();

    int vehicleType = 0;
    skeleton::SkeletonAnimation* bikeSkeleton = nullptr;
    engine::ParticleSystemQuad* smokeParticle = nullptr;
    engine::Vec2 touchPoint;
    // The engine loop while the engine runs, 0 while it is off: one loop at a time.
    unsigned int engineSoundId = 0;

  private:
    void recordTouch(engine::Touch* touch);
};
