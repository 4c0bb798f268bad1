/*
 * Lets the player choose the evening's background music from a panel of thumbnails. Create_MusicP
 * builds the panel out of sight, MusicP_IN brings it in with its menu enabled, and
 * MusicP_Action_BottomPanel handles both the tracks and the done button. A new track replaces the
 * playing one and may draw a reaction from the couple; done puts the panel away and brings in the
 * champagne bottle. selectedMusic holds the current track, counted from 0.
 */
#include "levels/dinner/dinner_layout.h"
#include "levels/dinner/dinner_view.h"
#include "platform/audio/audio_engine.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"

using dinner::scaled;

namespace {

// Track k has tag 1003 + k, so tag 1005 gives track 2 and plays Dinner_Music_3.mp3.
constexpr int FirstTrackTag = 1003;
constexpr int DoneTag = 1000;
constexpr float ParkedPanelY = 2048.0f;
const engine::Color3B Chosen{100, 100, 100};

}  // namespace

void DinnerView::Create_MusicP() {
    const engine::Vec2 fit = FitScale();
    // The bar, the thumbnails and the done button are all shifted by this same amount, so they
    // keep their places relative to one another.
    const float lift = 1.4f * static_cast<float>(I5_Height);
    musicPanel = engine::Layer::create();
    musicPanel->setPosition(0.0f, ParkedPanelY);
    addChild(musicPanel, 18);
    engine::Sprite* bar = createSprite(musicPanel, "Dinner_Bottompannel.png",
                                       scaled(384.0f, 0.0f) - engine::Vec2(0.0f, lift + 3.0f));
    bar->setAnchorPoint({0.5f, 0.0f});

    std::vector<engine::MenuItem*> items;
    const auto callback = [this](engine::Ref* sender) { MusicP_Action_BottomPanel(sender); };
    for (size_t k = 0; k < musicItems.size(); ++k) {
        const std::string thumb = "Dinner_Music_Thumb_" + std::to_string(k + 1) + ".png";
        engine::MenuItemImage* item = engine::MenuItemImage::create(thumb, thumb, callback);
        item->setAnchorPoint({0.5f, 0.0f});
        item->setScale(fit.x, fit.y);
        item->setPosition(scaled(116.0f, 130.0f) +
                          engine::Vec2(130.0f * static_cast<float>(k), -lift));
        item->setTag(FirstTrackTag + static_cast<int>(k));
        musicItems[k] = item;
        items.push_back(item);
    }
    engine::MenuItemImage* done =
        engine::MenuItemImage::create("Setting_Right.png", "Setting_Right.png", callback);
    done->setAnchorPoint({1.0f, 0.5f});
    done->setScale(fit.x, fit.y);
    done->setPosition(scaled(740.0f, 300.0f) - engine::Vec2(0.0f, lift));
    done->setTag(DoneTag);
    items.push_back(done);
    musicMenu = engine::Menu::createWithArray(items);
    musicMenu->setPosition(0.0f, 0.0f);
    musicPanel->addChild(musicMenu, 10);
    // The track that plays looks chosen, though none has been chosen yet.
    musicItems[0]->runAction(engine::TintTo::create(0.001f, Chosen));
}

void DinnerView::MusicP_IN() {
    musicPanel->setPosition(0.0f, -1.4f * static_cast<float>(I5_Height));
    // Undoes the disabling done when the panel is put away.
    musicMenu->setEnabled(true);
    speak("Select a classy music for this evening.mp3");
}

void DinnerView::MusicP_Action_BottomPanel(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItemImage*>(sender);
    if (item == nullptr) {
        return;
    }
    effect(dinner::PanelTap);
    const engine::Vec2 fit = FitScale();
    // Done is handled before any track number is worked out, since its tag lies below
    // FirstTrackTag and would give -3.
    if (item->getTag() == DoneTag) {
        item->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.0f, 1.1f * fit.x, 1.1f * fit.y),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, fit.x, fit.y))));
        // Outside step 8 the button only bounces and clicks; the panel stays and the story does
        // not move on.
        if (ViewStep != 8) {
            return;
        }
        musicPanel->setPosition(0.0f, ParkedPanelY);
        // Also stops a second tap on done from starting the sequence again. The moves below are
        // relative, so a repeat would push the tray and bottle another 500 units.
        musicMenu->setEnabled(false);
        runAction(engine::Sequence::create(
            engine::DelayTime::create(2.0f), engine::CallFunc::create([this] {
                speak("Put the bottle of champagne.mp3");
                // Tray and bottle are separate nodes, so they get the same distance and duration
                // to travel as one.
                bottleTray->runAction(engine::MoveBy::create(1.0f, {500.0f, 0.0f}));
                bottle->runAction(engine::MoveBy::create(1.0f, {500.0f, 0.0f}));
                const engine::Vec2 from = scaled(73.0f, 458.0f);
                const engine::Vec2 to = scaled(254.0f, 413.0f);
                hintLayer->OneWayHintAnimation(1.0f, from.x, from.y, to.x, to.y, -1, 1);
            })));
        return;
    }
    const int track = item->getTag() - FirstTrackTag;
    // Tapping the current track again gives only the tap sound, and the music is not restarted.
    if (track == selectedMusic) {
        return;
    }
    effect("otherbutton.mp3");
    selectedMusic = track;
    for (engine::MenuItemImage* other : musicItems) {
        // Done for the tapped item too, so that no earlier tint or scaling runs on beside the new
        // ones.
        other->stopAllActions();
        // The tapped one tints the other way below; two tints on it would fight.
        if (other != item) {
            other->runAction(engine::TintTo::create(0.1f, 255, 255, 255));
        }
    }
    auto* sound = audio::AudioEngine::getInstance();
    sound->stopBackgroundMusic();
    sound->playBackgroundMusic("Dinner_Music_" + std::to_string(track + 1) + ".mp3", true);
    // Keeps further taps out for the half second that the sequence below takes: 0.1 down, 0.1 up
    // and a 0.3 wait. Its callback enables the menu again, so stopping the item's actions before
    // then would leave the menu disabled.
    musicMenu->setEnabled(false);
    item->runAction(engine::TintTo::create(0.1f, Chosen));
    item->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.9f * fit.x, 0.9f * fit.y),
                                 engine::ScaleTo::create(0.1f, fit.x, fit.y),
                                 engine::DelayTime::create(0.3f), engine::CallFunc::create([this] {
                                     // Comes before the random return, because the menu has to
                                     // work again whether or not the couple reacts.
                                     musicMenu->setEnabled(true);
                                     if (engine::random() % 2 == 0) {
                                         return;
                                     }
                                     // Queued with addAnimation on track 0, so it follows what is
                                     // already playing there instead of cutting it off.
                                     girlSkeleton->addAnimation(0, "music", false);
                                     boySkeleton->addAnimation(0, "music", false);
                                     // Remainders 1 to 3 each pick a spoken line. With any other,
                                     // such as 0 or 4, the couple plays the animation without a
                                     // word.
                                     switch (engine::random() % 5) {
                                         case 1:
                                             speak("Romantic music.mp3");
                                             break;
                                         case 2:
                                             speak("Melodious music.mp3");
                                             break;
                                         case 3:
                                             speak("Perfect for this beautiful evening.mp3");
                                             break;
                                         default:
                                             break;
                                     }
                                 })));
}
