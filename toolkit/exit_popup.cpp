#include "toolkit/exit_popup.h"

#include <array>
#include <string_view>

#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "platform/audio/audio_engine.h"
#include "platform/store/user_default.h"
#include "shell/globals.h"
#include "shell/level_screen.h"
#include "shell/level_table.h"
#include "shell/screen_factory.h"
#include "toolkit/helpers.h"

namespace {

struct ClosingSentence {
    std::string_view text;
    std::string_view voice;
};

// Levels 1 to 16; the review page (17) never shows the popup.
constexpr std::array<ClosingSentence, 16> ClosingSentences = {{
    {"Great!! Zavuzi told her crush to her best friends and they adviced to get in touch with "
     "Zadovo.",
     "Great!! Zavuzi told her crush to her best friends and they adviced to get in touch with "
     "Zadovo.mp3"},
    {"Nice!! Zavuzi and Zadovo are meeting on next sunday for the movie.",
     "Nice!! Zavuzi and Zadovo are meeting on next sunday for the movie.mp3"},
    {"Well done. Cinema is here", "Well done. Cinema is here.mp3"},
    {"Excellent. You have helped Zavuzi and Zadovo to buy tickets, popcorns and beverages.",
     "Excellent. You have helped Zavuzi and Zadovo to buy tickets, popcorns and beverages.mp3"},
    {"Oh No!! Zavuzi proposed Zadovo but Zadovo refused the proposal.",
     "Oh No!! Zavuzi proposed Zadovo but Zadovo refused the proposal.mp3"},
    {"Wow!! Zadovo finds a way to convience Zavuzi for the dinner",
     "Wow!! Zadovo finds a way to convience Zavuzi for the dinner.mp3"},
    {"This is an amazing bouquet. Well done.", "This is an amazing bouquet. Well done.mp3"},
    {"Wow! You have made a beautiful sorry card.", "Wow! You have made a beautiful sorry card.mp3"},
    {"Wow! This place is looking so romantic. Well Done.",
     "Wow! This place is looking so romantic. Well Done.mp3"},
    {"Wonderful!! They are having such a great time. It is so romantic.",
     "Wonderful!! They are having such a great time. It is so romantic.mp3"},
    {"Oh wonderful!! You have selected a beautiful dress for Zavuzi.",
     "Oh wonderful!! You have selected a beautiful dress for Zavuzi.mp3"},
    {"Wow! It's a cool gift box. Well done.", "Wow! It's a cool gift box. Well done.mp3"},
    {"Nice!! You have helped Zadovo to purchase a beautiful ring for the Zavuzi.",
     "Nice!! You have helped Zadovo to purchase a beautiful ring for the Zavuzi.mp3"},
    {"Superb!! This couple is enjoying the beautiful night and having some romantic time.",
     "Superb!! This couple is enjoying the beautiful night and having some romantic time.mp3"},
    {"Wow!! You have made a beautiful tent for the couple.",
     "Wow!! You have made a beautiful tent for the couple.mp3"},
    {"Wonderful!! Zadovo and Zavuzi are having such a great time with eachother. What a "
     "beautiful couple!!",
     "Wonderful!! Zadovo and Zavuzi are having such a great time with eachother. What a.mp3"},
}};

engine::Label* makeScoreLabel(const std::string& text, const engine::Vec2& position) {
    engine::Label* label =
        engine::Label::createWithTTF(text, "bubble_sharp.ttf", 40, engine::Size{400, 200},
                                     engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->setOverflow(engine::Label::Overflow::Shrink);
    label->setTextColor(engine::Color4B{0, 0, 255, 255});
    label->setPosition(position);
    return label;
}

}  // namespace

ExitPopup* ExitPopup::create() {
    return makeNode<ExitPopup>();
}

bool ExitPopup::init() {
    if (!engine::Layer::init()) return false;
    GoogleAnalytics::sendScreen("quillmoor : ExitPopup");
    IsWellDonePopup = true;
    const int bestScore = store::UserDefault::getInstance()->getIntegerForKey("Bestscore");

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 fit = FitScale();
    const float avg = avgFit();
    popupLayer_ = engine::Layer::create();
    addChild(popupLayer_, 1000);
    engine::Sprite* background = engine::Sprite::create("EP_Transparent_Bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    background->setScale(fit.x, fit.y);
    popupLayer_->addChild(background);
    engine::Sprite* banner = engine::Sprite::create("EP_WellDone_Back.png");
    banner->setPosition(384 * fit.x, 740 * fit.y - 200);
    banner->setScale(fit.x, fit.y);
    popupLayer_->addChild(banner);
    levelsButton = engine::Sprite::create("Setting_Level.png");
    levelsButton->setScale(avg);
    levelsButton->setPosition(280 * fit.x, 230 * fit.y + 125);
    popupLayer_->addChild(levelsButton);
    replayButton = engine::Sprite::create("EP_Replay.png");
    replayButton->setScale(avg);
    replayButton->setPosition(500 * fit.x, 230 * fit.y + 125);
    popupLayer_->addChild(replayButton);
    nextButton = engine::Sprite::create();
    nextButton->setPosition(ParkedPosition);
    popupLayer_->addChild(nextButton);

    storyLabel = makeScoreLabel("", engine::Vec2{385, 645});
    storyLabel->setVisible(false);
    addChild(storyLabel, 1000);
    bestScoreLabel =
        makeScoreLabel("BestScore : " + std::to_string(bestScore), engine::Vec2{385, 645});
    bestScoreLabel->setVisible(false);
    addChild(bestScoreLabel, 1000);
    currentScoreLabel =
        makeScoreLabel("Current Score : " + std::to_string(Current_score), engine::Vec2{385, 545});
    currentScoreLabel->setVisible(false);
    addChild(currentScoreLabel, 1000);
    story_sound();

    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [](engine::EventKeyboard::KeyCode, engine::Event*) {};
    keyListener_->setEnabled(false);
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);
    scheduleOnce([this](float) { keyListener_->setEnabled(true); }, 2.0f, "exit_popup_keys");

    auto* touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener, this);
    return true;
}

void ExitPopup::story_sound() {
    auto* audio = audio::AudioEngine::getInstance();
    audio->stopAllEffects();
    if (replace_scene_value >= 1 &&
        replace_scene_value <= static_cast<int>(ClosingSentences.size())) {
        const ClosingSentence& sentence =
            ClosingSentences[static_cast<std::size_t>(replace_scene_value - 1)];
        audio->playEffect(std::string(sentence.voice));
        storyLabel->setString(std::string(sentence.text));
    }
    storyLabel->setVisible(true);
}

void ExitPopup::replayLevel() {
    openLevel(replace_scene_value, LevelColumn::Replay);
}

bool ExitPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = popupLayer_->convertToNodeSpace(touch->getLocation());
    if (replayButton->getBoundingBox().containsPoint(point) &&
        replayButton->getNumberOfRunningActions() == 0) {
        pulseThen(
            replayButton, [this] { replayStep(); }, true);
    } else if (levelsButton->getBoundingBox().containsPoint(point) &&
               levelsButton->getNumberOfRunningActions() == 0) {
        pulseThen(
            levelsButton, [this] { levelsStep(); }, false);
    }
    return true;
}

void ExitPopup::pulseThen(engine::Sprite* button, std::function<void()> step, bool waitAfter) {
    auto* audio = audio::AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->playEffect("Other button.mp3");
    const float sx = button->getScaleX();
    const float sy = button->getScaleY();
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::ScaleTo::create(0.2f, sx + 0.1f, sy + 0.1f), engine::ScaleTo::create(0.2f, sx, sy),
        engine::CallFunc::create(std::move(step))};
    if (waitAfter) steps.push_back(engine::DelayTime::create(0.5f));
    button->runAction(engine::Sequence::create(steps));
}

void ExitPopup::replayStep() {
    if (!IsWellDonePopup) return;
    replayLevel();
    IsWellDonePopup = false;
}

void ExitPopup::levelsStep() {
    if (!IsWellDonePopup) {
        removeFromParent();
        return;
    }
    demoClass::ShowFullScreenAd();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(0.1f, LevelScreen::createScene()));
    IsWellDonePopup = false;
}
