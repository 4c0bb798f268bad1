#pragma once

#include <functional>
#include <optional>
#include <string>

#include "levels/gifts/item_panel.h"
#include "toolkit/back_to_levels.h"
#include "toolkit/level_view.h"
#include "toolkit/praise.h"

// The scene shape of the three shops with an item panel (the dress, the gift wrapping and the
// ring): the whole event dispatcher as their input switch, a story that opens on the first frame
// and leaves the touch listener on, the idle reminder, praise, the back-to-levels button tested
// after the shop's own tests, a tick that ends some of them, and the end that makes a particle
// layer of its own for the burst.
class ItemPanelLevel : public LevelView {
  public:
    void aprisiation() { praise.Appreciation(); }

    BackToLevels backToLevels{*this};
    Praise praise;
    ItemPanel itemPanel;
    engine::Sprite* tickButton = nullptr;
    // The reminder's voice, which the shops with prompts share with them.
    unsigned int& voiceId = reminder.voiceId;

  protected:
    static constexpr const char* TickClaimer = "tick";

    // The engine's layer set-up, the scene set-up of an entry scene and the tall-screen squeeze.
    bool beginShop(const LevelProfile& profile, const std::string& screenName);
    // At the window centre; it guards the praise.
    engine::Sprite* addBackground(const std::string& image);
    // Off the screen until it is brought in.
    void addTickButton();
    void bringTickIn(float x);
    // The keyboard listener 3 s later, the touch listener and the reminder; the back-to-levels
    // button is tested after the shop's own tests, and the tick (when there is one) after it.
    void addShopListeners(std::function<void()> tapTick = {});
    // While the layer itself runs an action every touch that begins is ignored.
    void ignoreTouchesWhileBusy();
    // The story the shops share: one narration file; the skip also stops the layer's actions and
    // timers and leaves the touch listener on; it opens on the first frame after set-up.
    void openStoryOnFirstFrame(const std::string& text, const std::string& vocal, float closeAfter,
                               std::optional<float> keyBackAfterSkip);
    // Runs 1 s after the story's close; lastClose says how it closed.
    virtual void afterStory() = 0;
    StoryData::Close lastClose = StoryData::Close::Natural;

    // The phase burst from a particle layer of its own at z 1000 after `burstDelay`; the layer
    // waits `popupPause` (busy meanwhile), runs `beforePopup` and adds the well-done popup.
    void endWithPopup(float burstDelay, float popupPause, std::function<void()> beforePopup = {});
    // Stops the last voice of the shared id and plays `voice`, keeping its id.
    void playPrompt(const std::string& voice);

    // The item panel's arrows (the page from 1 to 10): the tap sound, input off for 0.5 s and
    // the page turned; the arrow tapped, or nullptr. The shop shows the page.
    engine::Sprite* turnPageAt(const engine::Vec2& inSubPanel, int& currentPage);
    // A thumbnail chosen: the tap sound, input off for 0.5 s and its tap pulse.
    void tapThumbnail(engine::Sprite* thumbnail);
};
