#pragma once

#include <array>
#include <string>
#include <vector>

#include "levels/gifts/flower_bouquet_view_frame.h"
#include "platform/engine/engine.h"

class ParticleSetup;

// The bouquet's paint task: a sheet of wrapping paper to paint with a rainbow or one of twelve
// brush colours, tint with one of ten paper colours and decorate with stickers that follow one
// finger and turn and pinch with two. Paint and stickers are clipped to the paper. Done saves the
// picture as "FlowerBottom.png" and hands its texture to the hub. The only place that reads
// several fingers at once; made once and reopened, it never removes itself.
class FlowerBouquet_PaintView : public engine::Layer {
  public:
    enum Tool { Brush = 0, PaperColour = 1, Stickers = 2, Reset = 3 };
    static constexpr int PanelTools = 3;
    static constexpr int ToolButtons = 4;
    static constexpr int MaxItems = 15;
    static constexpr int RainbowEntries = 1200;
    // The brush steps through the rainbow's first 1100 entries only.
    static constexpr int RainbowBrushEntries = 1100;
    static constexpr int BrushColourCount = 12;
    static constexpr int PaperColourCount = 10;
    static constexpr int FirstStickerTag = 10000;
    static constexpr const char* SavedPicture = "FlowerBottom.png";
    static constexpr const char* BrushImage = "drawingBrush.png";

    // Tables counted from 1 where the player counts them: rainbow entries 1..1200, brush items
    // 2..13 for the brush colours, paper items 1..10.
    static engine::Color3B rainbowEntry(int entry);
    static engine::Color3B brushColourOfItem(int item);
    static engine::Color3B paperColourOfItem(int item);

    static FlowerBouquet_PaintView* create();
    ~FlowerBouquet_PaintView() override;
    bool init() override;

    void OpenView();
    void AddSticker(const std::string& file);
    // False from done until OpenView: a closed view takes no touches.
    bool isOpen() const { return open_; }

    static int itemsPerPage(int tool);
    // Item j (from 1) of a tool's sub-panel, or nullptr.
    engine::Sprite* item(int tool, int j) const;
    // The stickers on the paper, lowest tag first.
    std::vector<engine::Sprite*> stickers() const;

    FlowerBouquetViewFrame frame{*this};
    ParticleSetup* particleLayer = nullptr;
    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;
    engine::Sprite* paper = nullptr;
    engine::Sprite* doneButton = nullptr;
    std::array<engine::Sprite*, ToolButtons> toolButtons{};
    int selectedTool = Brush;
    std::array<engine::Layer*, PanelTools> subPanels{};
    std::array<std::array<engine::Sprite*, MaxItems>, PanelTools> items{};
    std::array<engine::Sprite*, PanelTools> nextArrows{};
    std::array<engine::Sprite*, PanelTools> previousArrows{};
    std::array<int, PanelTools> toolPage{};
    std::array<int, PanelTools> selectedItem{1, 1, 1};

    engine::ClippingNode* paintClip = nullptr;
    engine::RenderTexture* paintCanvas = nullptr;
    int rainbowIndex = 1;
    engine::Color3B brushColour{255, 255, 255};

    int lowestStickerTag = FirstStickerTag;
    int nextStickerTag = FirstStickerTag;
    engine::Sprite* heldSticker = nullptr;
    bool stickerTouched = false;
    int touchedStickerTag = 0;
    // 1 while the held sticker may be dragged, turned or pinched; 2 after two fingers landed
    // together away from every sticker.
    int stickerGesture = 0;
    bool twoFingerSeen = false;
    float stickerMinScale = 0.5f;
    float stickerMaxScale = 1.5f;
    unsigned int paintSoundId = 0;

  private:
    void buildToolPanel();
    void buildBottomPanel();
    void buildPaintClip();

    void touchesBegan(const std::vector<engine::Touch*>& touches);
    void touchesMoved(const std::vector<engine::Touch*>& touches);
    void touchesEnded(const std::vector<engine::Touch*>& touches);
    engine::Vec2 inView(const engine::Vec2& world) const { return convertToNodeSpace(world); }

    bool tryHoldSticker(const engine::Vec2& world);
    bool tryToolButtons(const engine::Vec2& world);
    void resetPaper();
    void selectTool(int tool);
    void tryItems(const engine::Vec2& world);
    void chooseItem(int j);
    bool tryArrows(const engine::Vec2& world);
    void turnPage(int step);

    void turnAndPinch(const engine::Touch& first, const engine::Touch& second);
    void dragHeldSticker(const engine::Touch& finger);
    void paintStroke(const engine::Vec2& cur, const engine::Vec2& prev);
    engine::Color3B nextStampColour(int countdown);

    void done();
    engine::RenderTexture* capturePaper();

    engine::Sprite* stamp_ = nullptr;
    bool open_ = true;
};
