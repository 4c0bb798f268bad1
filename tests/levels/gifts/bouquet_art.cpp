/*
 * Writes the placeholder pictures for the bouquet tests into the fixtures it is given, each as a
 * name with a width and a height. Numbered families are written in loops that start at 1, so a
 * picture added to a family means raising that loop's bound. The names must be kept letter for
 * letter, odd capitals included, because pictures are looked up by file name.
 */
#include "bouquet_art.h"

#include <string>

namespace bouquettest {

void writeBouquetFixtures(quilltest::Fixtures& fixtures) {
    // Joins prefix, number and extension: "FlowerPopup_Used_2_" with 3 gives
    // FlowerPopup_Used_2_3.png.
    const auto numbered = [](const std::string& prefix, int n) {
        return prefix + std::to_string(n) + ".png";
    };
    fixtures.png("Setting_Skip.png", 100, 60);
    fixtures.png("Setting_Level.png", 80, 80);
    fixtures.png("Setting_Right.png", 80, 80);
    fixtures.png("Flower_MainBQ_Button.png", 100, 100);
    for (int i = 1; i <= 5; ++i) fixtures.png(numbered("Flower_MainBQ_Button_", i), 60, 60);
    for (int i = 1; i <= 10; ++i) fixtures.png(numbered("Flower_MainBQ_Sticker_", i), 50, 50);
    fixtures.png("FlowerPopup_Next.png", 60, 40);
    fixtures.png("FlowerPopup_Previous.png", 60, 40);
    for (int t = 1; t <= 3; ++t) {
        fixtures.png(numbered("FlowerPopup_Panel_1_", t), 100, 100);
        // Six pictures for each of the three panels, 18 in all, with the panel's number first in
        // the name.
        for (int c = 1; c <= 6; ++c) {
            fixtures.png(numbered("FlowerPopup_Used_" + std::to_string(t) + "_", c), 80, 80);
        }
    }
    fixtures.png("PaintPopup_Paper.png", 405, 488);
    fixtures.png("drawingBrush.png", 20, 20);
    for (int t = 1; t <= 4; ++t) fixtures.png(numbered("PaintPopup_PanelItem_2_", t), 80, 80);
    fixtures.png("Shoes_Panel_Next.png", 50, 50);
    fixtures.png("Shoes_Panel_Back.png", 50, 50);
    for (int j = 1; j <= 13; ++j) fixtures.png(numbered("PaintPopup_SIdePanel_1_", j), 40, 60);
    for (int j = 1; j <= 10; ++j) fixtures.png(numbered("PaintPopup_SIdePanel_2_", j), 80, 80);
    for (int j = 1; j <= 15; ++j) {
        // These are the only pictures here given a colour of their own.
        fixtures.png(numbered("PaintPopup_SIdePanel_3_", j), 60, 60, StickerGreen);
    }
    for (int i = 1; i <= 5; ++i) {
        fixtures.png(numbered("LeavePopup_UsedBug_", i), 40, 40);
        fixtures.png(numbered("LeavePopup_PanelBug_2_", i), 40, 40);
        fixtures.png(numbered("LeavePopup_PanelBug_1_", i), 40, 40);
        fixtures.png(numbered("LeavePopup_Leaf_", i), 50, 50);
    }
    fixtures.png("BowButton.png", 120, 120);
    for (int s = 1; s <= 4; ++s) {
        fixtures.png(numbered("BowButton_", s), 60, 60);
        // Six steps for each of the four bows, 24 pictures, with the bow's number before the
        // step's.
        for (int step = 1; step <= 6; ++step) {
            fixtures.png(numbered("Flower_Bow_Color_" + std::to_string(s) + "_", step), 100, 100);
        }
    }
    fixtures.png("Flower_Bow_Progress_2.png", 300, 20);
}

}  // namespace bouquettest
