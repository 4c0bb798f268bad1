/*
 * Builds the level's profile once and hands the same constant object to every caller.
 */
#include "levels/cinema/cinema_outing.h"

const LevelProfile& cinemaOutingProfile() {
    // C++ runs this initialiser on the first call only and keeps the object until the program
    // exits, so a scene may hold on to the reference.
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 4;
        p.closing = ClosingSentence{
            "Excellent. You have helped Zavuzi and Zadovo to buy tickets, popcorns and beverages.",
            "Excellent. You have helped Zavuzi and Zadovo to buy tickets, popcorns and "
            "beverages.mp3"};
        p.wellDonePopupZ = 100000;
        // The cash counter's compliments: half of its calls, then one in five.
        p.praise.voices = {"great job.mp3", "brilliant.mp3", "good job.mp3", "intelligent.mp3",
                           "great work.mp3"};
        p.praise.guardSeconds = 3.0f;
        p.praise.oddChanceOnly = true;
        return p;
    }();
    return profile;
}
