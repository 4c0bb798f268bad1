#pragma once

#include "item_panel_fixture.h"
#include "levels/gifts/jwellry.h"
#include "levels/gifts/scale_rot_sprite.h"

namespace gifttest {

// The ring designer past its story, with input unlocked.
class RingDesignerTest : public GiftLevelTest {
  protected:
    static constexpr float Frame = 1.0f / 60.0f;

    Jwellry* openDesigner() {
        auto* level = openGift<Jwellry>(13);
        // The opening voice 1 s after the skip, input 0.5 s after it.
        skipStory(level, 1.5f + 3 * Frame);
        return level;
    }
    // The category's panel is in place 0.7 s after the tap.
    void openCategory(Jwellry* level, int category) {
        tapNode(level->categoryButton(category));
        driver_->advance(0.7f + 2 * Frame);
    }
    void tapThumbnail(Jwellry* level, Jwellry::Kind kind, int design) {
        tapNode(level->thumbnails(kind)[static_cast<size_t>(design - 1)]);
        driver_->advance(0.5f + 2 * Frame);
    }
    void closePanel(Jwellry* level) {
        tapNode(level->subPanelClose);
        driver_->advance(0.7f + 2 * Frame);
    }
    // A diamond sticker at the middle of the design (the diamond panel must be open).
    ScaleRotSprite* addDiamond(Jwellry* level, int design = 1) {
        const int tag = stickerTag;
        tapThumbnail(level, Jwellry::Diamonds, design);
        return dynamic_cast<ScaleRotSprite*>(level->getChildByTag(tag));
    }
    // A point of the sticker's own layer (the designer's layer space) on the screen.
    engine::Vec2 onScreen(ScaleRotSprite* sticker, engine::Vec2 point) const {
        return sticker->convertToWorldSpace(point);
    }
};

}  // namespace gifttest
