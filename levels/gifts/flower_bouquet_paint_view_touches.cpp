/*
 * Answers the start and end of touches in the paint view. A touch first tries to take a sticker,
 * then the done button, and otherwise is offered to the tool buttons, the chosen tool's items and
 * its page arrows in turn. Opacity serves as state: a tool button, item or arrow answers only at
 * ReadyOpacity. Stickers are found by tag, and the tags also record which one was touched last. A
 * sticker taken here follows the moves until touchesEnded lets it go.
 */
#include "levels/gifts/flower_bouquet_file_names.h"
#include "levels/gifts/flower_bouquet_hit.h"
#include "levels/gifts/flower_bouquet_paint_view.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "toolkit/particle_setup.h"

namespace {

// One above ReleasedZ, so the held sticker is drawn over those already let go.
constexpr int HeldZ = 7;
constexpr int ReleasedZ = 6;
constexpr float PanelAway = -5000.0f;
constexpr float PageScale = 0.2f;
const engine::Vec2 ToolBurstAt{461.0f, 580.0f};
const engine::Color3B Chosen{100, 100, 100};
// White leaves a texture untinted, so resetPaper also uses it to give the paper its own colour
// back.
const engine::Color3B NotChosen{255, 255, 255};

// A tool's voice and how long it keeps the tool buttons quiet.
struct ToolVoice {
    const char* file;
    float seconds;
};
// Indexed by tool number, so the order here must follow the tool constants.
constexpr ToolVoice ToolVoices[FlowerBouquet_PaintView::ToolButtons] = {
    {"it's painting time.mp3", 1.69f},
    {"Select your favourite color.mp3", 2.14f},
    {"Select a nice sticker.mp3", 1.93f},
    {"let's do it again.mp3", 1.69f}};

// The delay changes nothing on the guard. Its count of running actions is what tells
// tryToolButtons and paintStroke that a voice is still on.
void playVoice(engine::Sprite* guard, const ToolVoice& voice) {
    audio::AudioEngine::getInstance()->playEffect(voice.file, false, 1.0f, 0.0f, 1.0f);
    guard->runAction(engine::DelayTime::create(voice.seconds));
}

}  // namespace

void FlowerBouquet_PaintView::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (!open_ || touches.empty()) {
        return;
    }
    const engine::Vec2 world = touches.front()->getLocation();
    frame.touchPoint = inView(world);
    // Stickers come before all buttons, so one lying over a button takes the touch.
    if (selectedTool == Stickers && tryHoldSticker(world)) {
        return;
    }
    if (touchHits(doneButton, world)) {
        done();
        return;
    }
    // A hit here does not end the touch: the items and arrows tested next are those of the tool
    // just selected.
    tryToolButtons(world);
    tryItems(world);
    const bool previousArrowHit = tryArrows(world);
    // Gesture 2 marks two fingers that began without taking a sticker. touchesMoved acts on 1
    // alone, so it neither drags nor turns anything for 2.
    if (!previousArrowHit && touches.size() == 2) {
        stickerGesture = 2;
    }
}

bool FlowerBouquet_PaintView::tryHoldSticker(const engine::Vec2& world) {
    // The sticker touched last has the highest tag: tested first.
    for (int tag = nextStickerTag; tag >= lowestStickerTag; --tag) {
        // Retagging leaves gaps in the range, which give null here and are passed over.
        auto* sticker = dynamic_cast<engine::Sprite*>(paintClip->getChildByTag(tag));
        if (sticker == nullptr || !touchHits(sticker, world)) {
            continue;
        }
        stickerTouched = true;
        TapSound();
        touchedStickerTag = tag;
        heldSticker = sticker;
        sticker->setLocalZOrder(HeldZ);
        stickerGesture = 1;
        return true;
    }
    return false;
}

bool FlowerBouquet_PaintView::tryToolButtons(const engine::Vec2& world) {
    for (int t = 0; t < ToolButtons; ++t) {
        engine::Sprite* button = toolButtons[static_cast<size_t>(t)];
        // The selected tool's button is dimmed, so a second tap on it does nothing. A busy
        // background means a voice or the painting sound was started a moment ago, and the tap is
        // ignored.
        if (button->getOpacity() != ReadyOpacity || !touchHits(button, world) ||
            frame.background->getNumberOfRunningActions() > 0) {
            continue;
        }
        TapSound();
        TapEffect(button);
        if (t == Reset) {
            resetPaper();
        } else {
            selectTool(t);
        }
        return true;
    }
    return false;
}

// Puts the paper back to blank while leaving the selected tool, its panel and its chosen items as
// they are.
void FlowerBouquet_PaintView::resetPaper() {
    paintCanvas->clear(0.0f, 0.0f, 0.0f, 0.0f);
    paper->setColor(NotChosen);
    // Another finger may hold one of the stickers going now.
    heldSticker = nullptr;
    stickerTouched = false;
    stickerGesture = 0;
    for (int tag = nextStickerTag; tag >= lowestStickerTag; --tag) {
        paintClip->removeChildByTag(tag);
    }
    // Must follow the loop, which needs the old range to find the stickers.
    lowestStickerTag = nextStickerTag = FirstStickerTag;
    playVoice(frame.background, ToolVoices[Reset]);
}

// Puts the old tool away before showing the new one, so selecting the same tool twice would still
// end with its button dimmed and its panel in place.
void FlowerBouquet_PaintView::selectTool(int tool) {
    const auto old = static_cast<size_t>(selectedTool);
    engine::Sprite* oldButton = toolButtons[old];
    oldButton->setOpacity(ReadyOpacity);
    oldButton->setTexture(oldButton->getFileName());
    // The panel is moved far down, not hidden, and comes back by setting y to 0.
    subPanels[old]->setPositionY(PanelAway);
    selectedTool = tool;
    toolButtons[static_cast<size_t>(tool)]->setOpacity(DimmedOpacity);
    subPanels[static_cast<size_t>(tool)]->setPositionY(0.0f);
    playVoice(frame.background, ToolVoices[tool]);
}

void FlowerBouquet_PaintView::tryItems(const engine::Vec2& world) {
    if (selectedTool == Reset) {
        return;
    }
    for (int j = 1; j <= MaxItems; ++j) {
        // The item chosen last has MarkedOpacity and does not answer again, except for stickers,
        // which go back to ReadyOpacity at once.
        engine::Sprite* candidate = item(selectedTool, j);
        // Items of other pages are at scale 0: their box is empty.
        if (candidate != nullptr && candidate->getOpacity() == ReadyOpacity &&
            touchHits(candidate, world)) {
            chooseItem(j);
            return;
        }
    }
}

void FlowerBouquet_PaintView::chooseItem(int j) {
    const auto tool = static_cast<size_t>(selectedTool);
    engine::Sprite* chosen = item(selectedTool, j);
    // Must be read before selectedItem is overwritten below. It is null when the stored number has
    // no item, hence the checks.
    engine::Sprite* previous = item(selectedTool, selectedItem[tool]);
    TapSound();
    TapEffect(chosen);
    if (previous != nullptr) {
        // The old mark goes before the new one is set. In the other order, taking the same sticker
        // twice would mix up the two steps.
        previous->setOpacity(ReadyOpacity);
    }
    selectedItem[tool] = j;
    chosen->setOpacity(MarkedOpacity);
    switch (selectedTool) {
        case Brush:
            if (previous != nullptr) previous->setColor(NotChosen);
            chosen->setColor(Chosen);
            // Item 1 is the rainbow.
            if (j >= 2) brushColour = brushColourOfItem(j);
            break;
        case PaperColour:
            paper->setColor(paperColourOfItem(j));
            if (previous != nullptr) previous->setColor(NotChosen);
            chosen->setColor(Chosen);
            particleLayer->ResetParticle(false, ToolBurstAt, 0.0f);
            break;
        default:
            // A sticker can be taken again and again.
            chosen->setOpacity(ReadyOpacity);
            AddSticker(numberedFile("PaintPopup_SIdePanel_3_%d.png", j));
            particleLayer->ResetParticle(false, ToolBurstAt, 0.0f);
            break;
    }
}

bool FlowerBouquet_PaintView::tryArrows(const engine::Vec2& world) {
    if (selectedTool == Reset) {
        return false;
    }
    const auto tool = static_cast<size_t>(selectedTool);
    // An arrow still running an action of its own does not answer, which holds back quick repeated
    // taps.
    auto answers = [&world](engine::Sprite* arrow) {
        return arrow->getOpacity() == ReadyOpacity && arrow->getNumberOfRunningActions() == 0 &&
               touchHits(arrow, world);
    };
    if (answers(nextArrows[tool])) {
        TapEffect(nextArrows[tool]);
        TapSound();
        turnPage(+1);
    }
    if (answers(previousArrows[tool])) {
        TapEffect(previousArrows[tool]);
        TapSound();
        turnPage(-1);
        return true;
    }
    return false;
}

// Moves the selected tool one page on or back, shrinking the old items and growing the new. Items
// count from 1 and pages from 0.
void FlowerBouquet_PaintView::turnPage(int step) {
    const auto tool = static_cast<size_t>(selectedTool);
    const int perPage = itemsPerPage(selectedTool);
    engine::Sprite* next = nextArrows[tool];
    engine::Sprite* previous = previousArrows[tool];
    (step > 0 ? previous : next)->setOpacity(ReadyOpacity);
    // The page number is not checked here: it relies on a dimmed arrow refusing the tap.
    toolPage[tool] += step;
    const int first = toolPage[tool] * perPage;
    // Stickers look one item ahead: with 4 to a page and 8 in all, page 1 finds no item 9 and dims
    // the arrow. For other tools a gap in the shown page dims it.
    if (step > 0 && selectedTool == Stickers &&
        item(selectedTool, first + perPage + 1) == nullptr) {
        next->setOpacity(DimmedOpacity);
    }
    if (step < 0 && toolPage[tool] == 0) {
        previous->setOpacity(DimmedOpacity);
    }
    // With 4 to a page, a step of +1 from page 0 grows items 5 to 8 and shrinks 1 to 4; the step
    // back grows 1 to 4 and shrinks 5 to 8.
    for (int k = first + 1; k <= first + perPage; ++k) {
        if (engine::Sprite* shown = item(selectedTool, k)) {
            // A scale left from a quick earlier turn would work against the new one. The delay
            // then lets the old page shrink before this one grows.
            shown->stopAllActions();
            shown->runAction(engine::Sequence::create(engine::DelayTime::create(PageScale),
                                                      engine::ScaleTo::create(PageScale, 1.0f)));
        } else if (step > 0) {
            next->setOpacity(DimmedOpacity);
        }
        if (engine::Sprite* away = item(selectedTool, k - step * perPage)) {
            away->stopAllActions();
            away->runAction(engine::ScaleTo::create(PageScale, 0.0f));
        }
    }
}

void FlowerBouquet_PaintView::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (!open_ || touches.empty()) {
        return;
    }
    frame.touchPoint = inView(touches.front()->getLocation());
    // The end of a touch lets the sticker go, whichever finger it was that held it.
    if (heldSticker != nullptr) {
        heldSticker->setLocalZOrder(ReleasedZ);
    }
    heldSticker = nullptr;
    stickerGesture = 0;
    if (selectedTool == Stickers && stickerTouched) {
        stickerTouched = false;
        // The sticker touched last is tested first next time.
        if (engine::Node* sticker = paintClip->getChildByTag(touchedStickerTag)) {
            // With nextStickerTag at 8 the sticker becomes 8 and the counter 9, so the next
            // search, going down from 9, meets it before the older ones.
            sticker->setTag(nextStickerTag);
        }
        ++nextStickerTag;
    }
}
