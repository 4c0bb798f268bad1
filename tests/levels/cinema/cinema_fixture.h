#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "cinema_scripts.h"
#include "support/driver.h"

namespace cinematest {

// Launches the app headless over the cinema levels' fixture art.
class CinemaTest : public ::testing::Test {
  protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;
    // A fresh launch over the same art, for a table of cases.
    void relaunch();

    // Enters `scene` (one of the chain's) as its predecessor would and returns its layer.
    template <class Level>
    Level* enter(engine::Scene* scene) {
        driver_->enterScene(scene);
        return driver_->layerAs<Level>();
    }

    // Fades a new scene of `make` in over a second, as the chain's scenes hand over to each
    // other, and returns its layer at the start of the fade (its clock starts there).
    template <class Level>
    Level* fadeIn(const std::function<engine::Scene*()>& make) {
        driver_->enterScene(engine::Scene::create());
        engine::Scene* scene = make();
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, scene));
        driver_->frames(1);
        return dynamic_cast<Level*>(scene->getChildren().front());
    }

    void tapIn(engine::Node* layer, engine::Vec2 point) {
        driver_->tap(layer->convertToWorldSpace(point));
    }
    void tapNode(engine::Node* node) { driver_->tap(driver_->worldCentre(node)); }
    int played(const std::string& file) const { return driver_->effectCount(file); }
    // Times `file` was stopped by its id after it started.
    int stopped(const std::string& file) const;
    quilltest::Driver& driver() { return *driver_; }

    quilltest::TempFolder assets_;
    std::unique_ptr<quilltest::Fixtures> fixtures_;
    std::unique_ptr<quilltest::Driver> driver_;
};

}  // namespace cinematest
