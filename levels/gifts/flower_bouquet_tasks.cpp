/*
 * Runs the bouquet hub: a touch goes to the sticker panel when that task is active, then to the
 * five task buttons. A task button slides the sticker panel in or opens a sub-view, new or kept
 * from before. Results come back through the callbacks, which dress the bouquet, set that task's
 * flag and then call ViewDone. ViewDone ends the level once all flags are set and the shared germ
 * flag is 1, so a flag must be set before the call.
 */
#include "levels/gifts/add_particle.h"
#include "levels/gifts/flower_bouquet.h"
#include "levels/gifts/flower_bouquet_bow_popup.h"
#include "levels/gifts/flower_bouquet_bug_view.h"
#include "levels/gifts/flower_bouquet_file_names.h"
#include "levels/gifts/flower_bouquet_flower_decoration.h"
#include "levels/gifts/flower_bouquet_hit.h"
#include "levels/gifts/flower_bouquet_paint_view.h"
#include "levels/gifts/flower_bouquet_state.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"

namespace {

// Indexed by button number, in the same order as the cases in openTask.
constexpr const char* TaskVoices[FlowerBouquet::TaskCount] = {
    "it's painting time.mp3", "choose some nice accessories.mp3",
    "choose your favourite coloring flower.mp3", "Remove the germs.mp3",
    "Select a beautiful bow.mp3"};
constexpr float PanelSlide = 1.0f;
// Longer than the slide, so touches stay off until both panels have come to rest.
constexpr float PanelTouchOff = 2.0f;
constexpr float PageScale = 0.2f;
constexpr float PaintViewFirstScale = 0.9f;
constexpr float WellDoneAfter = 3.0f;
const engine::Color3B Chosen{100, 100, 100};
const engine::Color3B NotChosen{255, 255, 255};
constexpr const char* AppreciationKey = "Appreciation";

void playEffect(const char* file) {
    audio::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The pause equals the time shrink takes, so the new page grows after the old one has gone: 0.4 s
// in all. Stopping earlier actions keeps a quick second page turn from leaving two scales at work
// on one button.
void growAfterPause(engine::Node* button) {
    button->stopAllActions();
    button->runAction(engine::Sequence::create(engine::DelayTime::create(PageScale),
                                               engine::ScaleTo::create(PageScale, 1.0f)));
}

void shrink(engine::Node* button) {
    button->stopAllActions();
    button->runAction(engine::ScaleTo::create(PageScale, 0.0f));
}

}  // namespace

void FlowerBouquet::levelTouchBegan(engine::Touch* touch) {
    const engine::Vec2 world = touch->getLocation();
    // A panel still sliding in or out is not tested, so its buttons answer only at rest.
    if (activeTask == StickerTask && stickerPanel->getNumberOfRunningActions() == 0) {
        tryStickerPanel(world);
    }
    // Tested whether or not the sticker panel answered: a panel moved away has its buttons off
    // the screen.
    tryTaskButtons(world);
}

void FlowerBouquet::levelTouchEnded(engine::Touch*) {
    engine::log("FlowerBouquet touch ended at (%.1f, %.1f)", touchPoint.x, touchPoint.y);
}

void FlowerBouquet::tryStickerPanel(const engine::Vec2& world) {
    if (touchHits(stickerCloseButton, world)) {
        TapEffect(stickerCloseButton);
        TapSound();
        closeStickerPanel();
    }
    // The arrows' opacity is the only limit on stickerPage: turnStickerPage trusts that a dimmed
    // arrow was not tapped.
    if (stickerNextArrow->getOpacity() == ReadyOpacity && touchHits(stickerNextArrow, world)) {
        TapEffect(stickerNextArrow);
        TapSound();
        turnStickerPage(+1);
        return;
    }
    if (stickerPreviousArrow->getOpacity() == ReadyOpacity &&
        touchHits(stickerPreviousArrow, world)) {
        TapEffect(stickerPreviousArrow);
        TapSound();
        turnStickerPage(-1);
        return;
    }
    for (int i = 0; i < StickerCount; ++i) {
        engine::Sprite* button = stickerButtons[static_cast<size_t>(i)];
        // The chosen button is tinted; a button on the other page has an empty box.
        if (button->getColor().r == 255 && touchHits(button, world)) {
            chooseSticker(i);
        }
    }
}

void FlowerBouquet::closeStickerPanel() {
    switchInputOff(PanelTouchOff);
    mainPanel->runAction(engine::MoveTo::create(PanelSlide, engine::Vec2::ZERO));
    // A relative move: from its open place at (0, 30) the panel goes to (-500, 30). It must be at
    // rest when this starts, which levelTouchBegan checks.
    stickerPanel->runAction(engine::MoveBy::create(PanelSlide, {-500.0f, 0.0f}));
    // Whether a sticker was chosen does not matter.
    stickerTaskDone = true;
    ViewDone();
}

// Stickers and pages both count from 0. If a page held 3 of 8 stickers, a step from page 0 to 1
// would grow 3 to 5 and shrink 0 to 2; at page 2, 6 + 3 reaches 8 and the next arrow dims.
void FlowerBouquet::turnStickerPage(int step) {
    engine::Sprite* towards = step > 0 ? stickerNextArrow : stickerPreviousArrow;
    (step > 0 ? stickerPreviousArrow : stickerNextArrow)->setOpacity(ReadyOpacity);
    stickerPage += step;
    const int first = StickersPerPage * stickerPage;
    if (step > 0 && first + StickersPerPage >= StickerCount) {
        towards->setOpacity(DimmedOpacity);
    }
    if (step < 0 && stickerPage == 0) {
        towards->setOpacity(DimmedOpacity);
    }
    for (int k = first; k < first + StickersPerPage; ++k) {
        if (k >= 0 && k < StickerCount) {
            growAfterPause(stickerButtons[static_cast<size_t>(k)]);
        } else if (step > 0) {
            towards->setOpacity(DimmedOpacity);
        }
        // Worked out even when k itself is past the last sticker, because the page being left may
        // be full while the new one is not. In the example above k = 8 has no button, yet button 5
        // must still shrink.
        const int away = k - step * StickersPerPage;
        if (away >= 0 && away < StickerCount) {
            shrink(stickerButtons[static_cast<size_t>(away)]);
        }
    }
}

// Puts the sticker on the bouquet at once, but does not finish the task; closing the panel does
// that.
void FlowerBouquet::chooseSticker(int index) {
    scheduleOnce([this](float) { Appreciation(); }, 0.0f, AppreciationKey);
    TapSound();
    engine::Sprite* button = stickerButtons[static_cast<size_t>(index)];
    TapEffect(button);
    // Clears the old tint before the new one is set. selectedSticker is used as an index without a
    // check, so it must be valid from the start.
    stickerButtons[static_cast<size_t>(selectedSticker)]->setColor(NotChosen);
    selectedSticker = index;
    button->setColor(Chosen);
    // The picture files count from 1, the buttons from 0: index 0 shows picture 1.
    bouquetSticker->setTexture(numberedFile("Flower_MainBQ_Sticker_%d.png", index + 1));
    bouquetSticker->setVisible(true);
    addParticle(this, bouquetSticker->getPosition());
}

void FlowerBouquet::tryTaskButtons(const engine::Vec2& world) {
    for (int i = 0; i < TaskCount; ++i) {
        if (touchHits(taskButtons[static_cast<size_t>(i)], world)) {
            openTask(i);
            return;
        }
    }
}

// Looks for a kept view by tag and reopens it, so what was done in it is still there. With no
// child under the tag, or one of another type, a new view is made and added under that tag for
// next time. If create fails nothing is added.
template <class View>
void FlowerBouquet::openOrReuse(int tag, float firstScale) {
    if (auto* view = dynamic_cast<View*>(getChildByTag(tag))) {
        view->OpenView();
        return;
    }
    if (View* made = View::create()) {
        made->setScale(firstScale);
        addChild(made, SubViewZ, tag);
    }
}

void FlowerBouquet::openTask(int button) {
    auto* sound = audio::AudioEngine::getInstance();
    // Must come before the voice and the tap sound, or it would cut them off as well.
    sound->stopAllEffects();
    playEffect(TaskVoices[button]);
    if (button == 0) {
        // Set before the view opens, so that the hub ignores taps from then on.
        isflowerPopup = 1;
        // No pulse; a new view shows at 0.9, a reopened one at 1.
        TapSound();
        openOrReuse<FlowerBouquet_PaintView>(PaintViewTag, PaintViewFirstScale);
        return;
    }
    TapSound();
    TapEffect(taskButtons[static_cast<size_t>(button)]);
    switch (button) {
        case 1:
            activeTask = StickerTask;
            switchInputOff(PanelTouchOff);
            stickerPanel->runAction(engine::MoveTo::create(PanelSlide, {0.0f, 30.0f}));
            mainPanel->runAction(engine::MoveTo::create(PanelSlide, {-500.0f, 0.0f}));
            return;
        case 2:
            activeTask = FlowerTask;
            openOrReuse<FlowerBouquet_FlowerDecoration>(FlowerViewTag);
            return;
        case 3:
            activeTask = GermTask;
            openOrReuse<FlowerBouquet_BugView>(GermViewTag);
            // Opening is enough for this flag. Whether the germs are really gone is told by
            // IsFloweViewDone, which ViewDone tests separately.
            germTaskOpened = true;
            ViewDone();
            return;
        default:
            activeTask = BowTask;
            // The view of the last visit has removed itself.
            if (auto* bow = FlowerBouquet_BowPopup::create()) {
                addChild(bow, SubViewZ, BowViewTag);
            }
            return;
    }
}

// The colours arrive in the order type 2, type 1, type 3. A call with (4, -1, 2) gives the type 2
// flower picture 2_4, leaves the type 1 flowers alone and gives the type 3 flowers picture 3_2.
// The task counts as done even if all three are -1.
void FlowerBouquet::FlowerCallBack(int type2Colour, int type1Colour, int type3Colour) {
    // A type never coloured keeps its state.
    auto paint = [](engine::Sprite* flower, int type, int colour) {
        if (colour == -1) return;
        flower->setTexture(numberedFile("FlowerPopup_Used_%d_%d.png", type, colour));
        flower->setVisible(true);
    };
    paint(type2Flower, 2, type2Colour);
    for (engine::Sprite* flower : type1Flowers) paint(flower, 1, type1Colour);
    for (engine::Sprite* flower : type3Flowers) paint(flower, 3, type3Colour);
    flowerTaskDone = true;
    ViewDone();
}

void FlowerBouquet::addBow(int style) {
    bouquetBow->setTexture(numberedFile("Flower_Bow_Color_%d_6.png", style));
    bouquetBow->setVisible(true);
    bowTaskDone = true;
    ViewDone();
}

// Shows the painted texture on the bouquet's own paper, which may have been hidden until now.
void FlowerBouquet::DrawingCallBack(engine::Texture* texture) {
    bouquetPaper->setVisible(true);
    bouquetPaper->setTexture(texture);
    paintTaskDone = true;
    ViewDone();
}

// May be called at any time and more than once: until the last condition holds it returns without
// a change, and bouquetFinished lets the ending run a single time.
void FlowerBouquet::ViewDone() {
    const bool allDone =
        paintTaskDone && stickerTaskDone && flowerTaskDone && germTaskOpened && bowTaskDone;
    if (!allDone || bouquetFinished || IsFloweViewDone != 1) {
        return;
    }
    // The flag outlives this level object, so it is cleared here; left at 1 it would count for the
    // next bouquet too.
    IsFloweViewDone = 0;
    bouquetFinished = true;
    input.off(InputSwitch::TouchListener);
    phaseBurst(0.0f, 1000000);
    // Silences what is still playing before the closing voice starts, not after.
    audio::AudioEngine::getInstance()->stopAllEffects();
    playEffect("wow, bouquet is ready!.mp3");
    runAction(engine::Sequence::create(engine::DelayTime::create(WellDoneAfter),
                                       engine::CallFunc::create([this] {
                                           // Touches come back on only once the popup is there, so
                                           // nothing on the hub can be tapped during the 3 seconds
                                           // before it.
                                           addWellDonePopup();
                                           input.on(InputSwitch::TouchListener);
                                       })));
}
