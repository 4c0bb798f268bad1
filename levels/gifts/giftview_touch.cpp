/*
 * Answers a touch in the gift wrapping level by measuring it in the space of both panels and
 * offering it to the close button, the categories, the page arrows and the thumbnails in turn. A
 * tapped category sets currentCategory and page 1, and an arrow changes the page; both then have
 * suBpanelOpen show the result. A chosen design goes onto the present, dims its own category
 * button and readies the next, so button opacity holds the player's progress. The ribbon sets
 * isRibbonChosen, which the next close reads to end the level.
 */
#include <string>

#include "levels/gifts/giftview.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"

namespace {

constexpr float InputOff = 0.5f;
constexpr float BurstAfter = 0.1f;
constexpr float EndBurstDelay = 0.1f;
constexpr float EndPopupPause = 2.0f;

constexpr const char* CategoryPrompts[Giftview::CategoryCount] = {
    "Choose your favourite box.mp3", "Select the wrapper of your choice.mp3",
    "Pick a nice ribbon as an add on.mp3"};
constexpr const char* ChosenImagePrefixes[Giftview::CategoryCount] = {
    "GF_USE_box_", "GF_USE_cover_", "GF_USE_ribbn_"};

}  // namespace

void Giftview::levelTouchBegan(engine::Touch* touch) {
    const engine::Vec2 inSub = itemPanel.inSubPanel(touch);
    // The close comes before the categories: slideOut leaves isSubPanelOpen true until the main
    // panel is back, so the touch that closes cannot also open a category.
    tryClose(inSub);
    tryCategories(itemPanel.inMainPanel(touch));
    tryPageArrows(inSub);
    tryThumbnails(inSub);
}

void Giftview::tryClose(const engine::Vec2& inSub) {
    if (!ItemPanel::hits(subPanelClose, inSub) || subPanelClose->getNumberOfRunningActions() != 0) {
        return;
    }
    // A category button that runs an action is not tappable, so the pulse has to stop before the
    // main panel returns.
    itemPanel.stopCategoryPulses();
    TapSound();
    itemPanel.slideOut();
    if (isRibbonChosen && !isEnding) {
        isEnding = true;
        endWithPopup(EndBurstDelay, EndPopupPause);
    }
}

void Giftview::tryCategories(const engine::Vec2& inMain) {
    // A locked or used category is dimmed.
    itemPanel.forEachTappedCategory(inMain, true, [this](int k) {
        audio::AudioEngine::getInstance()->playEffect("main panel tap.mp3", false, 1.0f, 0.0f,
                                                      1.0f);
        // The 0.5 s equals ItemPanel::OutSeconds, the time the main panel takes to leave.
        input.offFor(InputOff);
        itemPanel.slideIn();
        itemPanel.pulseOnly(categoryButton(k));
        currentCategory = k;
        // A page left over from another category must not carry over.
        currentPage = 1;
        suBpanelOpen();
        playPrompt(CategoryPrompts[k - 1]);
    });
}

void Giftview::tryPageArrows(const engine::Vec2& inSub) {
    // turnPageAt changes currentPage through the reference but shows nothing; a non-null arrow
    // means the new page still has to be drawn.
    if (turnPageAt(inSub, currentPage) != nullptr) {
        suBpanelOpen();
    }
}

void Giftview::tryThumbnails(const engine::Vec2& inSub) {
    for (int n = 1; n <= DesignCount; ++n) {
        const int kind = ItemPanel::firstAnswering(
            {&thumbnails(Box), &thumbnails(Wrapper), &thumbnails(Ribbon)}, n, inSub);
        // Kinds count from 0 and categories from 1: kind 2 is Ribbon, 3.
        if (kind >= 0) {
            choose(kind + 1, n);
        }
    }
}

void Giftview::choose(int category, int design) {
    engine::Sprite* thumbnail = thumbnails(category)[static_cast<size_t>(design - 1)];
    tapThumbnail(thumbnail);
    ItemPanel::dimOnly(thumbnails(category), thumbnail);
    engine::Sprite* shown = category == Box       ? boxSprite
                            : category == Wrapper ? wrapperSprite
                                                  : ribbonSprite;
    // Wrapper design 4, for example, gives "GF_USE_cover_4.png". The thumbnails stay on the open
    // panel, so another design can replace this one until the panel closes.
    shown->setTexture(ChosenImagePrefixes[category - 1] + std::to_string(design) + ".png");
    shown->setVisible(true);
    itemParticles->ResetParticle(false, shown->getPosition(), BurstAfter);
    // Each choice locks its own category and opens the next.
    categoryButton(category)->setOpacity(DimmedOpacity);
    // Ribbon is the last category: there is no button 4 to make ready.
    if (category == Ribbon) {
        isRibbonChosen = true;
    } else {
        categoryButton(category + 1)->setOpacity(ReadyOpacity);
    }
    aprisiation();
}
