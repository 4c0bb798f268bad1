#pragma once

#include <array>
#include <string>
#include <vector>

#include "toolkit/back_to_levels.h"
#include "toolkit/level_view.h"
#include "toolkit/praise.h"

// Level 8: Zadovo makes a sorry card for Zavuzi. A main panel on the left offers seven
// categories; each opens a sub-panel of options in its place. The picture categories (odd
// numbers) swap a picture on the card, the text categories (even numbers) have a pencil write a
// text onto it. When all seven have been closed with their done button the level ends.
class Phase1_CardView : public LevelView {
  public:
    static constexpr int CategoryCount = 7;
    static constexpr int PictureOptions = 8;
    static constexpr int TextOptions = 3;
    static constexpr int OptionsPerPage = 4;
    // The one text on the card is found by this tag.
    static constexpr int TextTag = 1532697;
    static constexpr float PanelHiddenX = -500.0f;

    static engine::Scene* createScene() { return LevelView::createScene<Phase1_CardView>(); }
    bool init() override;

    void Create_PlayArea();
    void createStory();
    void appriciation() { praise.Appreciation(); }
    void Check_PhaseComplete();

    static bool isPictureCategory(int category) { return category % 2 == 1; }
    // An image named by category and option: prefix "ph1_card_SubPanelUse" gives
    // "ph1_card_SubPanelUse<category>_<option>.png".
    static std::string numbered(const std::string& prefix, int category, int option);

    // One category's panel: it rests off the left edge until its category opens.
    struct SubPanel {
        engine::Layer* layer = nullptr;
        engine::Sprite* nextArrow = nullptr;
        engine::Sprite* previousArrow = nullptr;
        engine::Sprite* doneButton = nullptr;
        std::vector<engine::Sprite*> options;
    };
    SubPanel& subPanel(int category) { return subPanels[static_cast<size_t>(category - 1)]; }

    engine::Layer* mainPanel = nullptr;
    std::array<engine::Sprite*, CategoryCount> categoryButtons{};
    std::array<SubPanel, CategoryCount> subPanels;
    engine::Sprite* paper = nullptr;
    // The card's picture of each picture category; nullptr for the text categories.
    std::array<engine::Sprite*, CategoryCount> pictureSlots{};
    engine::Sprite* pencil = nullptr;

    int currentCategory = 1;
    std::array<bool, CategoryCount> doneFlags{};
    std::array<bool, CategoryCount> promptFlags{};
    bool completed = false;
    bool cardDrag = false;

    BackToLevels backToLevels{*this};
    Praise praise;
    // The last instruction, prompt or praise voice: the praise keeps it and stops it first.
    unsigned int& promptVoiceId = praise.voiceId;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchMoved(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    void buildSubPanel(int category);
    void playInstruction();
    void stopPromptThenPlay(const char* voice);
    void playSparkle();

    void turnPage(SubPanel& sub, int page);
    void closeWithDone(int category);
    void openCategory(int category);
    bool tryPictureOption(SubPanel& sub, const engine::Vec2& point);
    bool tryTextOption(SubPanel& sub, const engine::Vec2& point);
    static void stopOptions(std::vector<engine::Sprite*>& options);
    static void markChosen(engine::Sprite* chosen);
    void writeText(int option);
};

const LevelProfile& sorryCardProfile();
