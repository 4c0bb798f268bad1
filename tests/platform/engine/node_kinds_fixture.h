#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "asset_folder.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/geometry.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/scene.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/png.h"

namespace node_kinds_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A fresh engine with a running scene, a temporary asset folder (also the writable folder) and
// helpers to write picture fixtures and to draw nodes into a small canvas.
class NodeKindsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::resetEngine(1);
        folder_ = engine_test::useFreshAssetFolder("node_kinds_");
        engine::Director* director = engine::Director::getInstance();
        view_ = engine::GLView::create("test");
        director->setOpenGLView(view_);
        scene_ = engine::Scene::create();
        director->runWithScene(scene_);
    }

    void TearDown() override {
        engine::resetEngine();
        std::filesystem::remove_all(folder_);
    }

    // A width x height PNG of one straight colour in the asset folder.
    std::string writePicture(const std::string& name, int width, int height,
                             render::Color straight) {
        render::Image image(width, height,
                            render::vertexColor(straight.r, straight.g, straight.b, straight.a));
        return writePicture(name, image);
    }

    std::string writePicture(const std::string& name, const render::Image& image) {
        const std::string path = (folder_ / name).string();
        EXPECT_TRUE(render::savePng(path, image));
        return name;
    }

    std::string writeText(const std::string& name, const std::string& text) {
        const std::string path = (folder_ / name).string();
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, path));
        return name;
    }

    static void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->stepFrame(dt);
    }

    // Draws the node (at its position, canvas pixels = points) over transparent black.
    static render::Image drawn(engine::Node* node, int width, int height) {
        render::Image image(width, height);
        render::Canvas canvas(image);
        node->visit(canvas, engine::AffineTransform::IDENTITY);
        return image;
    }

    // The pixel at (x, y) in y-up canvas coordinates.
    static render::Color pixel(const render::Image& image, int x, int y) {
        return image.at(x, image.height() - 1 - y);
    }

    std::filesystem::path folder_;
    engine::GLView* view_ = nullptr;
    engine::Scene* scene_ = nullptr;
};

}  // namespace node_kinds_test
