/*
 * Defines the shared variables and the function that restores their starting values. Each value is
 * written both at its definition and in resetShellGlobals, so change the two together; a variable
 * missing from the reset would carry over into the next launch in the same process.
 */
#include "shell/globals.h"

// Replaced at launch by readLanguageId, which falls back to the same 13.
int LanguageID = 13;
bool isIphone5 = false;
bool isIphone6 = false;
int I5_Width = 0;
int I5_Height = 0;
float BtnScaleY = 1.0f;

int music = 1;
int effects = 1;

// 0 means no level chosen yet, and the level screen then opens on its first page.
int replace_scene_value = 0;
bool yes_open = false;
bool IsWellDonePopup = false;
int Current_score = 0;
unsigned int TagVocal = 0;
bool dot = false;
bool FlagViewOpen = false;

// While this is empty the promotion button stays hidden, even with the flag below set.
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

void resetShellGlobals() {
    LanguageID = 13;
    isIphone5 = false;
    isIphone6 = false;
    I5_Width = 0;
    I5_Height = 0;
    BtnScaleY = 1.0f;
    music = 1;
    effects = 1;
    replace_scene_value = 0;
    yes_open = false;
    IsWellDonePopup = false;
    Current_score = 0;
    TagVocal = 0;
    dot = false;
    FlagViewOpen = false;
    MoreAppPath.clear();
    isMoreAppShowFromService = false;
    isshowFullAdAtLevelScreenFromService = false;
    FullAdClosed = false;
    MoreAppImgPath.clear();
    MoreAppImgUrl.clear();
    MoreAppBTNImgPath.clear();
    MoreAppBTNImgUrl.clear();
    MoreAppExtras.clear();
    MoreInterstitialDisplayRate = 3;
    MoreInterstitialRefreshRate = 3;
    MoreBTNRefreshRate = 3;
    ScalePixels = 100.0f;
}
