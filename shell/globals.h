#pragma once

#include <string>
#include <vector>

// Process-wide state shared by the screens and the levels. Plain globals for the whole run;
// nothing here persists.

// Launch and layout values.
extern int LanguageID;
extern bool isIphone5;
extern bool isIphone6;  // never set on any window; kept because level 15 reads it
extern int I5_Width;
extern int I5_Height;
extern float BtnScaleY;

// Sound switches of the title screen.
extern int music;
extern int effects;

// Navigation and level state.
extern int replace_scene_value;  // level being played, 1 to 17
extern bool yes_open;            // a story popup is showing
extern bool IsWellDonePopup;     // the well-done popup is up and its buttons may act
extern int Current_score;        // the runner's score of level 3
extern unsigned int TagVocal;    // sound id of the last voice of the voice channel
extern bool dot;                 // level 14's star puzzle is open
extern bool FlagViewOpen;        // level 15's flag painter is open

// Values the host pushes in (always written on the engine thread).
extern std::string MoreAppPath;
extern bool isMoreAppShowFromService;
extern bool isshowFullAdAtLevelScreenFromService;
extern bool FullAdClosed;
extern std::vector<std::string> MoreAppImgPath;
extern std::vector<std::string> MoreAppImgUrl;
extern std::vector<std::string> MoreAppBTNImgPath;
extern std::vector<std::string> MoreAppBTNImgUrl;
extern std::vector<int> MoreAppExtras;
extern int MoreInterstitialDisplayRate;
extern int MoreInterstitialRefreshRate;
extern int MoreBTNRefreshRate;
extern float ScalePixels;

// Puts every global above back to its value before launch, so that one process can launch the
// app more than once (the test driver does so for each test).
void resetShellGlobals();
