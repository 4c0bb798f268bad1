#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_engine.h"
#include "support/driver.h"
#include "test_level.h"

namespace toolkittest {

// Launches the app headless with the toolkit's fixture art (sizes that the hit tests rely on)
// and opens the test level or a bare stage on demand.
class ToolkitTest : public ::testing::Test {
  protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Replaces the running scene with a fresh TestLevel built from testLevelOptions().
    TestLevel* openTestLevel();
    // A bare layer in a fresh running scene, for overlays and actions on their own.
    engine::Layer* openStage();

    // Taps a point given in the level layer's space at the place the player sees it.
    void tapInLayer(engine::Node* layer, engine::Vec2 point);

    // Audio log queries.
    int played(const std::string& file) const;
    int stopAllCount() const;
    std::vector<audio::AudioEvent> audioEvents() const;

    quilltest::TempFolder assets_;
    std::unique_ptr<quilltest::Fixtures> fixtures_;
    std::unique_ptr<quilltest::Driver> driver_;
};

}  // namespace toolkittest
