#pragma once

#include <array>

#include "levels/gifts/flower_bouquet_view_frame.h"
#include "platform/engine/engine.h"

// The bouquet's germ task: five germs on five leaves and a checklist of one icon per germ. A tap
// removes a germ and ticks its icon; the done button, which works at any time and bounces once
// every germ is gone, tells the hub the task is finished.
class FlowerBouquet_BugView : public engine::Layer {
  public:
    static constexpr int GermCount = 5;

    static FlowerBouquet_BugView* create();
    bool init() override;

    void OpenView();
    void Appreciation() { frame.praise.Appreciation(); }

    // A germ counts as removed at scale 0 or while it shrinks.
    bool germRemoved(int index) const;
    // False from the done tap until OpenView: a closed view takes no touches.
    bool isOpen() const { return open_; }

    FlowerBouquetViewFrame frame{*this};
    engine::Sprite* doneButton = nullptr;
    std::array<engine::Sprite*, GermCount> icons{};
    std::array<engine::Sprite*, GermCount> germs{};
    std::array<engine::Sprite*, GermCount> leaves{};

  private:
    TouchAnswer touchBegan(const engine::Vec2& world);
    void touchEnded();
    void done();
    void removeGerm(int index);

    bool open_ = true;
};
