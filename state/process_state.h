#pragma once

#include <string>
#include <vector>

// Every process-wide value the screens and the levels share, with its value before launch. The
// game reads and writes them through the plain names in state/globals.h; nothing here persists.
struct ProcessState {
    // Launch and layout values.
    int LanguageID = 13;
    bool isIphone5 = false;
    bool isIphone6 = false;  // never set on any window; kept because level 15 reads it
    int I5_Width = 0;
    int I5_Height = 0;
    float BtnScaleY = 1.0f;

    // Sound switches of the title screen.
    int music = 1;
    int effects = 1;

    // Navigation and level state.
    int replace_scene_value = 0;   // level being played, 1 to 17
    bool yes_open = false;         // a story popup is showing
    bool IsWellDonePopup = false;  // the well-done popup is up and its buttons may act
    int Current_score = 0;         // the runner's score of level 3
    unsigned int TagVocal = 0;     // sound id of the last voice of the voice channel
    bool dot = false;              // level 14's star puzzle is open
    bool FlagViewOpen = false;     // level 15's flag painter is open

    // Values the host pushes in (always written on the engine thread).
    std::string MoreAppPath;
    bool isMoreAppShowFromService = false;
    bool isshowFullAdAtLevelScreenFromService = false;
    bool FullAdClosed = false;
    std::vector<std::string> MoreAppImgPath;
    std::vector<std::string> MoreAppImgUrl;
    std::vector<std::string> MoreAppBTNImgPath;
    std::vector<std::string> MoreAppBTNImgUrl;
    std::vector<int> MoreAppExtras;
    int MoreInterstitialDisplayRate = 3;
    int MoreInterstitialRefreshRate = 3;
    int MoreBTNRefreshRate = 3;
    float ScalePixels = 100.0f;
};

extern ProcessState processState;
