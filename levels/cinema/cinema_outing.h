#pragma once

#include "toolkit/level_profile.h"

// Level 4, the cinema outing: the chain of scenes from the ticket window to the movie hall.
const LevelProfile& cinemaOutingProfile();

// Every scene of the chain hands over to the next through a fade of this length (through black,
// but for the juice scene's iris into the bill scanner).
inline constexpr float ChainFadeSeconds = 1.0f;
