/*
 * Takes each touch that begins on the jewellery screen through five checks in a fixed order: close
 * button, categories, ring metal, page arrows, thumbnails. None of them ends the chain, so later
 * checks work with the scales, category and page that earlier ones have left. Opening a category
 * sets currentCategory and currentPage and then calls suBpanelOpen; for rings this waits until a
 * metal is picked. Choosing a ring changes the texture of one ring sprite, whereas each gem adds
 * another sticker.
 */
#include <string>

#include "levels/gifts/jwellry.h"
#include "levels/gifts/scale_rot_sprite.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"

namespace {

constexpr float InputOff = 0.5f;
constexpr float BurstAfter = 0.1f;
constexpr float EndBurstDelay = 0.1f;
constexpr float EndPopupPause = 3.0f;
constexpr float TickFromRight = 260.0f;
constexpr int MostDesigns = 10;
const engine::Vec2 StickerAt{384.0f, 512.0f};
constexpr int StickerZ = 4;

constexpr const char* CategoryPrompts[Jwellry::CategoryCount] = {
    "Gold or platinum_ Which one would you prefer_.mp3", "Choose a beautiful diamond.mp3",
    "Select a pearl.mp3", "Choose your favourite stone.mp3"};

}  // namespace

void Jwellry::levelTouchBegan(engine::Touch* touch) {
    const engine::Vec2 inSub = itemPanel.inSubPanel(touch);
    tryClose(inSub);
    tryCategories(itemPanel.inMainPanel(touch));
    tryRingKinds();
    tryPageArrows(inSub);
    tryThumbnails(inSub);
}

void Jwellry::tryClose(const engine::Vec2& inSub) {
    if (!ItemPanel::hits(subPanelClose, inSub) || subPanelClose->getNumberOfRunningActions() != 0) {
        return;
    }
    TapSound();
    input.offFor(InputOff);
    itemPanel.slideOut();
    goldButton->setScale(0.0f);
    silverButton->setScale(0.0f);
    itemPanel.stopCategoryPulses();
    // The tick is brought in by the first close only; later closes find the flag set. In a window
    // 768 wide it is sent to x = 768 - 260 = 508.
    if (!isTickShown) {
        isTickShown = true;
        bringTickIn(engine::Director::getInstance()->getWinSize().width - TickFromRight);
    }
}

void Jwellry::tryCategories(const engine::Vec2& inMain) {
    itemPanel.forEachTappedCategory(inMain, false, [this](int k) {
        auto* sound = audio::AudioEngine::getInstance();
        sound->stopEffect(introVoiceId);
        sound->playEffect("main panel tap.mp3", false, 1.0f, 0.0f, 1.0f);
        input.offFor(InputOff);
        itemPanel.stopCategoryPulses();
        if (k == Ring) {
            // The ring asks for its metal first: the panel stays until one is picked.
            goldButton->setScale(1.0f);
            silverButton->setScale(1.0f);
        } else {
            goldButton->setScale(0.0f);
            silverButton->setScale(0.0f);
            itemPanel.slideIn();
            itemPanel.pulseOnly(categoryButton(k));
            currentCategory = k;
            // The page restarts at 1, so a page reached in another category is not carried over.
            currentPage = 1;
            suBpanelOpen();
        }
        playPrompt(CategoryPrompts[k - 1]);
    });
}

// Runs after tryClose and tryCategories, so the scales tested here are the ones they may have set
// during the same touch.
void Jwellry::tryRingKinds() {
    // At scale 0 a button's box is empty.
    if (goldButton->getBoundingBox().containsPoint(touchPoint)) {
        openRingKind(1);
    } else if (silverButton->getBoundingBox().containsPoint(touchPoint)) {
        openRingKind(2);
    }
}

void Jwellry::openRingKind(int kind) {
    TapSound();
    TapEffect(kind == 1 ? goldButton : silverButton);
    input.offFor(InputOff);
    itemPanel.slideIn();
    playPrompt(kind == 1 ? "Choose a nice shape.mp3" : "Select a great design.mp3");
    itemPanel.pulseOnly(categoryButton(Ring));
    ringKind = kind;
    currentCategory = Ring;
    currentPage = 1;
    suBpanelOpen();
}

void Jwellry::tryPageArrows(const engine::Vec2& inSub) {
    if (engine::Sprite* arrow = turnPageAt(inSub, currentPage)) {
        TapEffect(arrow);
        suBpanelOpen();
    }
}

void Jwellry::tryThumbnails(const engine::Vec2& inSub) {
    for (int n = 1; n <= MostDesigns; ++n) {
        const int ring =
            ItemPanel::firstAnswering({&thumbnails(Gold), &thumbnails(Silver)}, n, inSub);
        // The result is a position in the braced list, or negative when nothing answers: 0 stands
        // for Gold, 1 for Silver.
        if (ring >= 0) {
            chooseRing(ring == 0 ? Gold : Silver, n);
        }
        const int gem = ItemPanel::firstAnswering(
            {&thumbnails(Diamonds), &thumbnails(Pearls), &thumbnails(Stones)}, n, inSub);
        if (gem >= 0) {
            // Adding the position to Diamonds works only while Diamonds, Pearls and Stones follow
            // each other in Kind in the order of the list above: position 2 must be Stones.
            addGem(static_cast<Kind>(Diamonds + gem), n);
        }
    }
}

void Jwellry::chooseRing(Kind kind, int design) {
    engine::Sprite* thumbnail = thumbnails(kind)[static_cast<size_t>(design - 1)];
    tapThumbnail(thumbnail);
    // A copy, because the silver thumbnails are appended to it and the gold list itself must not
    // grow. With both metals in one list, dimOnly also covers the rings of the metal not chosen.
    std::vector<engine::Sprite*> rings = thumbnails(Gold);
    rings.insert(rings.end(), thumbnails(Silver).begin(), thumbnails(Silver).end());
    ItemPanel::dimOnly(rings, thumbnail);
    ringSprite->setTexture(std::string(kind == Gold ? "JW_USE_gold_ring_" : "JW_USE_silver_ring_") +
                           std::to_string(design) + ".png");
    aprisiation();
    itemParticles->ResetParticle(false, ringSprite->getPosition(), BurstAfter);
}

void Jwellry::addGem(Kind kind, int design) {
    engine::Sprite* thumbnail = thumbnails(kind)[static_cast<size_t>(design - 1)];
    input.offFor(InputOff);
    TapEffect(thumbnail);
    // The sticker shows the thumbnail's own picture.
    createScaleRotateSprite(this, thumbnailFile(kind, design), StickerAt, StickerZ, stickerTag);
    ++stickerTag;
    itemParticles->ResetParticle(false, standSprite->getPosition(), BurstAfter);
    // The sounds come after createScaleRotateSprite because the sticker's init stops all effects
    // and would cut off one started earlier.
    aprisiation();
    TapSound();
}

void Jwellry::tapTick() {
    input.off();
    TapButtonSound();
    // Stopping comes before TapEffect; the other way round it would also end an action just
    // started on the button.
    tickButton->stopAllActions();
    TapEffect(tickButton);
    endWithPopup(EndBurstDelay, EndPopupPause, [this] { input.on(); });
}
