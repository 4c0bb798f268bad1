#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

// The item panel of the gift shops: a main panel of category buttons and a second panel that
// slides in from the right in its place with the thumbnails of one category, a page at a time
// between a next and a previous arrow. The dress shop has the second panel alone, always shown,
// with its colour swatches on it.
class ItemPanel {
  public:
    // How a page brings its thumbnails in: grown from scale 0, or made visible.
    enum class PageShow { GrowIn, Visible };

    static constexpr float GrowSeconds = 0.2f;
    // The panel that goes out takes 0.5 s, the one that comes in 0.2 s after it.
    static constexpr float OutSeconds = 0.5f;
    static constexpr float InSeconds = 0.2f;

    // The main panel at `shownAt` and the second panel at `hiddenAt`, off the screen; both with
    // `image` at `scale`.
    void addSlidingPanels(engine::Node* layer, const std::string& image,
                          const engine::Vec2& shownAt, const engine::Vec2& hiddenAt,
                          float scale = 1.0f);
    // The second panel alone, where it stays.
    void addFixedPanel(engine::Node* layer, const std::string& image, const engine::Vec2& at);
    engine::Sprite* addCategoryButton(const std::string& image, const engine::Vec2& at);
    engine::Sprite* addToSubPanel(const std::string& image, const engine::Vec2& at);

    engine::Vec2 inSubPanel(const engine::Touch* touch) const;
    engine::Vec2 inMainPanel(const engine::Touch* touch) const;
    // The node's box holds the point (given in the node's parent's space).
    static bool hits(const engine::Node* node, const engine::Vec2& point);
    // Hit while at ReadyOpacity: an arrow or a thumbnail that may be used.
    static bool answers(const engine::Node* node, const engine::Vec2& point);
    // The first of `kinds` whose thumbnail number `n` (from 1) answers at the point, -1 for none;
    // a kind with fewer thumbnails is passed over.
    static int firstAnswering(const std::vector<const std::vector<engine::Sprite*>*>& kinds, int n,
                              const engine::Vec2& point);
    // The chosen thumbnail dimmed, so it cannot be chosen again, and the rest of `group` ready.
    static void dimOnly(const std::vector<engine::Sprite*>& group, engine::Sprite* chosen);
    // The next arrow, else the previous one, when it answers at the point: +1 or -1; 0 for none.
    int pageStepAt(const engine::Vec2& point) const;

    // The main panel goes out, then the second panel comes in; open from now on.
    void slideIn();
    // The second panel goes out, then the main panel comes back; closed, and `whenBack` runs,
    // once the main panel is in place.
    void slideOut(std::function<void()> whenBack = {});

    // Runs `tap` with the number (from 1) of each category button that the point lies on while
    // the main panel is in and the button runs no action (the pulse of a chosen one); with
    // `readyOnly`, only a button at ReadyOpacity (the others are locked).
    void forEachTappedCategory(const engine::Vec2& inMainPanel, bool readyOnly,
                               const std::function<void(int)>& tap);
    // Every category button stops its pulse; `chosen` pulses until the next stop.
    void pulseOnly(engine::Node* chosen);
    void stopCategoryPulses();

    static int pageCount(int items, int perPage);
    // Takes every thumbnail in `everyKind` away, then brings in those of `page` (from 1) of
    // `kind`, `perPage` a page, and sets the arrows for that page.
    void showPage(const std::vector<engine::Sprite*>& everyKind,
                  const std::vector<engine::Sprite*>& kind, int page, int perPage);
    // The first page cannot go back, the last cannot go on.
    void setArrows(int page, int pages);

    engine::Sprite* mainPanel = nullptr;
    engine::Sprite* subPanel = nullptr;
    engine::Sprite* nextPageArrow = nullptr;
    engine::Sprite* previousPageArrow = nullptr;
    std::vector<engine::Sprite*> categoryButtons;
    engine::Vec2 shownAt;
    engine::Vec2 hiddenAt;
    PageShow pageShow = PageShow::GrowIn;
    bool isSubPanelOpen = false;
};

// The endless soft pulse of a chosen category button and of a tick: to 0.95 and back to 1,
// 0.3 s each.
void softPulse(engine::Node* node);
