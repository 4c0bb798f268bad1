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

// Registers FakeLevel rows for the given levels (the loading screen's iris), overwriting rows.
void registerFakeLevels(const std::vector<int>& levels);

}  // namespace quilltest
