/*
 * Plays the sweeping that opens the scene. buildSweep scatters the dust, tryPickBroom puts the
 * broom in the player's hand, and each move then runs sweep, which hits the specks under the
 * broom's head and counts the cleared ones. When all but one are cleared, sweepDone brings in the
 * couple and unfolds the main panel, so both must be built by then. A speck's own running actions
 * serve as its pause between two hits.
 */
#include <cstdio>

#include "levels/outdoor/outingview.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "toolkit/setting_panel.h"

namespace {

// Where each speck lies, in the scene layer.
constexpr engine::Vec2 DustPlaces[OutingView::DustCount] = {
    {328.3f, 296.14f},  {413.16f, 315.11f}, {495.03f, 329.09f}, {631.8f, 335.08f},
    {718.66f, 333.08f}, {769.58f, 308.13f}, {830.48f, 275.18f}, {792.54f, 221.27f},
    {692.7f, 255.21f},  {635.8f, 296.14f},  {595.86f, 350.06f}, {537.96f, 363.03f},
    {470.07f, 363.03f}, {432.13f, 298.14f}, {390.2f, 236.24f},  {291.36f, 216.28f},
    {350.27f, 169.35f}, {462.08f, 177.34f}, {619.82f, 123.43f}, {713.67f, 170.35f},
    {743.62f, 203.3f},  {737.63f, 277.18f}, {719.66f, 317.11f}, {679.73f, 362.04f},
    {607.84f, 239.24f}, {539.96f, 280.17f}, {569.91f, 315.11f}, {574.9f, 259.21f},
    {484.05f, 272.18f}, {450.1f, 265.2f},   {460.09f, 208.29f}, {554.93f, 196.31f},
    {657.76f, 244.23f}, {637.79f, 274.18f}, {614.83f, 295.15f}, {699.69f, 278.17f},
    {667.75f, 201.3f},  {678.73f, 317.11f}, {622.82f, 178.34f}, {528.97f, 150.38f},
    {497.03f, 210.29f}, {552.93f, 253.22f}, {578.89f, 158.37f}, {696.7f, 163.36f},
    {402.18f, 185.33f}, {350.27f, 233.25f}, {395.19f, 304.13f}, {397.19f, 357.04f},
    {465.08f, 336.08f}, {510.0f, 235.25f}};

constexpr int BroomZ = 10;
// The broom's head, in the broom's own space, lies half its width across and 20 up.
constexpr float BroomHeadY = 20.0f;
constexpr float SweepHeight = 50.0f;
// A speck that still shows this much may be swept on.
constexpr uint8_t SweepableOpacity = 10;
constexpr uint8_t ClearedBelowOpacity = 50;
constexpr float RightMargin = 150.0f;
constexpr float BottomMargin = 100.0f;

float windowWidth() {
    return engine::Director::getInstance()->getWinSize().width;
}

// A speck is cleared when it has grown faint or has been pushed far enough right or down. In a
// window 1024 wide, that is past x = 874 or below y = 100.
bool isCleared(const engine::Sprite* speck) {
    return speck->getOpacity() < ClearedBelowOpacity ||
           speck->getPositionX() > windowWidth() - RightMargin ||
           speck->getPositionY() < BottomMargin;
}

}  // namespace

void OutingView::buildSweep() {
    for (int i = 0; i < DustCount; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "OV_Dust_%u.png", random32() % 5 + 1);
        engine::Sprite* speck = createSprite(this, file, DustPlaces[i]);
        // Maps the full 32-bit range onto -50 to 50 degrees: a draw of 0 gives -50 and one of
        // 2147483648 gives 0.
        speck->setRotation(
            static_cast<float>(static_cast<double>(random32()) * 100.0 / 4294967296.0) - 50.0f);
        dust[static_cast<size_t>(i)] = speck;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    broom = createSprite(this, "OV_DustCleaner.png", -1300, win.height / 2, BroomZ);
    broom->setAnchorPoint({0.33f, 0.5f});
    broom->setTag(BroomUntouched);
}

void OutingView::tryPickBroom() {
    // sweepDone takes the broom off ReadyOpacity, so it cannot be picked up again after the game.
    if (!broom->getBoundingBox().containsPoint(touchPoint) || broom->getOpacity() != ReadyOpacity) {
        return;
    }
    hand->stopAllActions();
    hand->setPosition(ParkedPosition);
    TapButtonSound();
    broom->setTag(BroomHeld);
}

void OutingView::sweep() {
    settingPanel->HideSettingPanel();
    broom->setPosition(touchPoint);
    const float width = broom->getContentSize().width;
    // Going through world space takes in the broom's anchor and its swing, so the strip follows
    // the head even while the broom is tilted.
    const engine::Vec2 head =
        convertToNodeSpace(broom->convertToWorldSpace({width / 2, BroomHeadY}));
    // The strip is centred on the head. With the head at (500, 200) and a broom 120 wide it covers
    // 440 to 560 across and 175 to 225 up.
    const engine::Rect swept{head.x - width / 2, head.y - SweepHeight / 2, width, SweepHeight};
    int cleared = 0;
    for (engine::Sprite* speck : dust) {
        // A speck still moving from its last hit is passed over; otherwise a broom resting on it
        // would hit it on every move.
        if (speck->getOpacity() > SweepableOpacity &&
            speck->getBoundingBox().intersectsRect(swept) &&
            speck->getNumberOfRunningActions() == 0) {
            hitDust(speck);
        }
        // The fades and moves just started show from the next frame on.
        if (isCleared(speck)) ++cleared;
    }
    // One speck may stay behind, so the player need not hunt for the last.
    if (cleared >= DustCount - 1) sweepDone();
}

void OutingView::hitDust(engine::Sprite* speck) {
    // Sound, swing and puff come once per swing of 0.9 s, however many specks are hit meanwhile.
    if (broom->getNumberOfRunningActions() == 0) {
        audio::AudioEngine::getInstance()->playEffect("broom stick.mp3");
        // The closing turn to 0 puts the broom exactly upright, so no tilt adds up over many
        // swings.
        broom->runAction(engine::Sequence::create(engine::RotateBy::create(0.2f, 10),
                                                  engine::RotateBy::create(0.5f, -10),
                                                  engine::RotateTo::create(0.2f, 0)));
        auto* puff = engine::ParticleSystemQuad::create("DustParticle.plist");
        puff->setPosition(broom->getContentSize().width / 2, BroomHeadY);
        puff->setDuration(0.5f);
        broom->addChild(puff);
    }
    const auto seconds = [] {
        return 0.2f + 0.1f * static_cast<float>(static_cast<double>(random32()) / 4294967295.0);
    };
    const auto unit = [] {
        return static_cast<float>(static_cast<double>(random32()) / 4294967296.0);
    };
    const int opacity = speck->getOpacity();
    int fadeTo = 0;
    // The reverse of isCleared; change the two together. A cleared speck fades out fully, any
    // other loses 5 to 10: from 255 with a remainder of 3 it goes to 247. The lowest start is 50,
    // so the result never drops under 40 and fits the cast.
    if (opacity >= ClearedBelowOpacity && speck->getPositionX() <= windowWidth() - RightMargin &&
        speck->getPositionY() >= BottomMargin) {
        fadeTo = opacity - static_cast<int>(random32() % 6) - 5;
    }
    const float fadeSeconds = seconds();
    speck->runAction(engine::FadeTo::create(fadeSeconds, static_cast<uint8_t>(fadeTo)));
    const float moveSeconds = seconds();
    // Each hit pushes 20 to 50 right and 5 to 10 down. From x = 510 in a window 1024 wide, 8
    // strong pushes pass the margin, while fading from 255 to under 50 takes at least 21 hits.
    const float across = 20 + 30 * unit();
    const float down = 5 + 5 * unit();
    speck->runAction(engine::MoveBy::create(moveSeconds, {across, -down}));
    const float turnSeconds = seconds();
    speck->runAction(engine::RotateBy::create(turnSeconds, 20 * unit() - 10));
}

void OutingView::sweepDone() {
    Appreciation();
    boy->runAction(engine::MoveBy::create(1.0f, {-1500, 0}));
    girl->runAction(engine::MoveBy::create(1.0f, {1500, 0}));
    // The shadow waits for 0.9 s of the boy's 1 s walk, so it shows up just as he arrives.
    boyShadow->runAction(engine::Sequence::create(engine::DelayTime::create(0.9f),
                                                  engine::FadeTo::create(0.1f, 200)));

    settingPanel->ShowSettingPanel();
    mainPanel->runAction(engine::ScaleTo::create(0.5f, 1.0f));
    for (engine::Sprite* button : mainButtons)
        button->runAction(engine::ScaleTo::create(1.0f, 1.0f));

    for (engine::Sprite* speck : dust) {
        // Hits may still be running, and their fades and moves would work against the fade-out and
        // the parking.
        speck->stopAllActions();
        speck->runAction(engine::Sequence::create(engine::FadeTo::create(0.2f, 0),
                                                  engine::Place::create(ParkedPosition)));
    }
    setParticle({503.02f, 227.26f}, 0.0f, false);

    // Ends the held state, as sweepDone must run only once: a second run would move the couple
    // another 1500.
    broom->setTag(BroomReleased);
    broom->setOpacity(MarkedOpacity);
    broom->runAction(engine::MoveBy::create(1.0f, {1500, 0}));
}
