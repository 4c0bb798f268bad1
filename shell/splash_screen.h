#pragma once

#include "platform/engine/engine.h"

// The first scene of every run: the splash image for one second, then the title screen.
class SplashScreen : public engine::Layer {
  public:
    static engine::Scene* createScene();
    bool init() override;

  private:
    void handOver();
};
