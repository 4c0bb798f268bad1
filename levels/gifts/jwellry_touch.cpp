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
constexpr int LastPageNumber = 10;
constexpr int MostDesigns = 10;
const engine::Vec2 StickerAt{384.0f, 512.0f};
constexpr int StickerZ = 4;

constexpr const char* CategoryPrompts[Jwellry::CategoryCount] = {
    "Gold or platinum_ Which one would you prefer_.mp3", "Choose a beautiful diamond.mp3",
    "Select a pearl.mp3", "Choose your favourite stone.mp3"};

void tapSound() {
    audio::AudioEngine::getInstance()->playEffect("Tap Button.mp3", false, 1.0f, 0.0f, 1.0f);
}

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
    tapSound();
    input.offFor(InputOff);
    itemPanel.slideOut();
    goldButton->setScale(0.0f);
    silverButton->setScale(0.0f);
    itemPanel.stopCategoryPulses();
    if (!isTickShown) {
        isTickShown = true;
        bringTickIn(engine::Director::getInstance()->getWinSize().width - TickFromRight);
    }
}

void Jwellry::tryCategories(const engine::Vec2& inMain) {
    for (int k = 1; k <= CategoryCount; ++k) {
        engine::Sprite* button = categoryButton(k);
        if (!ItemPanel::hits(button, inMain) || button->getNumberOfRunningActions() != 0 ||
            isSubPanelOpen) {
            continue;
        }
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
            itemPanel.pulseOnly(button);
            currentCategory = k;
            currentPage = 1;
            suBpanelOpen();
        }
        playPrompt(CategoryPrompts[k - 1]);
    }
}

void Jwellry::tryRingKinds() {
    // At scale 0 a button's box is empty.
    if (goldButton->getBoundingBox().containsPoint(touchPoint)) {
        openRingKind(1);
    } else if (silverButton->getBoundingBox().containsPoint(touchPoint)) {
        openRingKind(2);
    }
}

void Jwellry::openRingKind(int kind) {
    tapSound();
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
    if (currentPage < 1 || currentPage > LastPageNumber) {
        return;
    }
    engine::Sprite* arrow = nullptr;
    int step = 0;
    if (ItemPanel::answers(itemPanel.nextPageArrow, inSub)) {
        arrow = itemPanel.nextPageArrow;
        step = 1;
    } else if (ItemPanel::answers(itemPanel.previousPageArrow, inSub)) {
        arrow = itemPanel.previousPageArrow;
        step = -1;
    } else {
        return;
    }
    tapSound();
    TapEffect(arrow);
    input.offFor(InputOff);
    currentPage += step;
    suBpanelOpen();
}

void Jwellry::tryThumbnails(const engine::Vec2& inSub) {
    for (int n = 1; n <= MostDesigns; ++n) {
        const auto index = static_cast<size_t>(n - 1);
        for (Kind ring : {Gold, Silver}) {
            if (index < thumbnails(ring).size() &&
                ItemPanel::answers(thumbnails(ring)[index], inSub)) {
                chooseRing(ring, n);
                break;
            }
        }
        for (Kind gem : {Diamonds, Pearls, Stones}) {
            if (index < thumbnails(gem).size() &&
                ItemPanel::answers(thumbnails(gem)[index], inSub)) {
                addGem(gem, n);
                break;
            }
        }
    }
}

void Jwellry::chooseRing(Kind kind, int design) {
    engine::Sprite* thumbnail = thumbnails(kind)[static_cast<size_t>(design - 1)];
    tapSound();
    input.offFor(InputOff);
    TapEffect(thumbnail);
    for (Kind ring : {Gold, Silver}) {
        for (engine::Sprite* other : thumbnails(ring)) {
            other->setOpacity(ReadyOpacity);
        }
    }
    thumbnail->setOpacity(DimmedOpacity);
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
    aprisiation();
    tapSound();
}

void Jwellry::tapTick() {
    input.off();
    TapButtonSound();
    tickButton->stopAllActions();
    TapEffect(tickButton);
    endWithPopup(EndBurstDelay, EndPopupPause, [this] { input.on(); });
}
