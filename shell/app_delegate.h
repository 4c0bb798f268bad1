#pragma once

#include "platform/engine/engine.h"

// The application object: the drawing-surface attributes, the launch sequence (language, stored
// launch keys, layout globals, frame rate, design resolution, splash) and the background and
// foreground handlers.
class AppDelegate : public engine::Application {
  public:
    static constexpr const char* ViewTitle = "AndroidSampleProject";

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
