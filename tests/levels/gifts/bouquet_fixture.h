#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bouquet_art.h"
#include "levels/gifts/flower_bouquet.h"
#include "levels/gifts/flower_bouquet_bow_popup.h"
#include "levels/gifts/flower_bouquet_bug_view.h"
#include "levels/gifts/flower_bouquet_flower_decoration.h"
#include "levels/gifts/flower_bouquet_paint_view.h"
#include "platform/render/image.h"
#include "support/driver.h"

namespace bouquettest {

// Level 7 opened as the loading screen does, over the bouquet's fixture art.
class BouquetTest : public ::testing::Test {
  protected:
    static constexpr float Frame = 1.0f / 60.0f;

    // Taps a task button and returns the sub-view it opened (nullptr when none).
    template <class View>
    View* openTaskView(FlowerBouquet* hub, int button, int tag) {
        tapNode(hub->taskButtons[static_cast<size_t>(button)]);
        driver_->frames(1);
        return dynamic_cast<View*>(hub->getChildByTag(tag));
    }
    // A view's done, and its 0.5 s pause and 0.2 s shrink.
    template <class View>
    void tapDoneAndWaitForTheClose(View* view) {
        ASSERT_NE(view, nullptr);
        tapNode(view->doneButton);
        driver_->advance(0.75f);
    }

    void SetUp() override;
    void TearDown() override;

    // The hub with its story skipped and the touch back.
    FlowerBouquet* openBouquet();

    // Points in a node's own space (the hub's layer, a sub-view, a panel).
    void tapIn(engine::Node* space, engine::Vec2 point);
    void dragIn(engine::Node* space, engine::Vec2 from, engine::Vec2 to, int steps = 4);
    void swipeIn(engine::Node* space, engine::Vec2 from, engine::Vec2 to);
    void tapNode(engine::Node* node);
    engine::Vec2 screenOf(engine::Node* space, engine::Vec2 point) const;

    // The five tasks the shortest way; each leaves the hub ready for the next tap.
    FlowerBouquet_PaintView* openPaintView(FlowerBouquet* hub);
    void finishPaintTask(FlowerBouquet* hub);
    void finishStickerTask(FlowerBouquet* hub);
    FlowerBouquet_FlowerDecoration* openFlowerView(FlowerBouquet* hub);
    void finishFlowerTask(FlowerBouquet* hub);
    FlowerBouquet_BugView* openGermView(FlowerBouquet* hub);
    void finishGermTask(FlowerBouquet* hub);
    FlowerBouquet_BowPopup* openBowView(FlowerBouquet* hub, int style = 1);
    // The five swipes, each 200 units in the view's space.
    void tieBow(FlowerBouquet_BowPopup* bow);
    void finishBowTask(FlowerBouquet* hub, int style = 1);

    int played(const std::string& file) const { return driver_->effectCount(file); }
    // The saved "FlowerBottom.png", row 0 at the top; empty when there is none.
    render::Image savedPicture() const;
    bool logHas(const std::string& text) const;

    quilltest::TempFolder assets_;
    std::unique_ptr<quilltest::Fixtures> fixtures_;
    std::unique_ptr<quilltest::Driver> driver_;
};

}  // namespace bouquettest
