#include "bouquet_fixture.h"
#include "levels/conversation/bffpartynight.h"
#include "levels/level_scripts.h"
#include "state/globals.h"

namespace bouquettest {
namespace {

class BouquetMultiTouch : public BouquetTest {};

// The paint view switches multi-touch on for the rest of the run; a later scene that follows one
// finger at a time is not disturbed by a second.
TEST_F(BouquetMultiTouch, ALaterSingleDragStaysSoundWithASecondFingerDown) {
    FlowerBouquet* hub = openBouquet();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(openPaintView(hub), nullptr);
    EXPECT_TRUE(driver_->view()->isMultipleTouchEnabled());

    ASSERT_TRUE(driver_->openLevel(1));
    auto* party = driver_->layerAs<Bffpartynight>();
    ASSERT_NE(party, nullptr);
    EXPECT_TRUE(driver_->view()->isMultipleTouchEnabled());
    levelscript::skipStory(*driver_, party);
    levelscript::tapNext(*driver_, party, 0.0f);

    const engine::Vec2 home = party->thumbHome[0];
    const engine::Vec2 spot{party->thumbSpot[0].x, party->thumbSpot[0].y - I5_Width};
    driver_->touchBegin(0, party->convertToWorldSpace(home));
    driver_->advance(0.2f);
    ASSERT_EQ(party->selectedThumb, 1);
    // A second finger picks the next thumbnail, drags it and lifts over its own spot.
    driver_->touchBegin(1, party->convertToWorldSpace(party->thumbHome[1]));
    driver_->touchMove(1, party->convertToWorldSpace(party->thumbSpot[1]));
    driver_->touchEnd(1, party->convertToWorldSpace(party->thumbSpot[1]));
    EXPECT_EQ(party->selectedThumb, 1);
    EXPECT_EQ(party->placedCount, 0);
    EXPECT_EQ(party->thumbs[1]->getPosition(), party->thumbHome[1]);

    driver_->touchMove(0, party->convertToWorldSpace((home + spot) / 2.0f));
    driver_->frames(1);
    driver_->touchMove(0, party->convertToWorldSpace(spot));
    driver_->touchEnd(0, party->convertToWorldSpace(spot));
    driver_->frames(1);
    EXPECT_EQ(party->placedCount, 1);
    EXPECT_EQ(party->thumbs[0]->getPosition(), party->thumbSpot[0]);
}

}  // namespace
}  // namespace bouquettest
