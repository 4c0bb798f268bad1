#pragma once

#include <array>
#include <vector>

#include "levels/gifts/flower_bouquet_view_frame.h"
#include "platform/engine/engine.h"

// The bouquet's flower task: a preview of the bouquet's flowers in three types, a tab per type
// and a paged strip of colour buttons per tab. A colour recolours the preview at once; done hands
// the three colours to the hub. The view keeps its tab, pages and choices between visits.
class FlowerBouquet_FlowerDecoration : public engine::Layer {
  public:
    static constexpr int TypeCount = 3;
    static constexpr int ColourCount = 6;
    static constexpr int ColoursPerPage = 4;
    static constexpr int NoColour = -1;
    static constexpr uint8_t SelectedTabOpacity = 180;

    // One flower type: its tab, its strip of colour buttons and the preview flowers it colours.
    struct FlowerType {
        engine::Sprite* tab = nullptr;
        engine::Layer* strip = nullptr;
        engine::Sprite* nextArrow = nullptr;
        engine::Sprite* previousArrow = nullptr;
        // Colour c (from 1) at index c - 1; none where its picture is missing.
        std::array<engine::Sprite*, ColourCount> colourButtons{};
        std::vector<engine::Sprite*> preview;
        int page = 0;
        int selectedColour = NoColour;
    };

    static FlowerBouquet_FlowerDecoration* create();
    bool init() override;

    void OpenView();
    void Appreciation() { frame.praise.Appreciation(); }

    // Types are counted from 1, as the picture names count them; the tabs show 1, 2, 3.
    FlowerType& type(int t) { return types[static_cast<size_t>(t - 1)]; }
    // The button of colour c (from 1) of type t, or nullptr (missing, or c past the strip).
    engine::Sprite* colourButton(int t, int c);

    FlowerBouquetViewFrame frame{*this};
    engine::Sprite* doneButton = nullptr;
    std::array<FlowerType, TypeCount> types;
    // 0..2: the tab shown.
    int selectedType = 0;

  private:
    void buildPreview();
    void buildStrip(int t);
    void touchBegan(const engine::Vec2& world);
    void done();
    void selectTab(int index);
    void turnPage(int step);
    void chooseColour(int c);
};
