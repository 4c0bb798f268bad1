#pragma once

#include "platform/engine/engine.h"

class SettingPanel;

// Level 17: a page read aloud in two parts that asks for a store review; its button opens the
// app's store page. It has no end; the settings panel leads away.
class WriteAReview : public engine::Layer {
  public:
    static constexpr const char* StorePageUrl = "https://quillmoor.example/store";

    static engine::Scene* createScene();
    bool init() override;

    SettingPanel* settingPanel = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* reviewButton = nullptr;
    engine::Label* text = nullptr;

  private:
    void addListeners();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
};
