/*
 * Plays the whole cinema outing in one go and checks what each scene receives from those before
 * it. playCinemaOuting() does the playing and calls back as each level arrives, before it touches
 * that level, so the checks see the state the scene was set up with. The choices travel between
 * scenes in globals, which is why a second test makes sure that a process reset puts them back to
 * their starting values.
 */
#include "cinema_fixture.h"
#include "levels/cinema/bill_screen.h"
#include "levels/cinema/cash_counter.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/movie_view.h"
#include "levels/cinema/pop_corn_view.h"
#include "levels/cinema/ticket_view.h"
#include "shell/process_reset.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"

namespace cinematest {
namespace {

using cinemascript::OutingScript;

// True if any sprite at or below `root` shows `file`. The walk does not stop at a match; it
// collects into `found`.
bool showsPicture(engine::Node* root, const std::string& file) {
    bool found = false;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
            found |= sprite->getFileName() == file;
        for (engine::Node* child : node->getChildren()) walk(child);
    };
    walk(root);
    return found;
}

TEST_F(CinemaTest, TheWholeOutingCarriesItsThreeChoicesFromTheTicketsToTheMovieHall) {
    OutingScript script;
    // The second number is the format: 2 must show up as wishFormat here and as isSelected3D from
    // the popcorn on.
    script.wishes = {3, 2, 2};
    script.tub = 2;
    script.flavour = 4;
    script.juice = 6;
    script.glass = 2;
    std::vector<std::string> chain;
    int counterVisits = 0;
    MovieView* hall = cinemascript::playCinemaOuting(driver(), script, [&](LevelView* level) {
        chain.push_back(driver().layerClass());
        if (auto* tickets = dynamic_cast<TicketView*>(level)) {
            EXPECT_EQ(replace_scene_value, 4);
            EXPECT_EQ(tickets->wishFormat, 2);
        }
        if (auto* counter = dynamic_cast<CashCounter*>(level)) {
            // Counted before the checks, so the first visit is number 1 and expects the first
            // payment; any later visit expects the second.
            ++counterVisits;
            // The visit after the tickets leads to the popcorn, the one after the bill to the hall.
            EXPECT_EQ(counter->afterTickets, counterVisits == 1);
            EXPECT_EQ(counter->coinValues,
                      counterVisits == 1 ? script.firstCoins : script.secondCoins);
            EXPECT_EQ(counter->noteValues,
                      counterVisits == 1 ? script.firstNotes : script.secondNotes);
        }
        if (dynamic_cast<PopCornView*>(level) != nullptr) {
            EXPECT_TRUE(isSelected3D);
        }
        if (dynamic_cast<billScreen*>(level) != nullptr) {
            EXPECT_EQ(SelectedFlavourPopCorn, 4);
            EXPECT_EQ(SelectedJuice, 6);
            EXPECT_TRUE(showsPicture(level, "PCF_MachineParts_4.png"));
            EXPECT_TRUE(showsPicture(level, "PCJ_JUceInGlass_6.png"));
        }
        if (auto* movie = dynamic_cast<MovieView*>(level)) {
            // 3D tickets: the boy's glasses come first.
            EXPECT_GT(movie->trayItems[0]->getPositionX(), 0.0f);
            // An item whose turn has not come waits at a negative x, which is also what
            // serveMovie() goes by.
            EXPECT_LT(movie->trayItems[2]->getPositionX(), 0.0f);
            EXPECT_TRUE(showsPicture(level, "PCF_MachineParts_4.png"));
            EXPECT_TRUE(showsPicture(level, "PCJ_JUceInGlass_6.png"));
        }
    });
    ASSERT_NE(hall, nullptr) << driver().layerClass();
    EXPECT_EQ(chain, (std::vector<std::string>{"TicketView", "CashCounter", "PopCornView",
                                               "PopCornFlavourView", "PopCornJuiceView",
                                               "billScreen", "CashCounter", "MovieView"}));
    // Either sign of the ending will do: the boy still in his eating animation, or the burst
    // already heard.
    EXPECT_EQ(
        hall->boy->getCurrent(1)->getAnimationName() == "Popcorn5" || played("PARTICLE.mp3") > 0,
        true);
    EXPECT_EQ(hall->getChildByTag(ExitPopupTag)->getLocalZOrder(), 100000);
    EXPECT_EQ(played("Excellent. You have helped Zavuzi and Zadovo to buy tickets, popcorns and "
                     "beverages.mp3"),
              1);

    // Replay starts the chain again at the ticket window, story and all.
    tapNode(dynamic_cast<ExitPopup*>(hall->getChildByTag(ExitPopupTag))->replayButton);
    // Waiting for a TicketView is enough to tell the new one from the old, since the scene on show
    // is still the hall.
    auto* again = cinemascript::waitFor<TicketView>(driver(), 3.0f);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(yes_open);
    EXPECT_EQ(again->ticketStage, 1);
}

TEST_F(CinemaTest, TheCarriedChoicesGoBackToTheirStartWithTheProcess) {
    // Each value is set away from its start, or the reset would prove nothing. The flavour and the
    // juice start at 1, not 0.
    isSelected3D = true;
    SelectedFlavourPopCorn = 7;
    SelectedJuice = 5;
    TagSFX = 12;
    Best_score = 60;
    resetProcess(0);
    EXPECT_FALSE(isSelected3D);
    EXPECT_EQ(SelectedFlavourPopCorn, 1);
    EXPECT_EQ(SelectedJuice, 1);
    EXPECT_EQ(TagSFX, 0u);
    EXPECT_EQ(Best_score, 0);
}

}  // namespace
}  // namespace cinematest
