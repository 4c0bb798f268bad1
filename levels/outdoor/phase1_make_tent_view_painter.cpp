// The tent's flag painter: a finger paints the chosen colour into a canvas that shows through
// the flag's shape; Done captures the scene, cuts the flag out of the capture, saves both
// pictures, puts the flag on the tent and ends the level.
#include <cmath>
#include <string>

#include "levels/outdoor/phase1_make_tent_view.h"
#include "platform/audio/audio_engine.h"
#include "platform/store/user_default.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"
#include "toolkit/mask_for_nail.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

namespace {

// Lets the player colour the flag and turns the result into a picture on the tent. draw_method
// builds the painter; level_Touch hands the tapped colour to brushTemplate, and paintStroke copies
// colour and blending from there to the stamps it draws into the canvas. finishFlag leads out:
// captureScene draws the scene into a texture, maskedSpriteWithSprite keeps the flag's shape of
// it, and the closing popup is timed. The capture has to come before the painter is moved away,
// because the paint is taken from the scene as it is drawn.
constexpr int FirstColorTag = 1001;
// Colours by k, the menu's place counted from the bottom of the column; its tag is 1010 - k.
constexpr engine::Color3B ColumnColors[] = {
    {0, 255, 255}, {238, 108, 200}, {63, 148, 170}, {165, 93, 9},   {101, 236, 170},
    {74, 179, 56}, {76, 151, 249},  {230, 157, 2},  {224, 222, 40}, {236, 43, 1}};
constexpr int ColorCount = 10;
constexpr const char* CaptureFile = "Image_Save1.png";
// Where a stamp lands in the canvas: the finger's window point less this offset.
constexpr engine::Vec2 StampOffset{40.0f, 370.0f};

// Turns a tag back into k: 1010 gives 0 and 1001 gives 9. A tag outside that range gets the first
// colour instead of reading past the table.
engine::Color3B colorOfTag(int tag) {
    const int k = FirstColorTag + ColorCount - 1 - tag;
    return ColumnColors[k >= 0 && k < ColorCount ? k : 0];
}

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

void emptyTextureCache() {
    engine::Director::getInstance()->getTextureCache()->removeAllTextures();
}

}  // namespace

void Phase1_makeTentView::draw_method() {
    // Stays true until finishFlag clears it.
    FlagViewOpen = true;
    const engine::Vec2 fit = FitScale();
    const engine::Vec2 centre{384.0f * fit.x, 512.0f * fit.y};
    const engine::Vec2 flagAt{265.0f * fit.x, 512.0f * fit.y};

    flagPainter = engine::Layer::create();
    addChild(flagPainter, 100000);
    painterShade = createSprite(flagPainter, "p1_i_pad.png", centre, 0);
    painterShade->setScale(3.0f * fit.x, fit.y);
    painterPanel = createSprite(flagPainter, "p1_panel.png", centre, 0);
    painterPanel->setVisible(true);
    painterPanelCopy = createSprite(flagPainter, "p1_panel.png", centre, 0);
    flagShape = createSprite(flagPainter, "p1_on_panel_flag.png", flagAt, 0);
    // A second copy of the flag at the same place: paintStroke tests the finger against it and the
    // cut-out takes its shape and position, so it must stay aligned with flagShape.
    flagMaskSprite = createSprite(flagPainter, "p1_on_panel_flag.png", flagAt, 0);

    // This sprite is not stamped itself; it holds the current colour and blending for the stamps
    // and starts with the bottom colour of the column.
    brushTemplate = createSprite(this, "p1_fire1.png", ParkedPosition, -1);
    brushTemplate->setColor(ColumnColors[0]);

    const engine::Size flagSize = flagShape->getContentSize();
    // The canvas has the size of the flag picture and the same centre, so paint cannot land
    // outside the flag's box. Without a canvas the painter still opens, and paintStroke stops
    // after its sounds.
    paintCanvas = engine::RenderTexture::create(static_cast<int>(flagSize.width),
                                                static_cast<int>(flagSize.height));
    if (paintCanvas != nullptr) {
        paintCanvas->setPosition(flagAt);
        paintCanvas->setTag(1);
        // Above the panel and the flag at 0 and directly below the mask at 15.
        flagPainter->addChild(paintCanvas, 14);
    } else {
        engine::log("Flag painter: no canvas of %.0f x %.0f", static_cast<double>(flagSize.width),
                    static_cast<double>(flagSize.height));
    }

    flagMask = Mask_For_Nail::createMaskForObject(painterPanel, painterPanel, flagShape, flagShape);
    if (flagMask != nullptr) {
        flagPainter->addChild(flagMask, 15);
        flagMask->mask();
        if (isIphone5) {
            flagMask->setPositionX(-44.0f);
        }
    }

    colorScroll = engine::ScrollView::create(engine::Size{505.0f, 360.0f});
    flagPainter->addChild(colorScroll, 5000);
    colorScroll->setPosition(505.0f * fit.x, 330.0f * fit.y);
    colorScroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    colorScroll->setContentSize(engine::Size{505.0f, 810.0f});
    paintMode = 1;
    buildColorColumn();
    const engine::Size window = windowSize();
    // The view shows 360 of the 810 units of content. An offset of -160 brings y 160 to 520 into
    // view, the rows k = 2 to 5; -380 brings y 380 to 740, the rows k = 5 to 8.
    if (window.width == 1024.0f && window.height == 768.0f) {
        colorScroll->setContentOffsetInDuration({0.0f, -380.0f}, 1.5f);
    } else {
        colorScroll->setContentOffsetInDuration({0.0f, -160.0f}, 1.0f);
    }

    doneButton = createSprite(flagPainter, "Setting_done.png", 670.0f * fit.x, 740.0f * fit.y, 100);
    doneButton->setScale(fit.x, BtnScaleY * fit.y);
}

// Row k stands at y = 50 + 80k: k = 0 at 50 with tag 1010, k = 9 at 770 with tag 1001, so the tags
// count from the top down. Each item has a menu of its own, and that menu carries the row's
// position.
void Phase1_makeTentView::buildColorColumn() {
    const float fit = avgFit();
    for (int k = 0; k < ColorCount; ++k) {
        const int tag = FirstColorTag + ColorCount - 1 - k;
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            "p1_brush.png", "p1_brush.png", [this](engine::Ref* sender) { level_Touch(sender); });
        item->setTag(tag);
        item->setScale(fit);
        engine::Sprite* swatch = engine::Sprite::create("p1_brush-color.png");
        swatch->setColor(colorOfTag(tag));
        swatch->setPosition(item->getPosition() + engine::Vec2{20.0f, 20.0f});
        // As a child of the brush item, the swatch grows and shrinks with it when level_Touch
        // bounces the item.
        item->addChild(swatch);
        engine::Menu* menu = engine::Menu::create(item);
        menu->setPosition(135.0f, 50.0f + 80.0f * static_cast<float>(k));
        colorScroll->addChild(menu);
        colorItems[static_cast<size_t>(k)] = item;
        colorSwatches[static_cast<size_t>(k)] = swatch;
    }
}

void Phase1_makeTentView::level_Touch(engine::Ref* sender) {
    audio::AudioEngine::getInstance()->playEffect("color touch tap.mp3");
    // Only the first tap on a colour arms a prompt, 12 or 13.
    if (firstColorTap == 1) {
        firstColorTap = 0;
        armPrompt((engine::random() & 1) != 0 ? 13 : 12, 0.6f);
    }
    const auto* tapped = dynamic_cast<engine::Node*>(sender);
    if (tapped == nullptr) {
        return;
    }
    const float fit = avgFit();
    // The tag links the tapped item to its colour; a sender with an unknown tag leaves the brush
    // as it was.
    for (engine::MenuItemImage* item : colorItems) {
        if (item->getTag() != tapped->getTag()) {
            continue;
        }
        // Both scales are absolute and the last is the resting scale from buildColorColumn, so
        // quick taps in a row do not make the item drift in size.
        item->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.15f * fit),
                                                 engine::ScaleTo::create(0.1f, fit)));
        brushTemplate->setColor(colorOfTag(item->getTag()));
        paintMode = 1;
    }
}

void Phase1_makeTentView::paintStroke(engine::Touch* touch) {
    // Arms one of the prompts 13 to 17 and closes the gate behind it: while paintPraiseReady is 0,
    // further strokes arm nothing.
    if (flagMaskSprite->getBoundingBox().containsPoint(touchPoint) && paintPraiseReady == 1) {
        paintPraiseReady = 0;
        armPrompt(13 + static_cast<int>(engine::random() % 5), 0.6f);
    }
    // The board's shade paces the paint sound: at most once every 1.67 s.
    if (boardShade->getNumberOfRunningActions() == 0) {
        audio::AudioEngine::getInstance()->playEffect("color paint.mp3");
        boardShade->stopAllActions();
        // The running delay is the timer itself, so the shade has to stay alive after its board
        // has been folded away.
        boardShade->runAction(engine::DelayTime::create(1.67f));
    }
    if (paintCanvas == nullptr) {
        return;
    }
    const engine::Vec2 current = touch->getLocation();
    const engine::Vec2 previous = touch->getPreviousLocation();
    withUnsqueezedScene([this, &current, &previous] {
        const engine::Vec2 toPrevious = previous - current;
        const float distance = std::hypot(toPrevious.x, toPrevious.y);
        // A finger that has hardly moved leaves no stamp, and the division by distance below
        // cannot meet 0. The return leaves only the lambda, so withUnsqueezedScene still puts the
        // scales back.
        if (distance <= 1.0f) {
            return;
        }
        const engine::Vec2 fit = FitScale();
        paintCanvas->begin();
        // Stamps every 2 units from the current point toward the previous one, which is left out.
        for (int i = 0; i < static_cast<int>(distance); i += 2) {
            // With a fit of 1, a move from (110, 400) to (100, 400) has distance 10, so i runs 0,
            // 2, 4, 6, 8 and the stamps land at x 60, 62, 64, 66, 68 and y 30.
            const float along = static_cast<float>(i) / distance;
            const engine::Vec2 at{current.x + fit.x * along * toPrevious.x - StampOffset.x,
                                  current.y + fit.y * along * toPrevious.y - StampOffset.y};
            engine::Sprite* stamp = engine::Sprite::create("p1_fire1.png");
            stamp->setPosition(at);
            stamp->setBlendFunc(brushTemplate->getBlendFunc());
            stamp->setColor(brushTemplate->getColor());
            brushTemplate->setPosition(at);
            paintCanvas->visitNode(stamp);
        }
        paintCanvas->end();
    });
}

void Phase1_makeTentView::finishFlag() {
    TapSound();
    audio::AudioEngine::getInstance()->playEffect("wow.mp3");
    FlagViewOpen = false;
    // A finger still down from the tap must not paint behind the popup.
    paintMode = 0;
    emptyTextureCache();
    // A failed capture gives nullptr, which maskedSpriteWithSprite passes on; the level then still
    // ends, just without the painted flag.
    engine::Sprite* captured = captureScene();

    tentFlag->stopAllActions();
    tentFlag->setScale(avgFit());
    maskedFlag = maskedSpriteWithSprite(captured, flagMaskSprite, 0.0f, 0.0f);
    if (maskedFlag != nullptr) {
        const engine::Vec2 fit = FitScale();
        addChild(maskedFlag, 100);
        maskedFlag->setScale(0.5f * fit.x, 0.5f * fit.y);
        maskedFlag->setPosition(573.0f * fit.x, 430.0f * fit.y);
    } else {
        engine::log("Flag: no cut-out could be made; the tent keeps its plain flag");
    }
    // The painter is moved far out of view rather than removed, so the member pointers to its
    // nodes stay valid.
    flagPainter->setPosition(10000000.0f, 1000000.0f);
    particleLayer->ResetParticle(true, {750.0f, 430.0f}, 0.5f);

    store::UserDefault* settings = store::UserDefault::getInstance();
    // The stored number is raised to 2 but never lowered: 1 becomes 2, while 5 stays 5.
    if (settings->getIntegerForKey("levelNoSeq") < 2) {
        settings->setIntegerForKey("levelNoSeq", 2);
    }
    settings->flush();

    // Stays off until the callback in showWellDonePopupLater turns it on again, so stopping this
    // layer's actions in between would leave it off.
    input.off(InputSwitch::EventDispatcher);
    showWellDonePopupLater();

    settingPanel->HideSettingPanel();
    // addAnimation queues behind whatever the track holds; clearing first lets the happy loop
    // start at once.
    tentSkeleton->clearTracks();
    tentSkeleton->addAnimation(0, (engine::random() & 1) != 0 ? "Ideal_Happy_EB" : "Ideal_Happy",
                               true, 0);
    // Stops the idle cycle, which could otherwise replace the happy loop.
    unschedule(IdleCycleKey);
}

// Draws this layer into a texture of the window's size, with the vertical scales at 1 so that the
// picture is not squeezed. Returns nullptr when no render texture can be made.
engine::Sprite* Phase1_makeTentView::captureScene() {
    const engine::Size window = windowSize();
    engine::RenderTexture* capture = engine::RenderTexture::create(static_cast<int>(window.width),
                                                                   static_cast<int>(window.height));
    if (capture == nullptr) {
        engine::log("Image could not be captured");
        return nullptr;
    }
    capture->setPosition(window.width / 2.0f, window.height / 2.0f);
    withUnsqueezedScene([this, capture] {
        capture->begin();
        capture->visitNode(this);
        capture->end();
    });
    // Success is said once the file is written, not when the save starts.
    const auto sayOutcome = [](bool written) {
        if (written) {
            engine::log("Image Captured Successfully");
        } else {
            engine::log("Image could not be saved as %s", CaptureFile);
        }
    };
    // The result of the writing arrives through the callback; a false return means the save did
    // not get that far, so the failure is reported here.
    if (!capture->saveToFile(CaptureFile, engine::RenderTexture::ImageFormat::PNG, false,
                             sayOutcome)) {
        sayOutcome(false);
    }
    // The cut-out is made from the capture itself, not from the file, which may be missing or
    // left over from an earlier run.
    return engine::Sprite::createWithTexture(
        engine::Texture::createWithImage(capture->newImage(false), CaptureFile));
}

// Shifts the capture so that the flag's place in it meets the middle of a target as large as the
// mask. With I5_Width and the offsets at 0, a 768 x 1024 capture and a 300 x 400 mask at (265,
// 512), the capture's centre goes to (384 - 265 + 150, 512 - 512 + 200) = (269, 200), which puts
// its point (265, 512) at (150, 200).
engine::Sprite* Phase1_makeTentView::maskedSpriteWithSprite(engine::Sprite* texture,
                                                            engine::Sprite* mask, float offsetX,
                                                            float offsetY) {
    if (texture == nullptr || mask == nullptr) {
        return nullptr;
    }
    engine::Sprite* result = nullptr;
    withUnsqueezedScene([&] {
        const engine::Vec2 texturePosition = texture->getPosition();
        const engine::Vec2 maskPosition = mask->getPosition();
        const engine::Size textureSize = texture->getContentSize();
        const engine::Size maskSize = mask->getContentSize();
        // The window point where the flag shows on screen falls at the cut-out's centre.
        texture->setPosition(
            textureSize.width / 2.0f - maskPosition.x + maskSize.width / 2.0f - offsetX -
                static_cast<float>(I5_Width),
            textureSize.height / 2.0f - maskPosition.y + maskSize.height / 2.0f + offsetY);
        mask->setPosition(maskSize.width / 2.0f, maskSize.height / 2.0f);
        emptyTextureCache();
        engine::RenderTexture* cut = engine::RenderTexture::create(
            static_cast<int>(maskSize.width), static_cast<int>(maskSize.height));
        if (cut != nullptr) {
            // The mask replaces the target's pixels, alpha included. The capture is then
            // multiplied by that alpha and replaces the mask's colour: alpha 1 keeps the capture,
            // alpha 0 leaves the pixel empty. This is why the mask must be visited first.
            mask->setBlendFunc(render::kBlendDisabled);
            mask->getTexture()->setAliasTexParameters();
            texture->setBlendFunc({render::BlendFactor::DstAlpha, render::BlendFactor::Zero});
            cut->begin();
            cut->visitNode(mask);
            cut->visitNode(texture);
            cut->end();
            // Photo_main is only read here, so an unchanged number gives the same file name again;
            // 3 gives Photo_click_3.png.
            const std::string file =
                "Photo_click_" +
                std::to_string(store::UserDefault::getInstance()->getIntegerForKey("Photo_main")) +
                ".png";
            // A failed save is only logged, since the returned sprite uses the cut-out's texture
            // and not the file.
            if (cut->saveToFile(file, engine::RenderTexture::ImageFormat::PNG, false)) {
                engine::log("%s", engine::RenderTexture::writablePathFor(file).c_str());
            } else {
                engine::log("The flag could not be saved as %s", file.c_str());
            }
            result = engine::Sprite::createWithTexture(cut->getTexture());
            // The rows of a render texture run from the bottom up, so a sprite made from it has to
            // be flipped to stand upright.
            result->setFlippedY(true);
            result->setPosition(maskPosition);
        } else {
            engine::log("No cut-out of %.0f x %.0f", static_cast<double>(maskSize.width),
                        static_cast<double>(maskSize.height));
        }
        // Both sprites were moved only for the drawing and go back to their own places.
        texture->setPosition(texturePosition);
        mask->setPosition(maskPosition);
    });
    return result;
}

// The switch comes on just before the popup appears, so that the popup can be used.
// addWellDonePopup must have added a child under ExitPopupTag by the time it returns, because the
// lookup after it is used without a test.
void Phase1_makeTentView::showWellDonePopupLater() {
    runAction(
        engine::Sequence::create(engine::DelayTime::create(3.0f), engine::CallFunc::create([this] {
                                     input.on(InputSwitch::EventDispatcher);
                                     addWellDonePopup(1000);
                                     getChildByTag(ExitPopupTag)->setScaleY(BtnScaleY);
                                 })));
}
