/*
 * Supplies the paint view's colours: a rainbow computed once into a table, and two fixed lists for
 * the brush and paper items. The three lookups take numbers as the player counts them, check the
 * range and shift to an array index. An out-of-range number stops a build with asserts and gives
 * white in one without.
 */
#include <cassert>

#include "levels/gifts/flower_bouquet_paint_view.h"

namespace {

using Colour = engine::Color3B;

constexpr int BlockLength = 100;

// Twelve blocks of 100 entries. Within a block s = 0..99 is the position, v = 27 + 2s rises from
// 27 to 225 and b = 223 - 2s falls from 223 to 25.
Colour rainbowColour(int block, int s) {
    const auto v = static_cast<uint8_t>(27 + 2 * s);
    const auto b = static_cast<uint8_t>(223 - 2 * s);
    switch (block) {
        case 0:
            return {v, 25, 25};
        case 1:
            return {225, v, 25};
        case 2:
            return {225, 225, v};
        case 3:
            return {b, 225, 225};
        case 4:
            return {25, b, 225};
        case 5:
            return {25, 25, b};
        case 6:
            return {v, v, 25};
        case 7:
            // Green falls from 253 to 55 here, starting higher than b would.
            return {225, static_cast<uint8_t>(253 - 2 * s), v};
        case 8:
            // Green climbs at half the usual pace, from 26 to 125.
            return {b, static_cast<uint8_t>(26 + s), 225};
        case 9:
            return {25, b, b};
        case 10:
            return {25, v, v};
        // Block 11 repeats block 9. The brush stops at entry 1100, the end of block 10, so its
        // strokes do not reach this one.
        default:
            return {25, b, b};
    }
}

// Entry n at index n - 1.
const std::array<Colour, FlowerBouquet_PaintView::RainbowEntries>& rainbowTable() {
    // Filled on the first call and kept. Entry 250 has index 249, so block 2 and s = 49; v is 125
    // and the colour {225, 225, 125}.
    static const auto table = [] {
        std::array<Colour, FlowerBouquet_PaintView::RainbowEntries> filled{};
        for (size_t i = 0; i < filled.size(); ++i) {
            const int index = static_cast<int>(i);
            filled[i] = rainbowColour(index / BlockLength, index % BlockLength);
        }
        return filled;
    }();
    return table;
}

// Brush items 2 to 13, in order.
constexpr Colour BrushColours[FlowerBouquet_PaintView::BrushColourCount] = {
    {255, 84, 160},  {255, 87, 87},   {255, 255, 255}, {255, 178, 60},
    {229, 224, 3},   {74, 207, 67},   {121, 247, 42},  {126, 221, 139},
    {116, 205, 229}, {105, 151, 255}, {152, 121, 255}, {195, 97, 255}};

// Paper items 1 to 10, in order.
constexpr Colour PaperColours[FlowerBouquet_PaintView::PaperColourCount] = {
    {99, 57, 16},  {240, 28, 33}, {240, 0, 140}, {247, 146, 25}, {255, 243, 0},
    {58, 138, 25}, {0, 174, 240}, {41, 57, 148}, {132, 49, 99},  {132, 130, 132}};

const Colour White{255, 255, 255};

}  // namespace

engine::Color3B FlowerBouquet_PaintView::rainbowEntry(int entry) {
    assert(entry >= 1 && entry <= RainbowEntries && "rainbow entries count from 1 to 1200");
    if (entry < 1 || entry > RainbowEntries) return White;
    return rainbowTable()[static_cast<size_t>(entry - 1)];
}

engine::Color3B FlowerBouquet_PaintView::brushColourOfItem(int item) {
    assert(item >= 2 && item <= BrushColourCount + 1 && "brush colours are items 2 to 13");
    if (item < 2 || item > BrushColourCount + 1) return White;
    // Item 1 is the rainbow and has no entry here, hence the shift by two: item 2 reads index 0
    // and item 13 index 11.
    return BrushColours[item - 2];
}

engine::Color3B FlowerBouquet_PaintView::paperColourOfItem(int item) {
    assert(item >= 1 && item <= PaperColourCount && "paper colours are items 1 to 10");
    if (item < 1 || item > PaperColourCount) return White;
    return PaperColours[item - 1];
}
