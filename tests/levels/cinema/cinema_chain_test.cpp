#include "cinema_fixture.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/movie_view.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"

namespace cinematest {
namespace {

using cinemascript::OutingScript;

TEST_F(CinemaTest, TheWholeOutingCarriesItsThreeChoicesFromTheTicketsToTheMovieHall) {
    OutingScript script;
    script.wishes = {3, 2, 2};
    script.flavour = 4;
    script.juice = 6;
    script.glass = 2;
    MovieView* hall = cinemascript::playCinemaOuting(driver(), script);
    ASSERT_NE(hall, nullptr) << driver().layerClass();
    EXPECT_TRUE(isSelected3D);
    EXPECT_EQ(SelectedFlavourPopCorn, 4);
    EXPECT_EQ(SelectedJuice, 6);
    EXPECT_TRUE(IsWellDonePopup);
    EXPECT_EQ(hall->getChildByTag(ExitPopupTag)->getLocalZOrder(), 100000);
}

}  // namespace
}  // namespace cinematest
