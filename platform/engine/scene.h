#pragma once

#include "platform/engine/node.h"

namespace engine {

// The root of a tree the director runs. Window-sized, placed by its corner.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

  protected:
    Scene() = default;
};

}  // namespace engine
