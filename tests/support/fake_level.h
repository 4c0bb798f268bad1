#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace quilltest {

// A stand-in level scene for tests of the screens that open levels: a squeezed layer (as level
// layers are) that knows its number and counts the touches that reach it.
class FakeLevel : public engine::Layer {
  public:
    static engine::Scene* createScene(int level);
    bool init() override;

    int level = 0;
    int touchesSeen = 0;
};

// Stands FakeLevel rows in for the given levels for this run (the loading screen's iris); a built
// level keeps its other facts (its closing sentence).
void registerFakeLevels(const std::vector<int>& levels);

}  // namespace quilltest
