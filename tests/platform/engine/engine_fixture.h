/*
 * Shared support for the engine tests: a fixture that rebuilds the engine around each test,
 * helpers that step frames, send touches and write assets, and a node wrapper that reports its own
 * deletion. SetUp fills folder_, view_ and scene_, and the helpers rely on them, so a derived
 * fixture with its own SetUp has to call this one first.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "asset_folder.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/render/image.h"
#include "platform/render/png.h"

namespace engine_test {

// A fresh engine, a 768 x 1024 design with exact fit, a running scene, a temporary asset folder
// (also the writable folder), time stepping and one-finger input in design units.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The director is reached through a static getInstance, so without a reset its state would
        // carry over from the test before.
        engine::resetEngine(1);
        engine::setLogEcho(false);
        folder_ = useFreshAssetFolder("engine_test_");
        view_ = engine::GLView::createWithFrameSize("test", engine::Size(768, 1024));
        // Frame and design have the same size here, so one frame pixel is one design unit until a
        // test changes the frame.
        view_->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::EXACT_FIT);
        director()->setOpenGLView(view_);
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
    }

    void TearDown() override {
        // The engine is reset while its folder still exists; the folder goes last.
        engine::resetEngine();
        engine::setLogEcho(true);
        std::filesystem::remove_all(folder_);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) director()->stepFrame();
    }

    // Whole frames of 1/60 s covering the time.
    static void advance(double seconds) { frames(static_cast<int>(std::lround(seconds * 60.0))); }

    // The phases of one gesture must use the same finger number; the default covers one-finger
    // tests.
    void touch(engine::TouchPhase phase, engine::Vec2 point, intptr_t finger = 1) {
        view_->handleTouchesInDesignUnits(phase, {{finger, point}});
    }
    void tap(engine::Vec2 point) {
        touch(engine::TouchPhase::Began, point);
        touch(engine::TouchPhase::Ended, point);
    }

    // Returns the name so that a call can stand directly in the argument list of a create
    // function. Unlike writeFile it makes no parent folders.
    std::string writePicture(const std::string& name, int width, int height) {
        render::Image image(width, height, render::Color{200, 0, 0, 255});
        EXPECT_TRUE(render::savePng((folder_ / name).string(), image));
        return name;
    }

    std::string writeFile(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories((folder_ / name).parent_path());
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(
            engine::FileUtils::getInstance()->writeStringToFile(bytes, (folder_ / name).string()));
        return name;
    }

    std::filesystem::path folder_;
    // Borrowed pointers: the fixture does not delete the view or the scene.
    engine::GLView* view_ = nullptr;
    engine::Scene* scene_ = nullptr;
};

// Counts its own destruction, to prove a tree is gone.
template <typename Base>
class Tracked : public Base {
  public:
    // The counter is stored by address and must outlive the node. The result is autoreleased, so a
    // caller that wants to keep the node has to retain it or give it a parent.
    static Tracked* create(int* destroyed) {
        auto* node = new Tracked();
        node->init();
        node->destroyed_ = destroyed;
        return engine::autoreleased(node);
    }
    ~Tracked() override {
        if (destroyed_) ++*destroyed_;
    }

  private:
    int* destroyed_ = nullptr;
};

}  // namespace engine_test
