/*
 * Plays level 1 from its card to the closing popup, then once more after a replay. Control passes
 * from the story to the greeting, then to the snack game, where six snacks are placed on two panel
 * pages and served to the girls, and from there to the rest of the dialogue. ViewStep ties these
 * stages together: it rests at WaitStep during the snack game and moves to 1 when the last food is
 * served. The second round uses the script helpers and checks that nothing from the first is
 * carried over.
 */
#include "level_fixture.h"
#include "levels/conversation/bffpartynight.h"
#include "levels/conversation/scripts.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"

namespace leveltest {
namespace {

using levelscript::placeSnack;
using levelscript::serveFood;

// Adjacent literals are joined by the language into one file name, so the space at the end of each
// piece matters.
constexpr const char* ClosingVoice =
    "Great!! Zavuzi told her crush to her best friends and they adviced to get in touch with "
    "Zadovo.mp3";

class PajamaPartyPlaythrough : public LevelTest {
  protected:
    std::string bubbleText(Bffpartynight* level, int speaker) const {
        return levelscript::dialogueOf(level)
            .bubbles[static_cast<size_t>(speaker - 1)]
            .label->getString();
    }
};

TEST_F(PajamaPartyPlaythrough, FromTheCardThroughTheSnackGameToTheWellDonePopupAndBack) {
    ASSERT_TRUE(levelscript::openFromCard(*driver_, 1, "Bffpartynight"));
    auto* level = driver_->layerAs<Bffpartynight>();
    EXPECT_EQ(replace_scene_value, 1);
    EXPECT_TRUE(yes_open);
    EXPECT_EQ(played("1 Girls Pajama Party_intro_1.mp3"), 1);

    levelscript::skipStory(*driver_, level);
    const auto lines = pajamaPartyLines();
    EXPECT_EQ(played(lines[0].voice), 1);
    // Skipping during the first narration must keep the second from being heard.
    EXPECT_EQ(played("1 Girls Pajama Party_intro_2.mp3"), 0);
    EXPECT_EQ(level->ViewStep, WaitStep);
    EXPECT_TRUE(levelscript::dialogueOf(level).bubbles[0].bubble->isVisible());

    // This tap opens the snack panel instead of starting a line, so ViewStep stays where it was.
    levelscript::tapNext(*driver_, level, 0.0f);
    EXPECT_EQ(level->ViewStep, WaitStep);
    EXPECT_FALSE(level->nextButton->isVisible());
    EXPECT_FALSE(levelscript::dialogueOf(level).bubbles[0].bubble->isVisible());
    EXPECT_TRUE(level->panel->isVisible());
    EXPECT_TRUE(level->input.touchListener()->isEnabled());
    // A tap where the next button stood plays no line while the snacks wait.
    tapIn(level, {705.47f, 315.0f});
    EXPECT_EQ(played(lines[1].voice), 0);
    EXPECT_EQ(level->ViewStep, WaitStep);
    // The first page shows snacks 1 to 3, and the others stay hidden until the page is turned.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(level->thumbs[static_cast<size_t>(k - 1)]->isVisible(), k <= 3) << k;
    }

    for (int k = 1; k <= 3; ++k) {
        placeSnack(*driver_, level, k);
        EXPECT_EQ(level->placedCount, k);
    }
    EXPECT_TRUE(level->food(Snack::Fries).parts[1]->isVisible());
    EXPECT_TRUE(level->food(Snack::Water).parts[1]->isVisible());
    EXPECT_EQ(level->thumbs[0]->getPosition(), level->thumbSpot[0]) << "the drink stays put";

    levelscript::turnToSecondPage(*driver_, level);
    EXPECT_TRUE(level->thumbs[0]->isVisible()) << "a placed drink shows on either page";
    EXPECT_TRUE(level->thumbs[3]->isVisible());
    // Snacks 4 to 6 belong to the second page and can be placed just after the turn. The sixth
    // placement sends the panel and its arrow away.
    for (int k = 4; k <= 6; ++k) {
        placeSnack(*driver_, level, k);
    }
    EXPECT_EQ(played("sausages put in stick.mp3"), 6);
    EXPECT_EQ(level->panel->getPosition(), ParkedPosition);
    EXPECT_EQ(level->nextPageArrow->getPosition(), ParkedPosition);

    // One drag in the serving stage: the node to pick up, the girl it goes to, counted from 1, and
    // the sound and body animation she must answer with.
    struct Serve {
        engine::Node* food;
        int target;
        const char* sound;
        const char* animation;
    };
    const char* eating = "1.Bff_Party_Girl_1_Eating.mp3";
    const char* drink = "1.Bff_Party_Girl_1_Drink.mp3";
    std::vector<Serve> serves{{level->food(Snack::Popcorn).parts[1], 3, eating, "Eating"},
                              {level->food(Snack::Fries).parts[1], 1, eating, "Eating"},
                              {level->food(Snack::Water).parts[1], 2, drink, "Drink"},
                              {level->thumbs[0], 3, drink, "Drink"}};
    // Each sandwich piece and each pizza slice is served by a drag of its own, so the parts are
    // added one at a time.
    for (engine::Sprite* piece : level->food(Snack::Sandwiches).parts)
        serves.push_back({piece, 1, eating, "Eating"});
    for (engine::Sprite* slice : level->food(Snack::Pizza).parts)
        serves.push_back({slice, 2, eating, "Eating"});
    int servedSoFar = 0;
    for (const Serve& serve : serves) {
        // Several foods share a sound, so each serve is measured against the count just before it.
        const int sounds = played(serve.sound);
        // The drop point lies I5_Width below the target node's position. Both ends are converted
        // from the level's coordinates to the screen's, where the drag takes place.
        driver_->drag(
            level->convertToWorldSpace(serve.food->getPosition()),
            level->convertToWorldSpace(
                {level->feedTarget[static_cast<size_t>(serve.target - 1)]->getPosition().x,
                 level->feedTarget[static_cast<size_t>(serve.target - 1)]->getPosition().y -
                     static_cast<float>(I5_Width)}),
            4);
        ++servedSoFar;
        EXPECT_EQ(played(serve.sound), sounds + 1) << servedSoFar;
        skeleton::TrackEntry* body =
            level->girls[static_cast<size_t>(serve.target - 1)]->getCurrent(0);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getAnimationName(), serve.animation) << servedSoFar;
        EXPECT_FALSE(level->input.touchListener()->isEnabled()) << servedSoFar;
        // Touch is off while a girl eats or drinks, so the next drag has to wait. Water takes
        // about 2 s and the other foods about 1 s.
        driver_->advance(serve.food == level->food(Snack::Water).parts[1] ? 2.05f : 1.05f);
        // The drink is left out because it is dragged as a panel thumb. That it is gone is checked
        // after the loop.
        if (serve.food != level->thumbs[0]) {
            EXPECT_FALSE(serve.food->isVisible()) << servedSoFar;
        }
    }
    EXPECT_EQ(level->food(Snack::Sandwiches).bites, 3);
    EXPECT_EQ(level->food(Snack::Pizza).bites, 4);
    EXPECT_TRUE(level->snackGameDone);
    // The last serve moves the step from WaitStep to 1, but its line starts after a pause.
    EXPECT_EQ(level->ViewStep, 1);
    EXPECT_FALSE(level->pizzaBase->isVisible());
    EXPECT_FALSE(level->sandwichPlate->isVisible());

    EXPECT_FALSE(level->thumbs[0]->isVisible());
    EXPECT_FALSE(level->input.touchListener()->isEnabled()) << "touch stays off until line 1";
    // The last food is a pizza slice, so 1.05 s have already passed in the loop. This makes 2.9 s,
    // still silent, and the next 0.1 s reaches the 3 s.
    driver_->advance(1.85f);
    EXPECT_EQ(played(lines[1].voice), 0) << "line 1 comes 3 s after the last serve";
    driver_->advance(0.1f);
    EXPECT_EQ(played(lines[1].voice), 1);
    EXPECT_TRUE(level->input.touchListener()->isEnabled());
    EXPECT_TRUE(levelscript::dialogueOf(level).bubbles[1].bubble->isVisible());

    // These are the steps seen before each tap, for lines[2] onwards. The jump from 4 to 7 is
    // expected, as no line has step 5 or 6.
    const std::vector<int> expectedSteps{2, 3, 4, 7, 8, 9, 10, 11, 12, 13};
    std::vector<int> steps;
    for (size_t i = 2; i < lines.size(); ++i) {
        steps.push_back(level->ViewStep);
        // Half a second matches the time after a tap in which the next button ignores further
        // taps.
        levelscript::tapNext(*driver_, level, 0.5f);
        EXPECT_EQ(played(lines[i].voice), 1) << lines[i].step;
    }
    EXPECT_EQ(steps, expectedSteps);
    // A "?" in a sentence is written "_" in its voice file's name.
    EXPECT_EQ(played("Zavuzi, I smell something is cooking in your mind. What is it__.mp3"), 1);
    EXPECT_EQ(played("What's his name_ Tell me more.mp3"), 1);
    EXPECT_EQ(level->ViewStep, 13);
    EXPECT_EQ(level->nextButton->getPosition(), ParkedPosition);
    EXPECT_EQ(played("PARTICLE.mp3"), 0);
    // The last line needs no tap: the particles are heard about 4.1 s after it starts, and the
    // popup follows within the next 2 s.
    driver_->advance(4.2f);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    EXPECT_EQ(level->getChildByTag(ExitPopupTag), nullptr);
    driver_->advance(2.0f);
    expectWellDone(level, ClosingVoice);

    auto* again = replay<Bffpartynight>(level);
    // Empties the sound log so that sounds from the first round cannot satisfy the checks of the
    // second.
    driver_->clearSounds();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ViewStep, 0);
    EXPECT_EQ(again->placedCount, 0);
    EXPECT_TRUE(yes_open);
    EXPECT_FALSE(IsWellDonePopup);
    levelscript::skipStory(*driver_, again);
    levelscript::tapNext(*driver_, again, 0.0f);
    levelscript::placeAllSnacks(*driver_, again);
    levelscript::serveAllSnacks(*driver_, again);
    driver_->advance(3.1f);
    levelscript::finishDialogue(*driver_, again, 0.5f);
    expectWellDone(again, ClosingVoice);
    backToLevels(again);
}

}  // namespace
}  // namespace leveltest
