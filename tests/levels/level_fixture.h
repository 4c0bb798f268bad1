#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level_scripts.h"
#include "support/driver.h"
#include "toolkit/exit_popup.h"

namespace leveltest {

// Launches the app headless over the conversation levels' fixture art.
class LevelTest : public ::testing::Test {
  protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Opens `level` as the loading screen does and returns its layer.
    template <class Level>
    Level* open(int level) {
        driver_->openLevel(level);
        driver_->frames(1);
        return driver_->layerAs<Level>();
    }

    void tapIn(engine::Node* layer, engine::Vec2 point) {
        levelscript::tapIn(*driver_, layer, point);
    }
    void tapNode(engine::Node* node) { levelscript::tapNode(*driver_, node); }
    int played(const std::string& file) const { return driver_->effectCount(file); }
    std::string lastEffect() const;

    // The well-done popup is up with its closing sentence; then replay opens a fresh instance.
    void expectWellDone(engine::Node* level, const std::string& closingVoice);
    template <class Level>
    Level* replay(engine::Node* level);
    // From the popup back to the level screen.
    void backToLevels(engine::Node* level);

    quilltest::TempFolder assets_;
    std::unique_ptr<quilltest::Fixtures> fixtures_;
    std::unique_ptr<quilltest::Driver> driver_;
};

template <class Level>
Level* LevelTest::replay(engine::Node* level) {
    auto* popup = dynamic_cast<ExitPopup*>(level->getChildByTag(ExitPopupTag));
    if (popup == nullptr) {
        return nullptr;
    }
    tapNode(popup->replayButton);
    driver_->runUntil(
        [this, level] {
            auto* running = driver_->layerAs<Level>();
            return running != nullptr && running != level;
        },
        3.0f);
    auto* fresh = driver_->layerAs<Level>();
    return fresh != level ? fresh : nullptr;
}

}  // namespace leveltest
