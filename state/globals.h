#pragma once

#include "state/process_state.h"

// The shared values under the names the game uses for them: each name is the member of the one
// ProcessState, so putting the process back (processState = {}) resets every one of them.

// Launch and layout values.
inline int& LanguageID = processState.LanguageID;
inline bool& isIphone5 = processState.isIphone5;
inline bool& isIphone6 = processState.isIphone6;
inline int& I5_Width = processState.I5_Width;
inline int& I5_Height = processState.I5_Height;
inline float& BtnScaleY = processState.BtnScaleY;

// Sound switches of the title screen.
inline int& music = processState.music;
inline int& effects = processState.effects;

// Navigation and level state.
inline int& replace_scene_value = processState.replace_scene_value;
inline bool& yes_open = processState.yes_open;
inline bool& IsWellDonePopup = processState.IsWellDonePopup;
inline int& Current_score = processState.Current_score;
inline unsigned int& TagVocal = processState.TagVocal;
inline bool& dot = processState.dot;
inline bool& FlagViewOpen = processState.FlagViewOpen;

// Values the host pushes in.
inline std::string& MoreAppPath = processState.MoreAppPath;
inline bool& isMoreAppShowFromService = processState.isMoreAppShowFromService;
inline bool& isshowFullAdAtLevelScreenFromService =
    processState.isshowFullAdAtLevelScreenFromService;
inline bool& FullAdClosed = processState.FullAdClosed;
inline std::vector<std::string>& MoreAppImgPath = processState.MoreAppImgPath;
inline std::vector<std::string>& MoreAppImgUrl = processState.MoreAppImgUrl;
inline std::vector<std::string>& MoreAppBTNImgPath = processState.MoreAppBTNImgPath;
inline std::vector<std::string>& MoreAppBTNImgUrl = processState.MoreAppBTNImgUrl;
inline std::vector<int>& MoreAppExtras = processState.MoreAppExtras;
inline int& MoreInterstitialDisplayRate = processState.MoreInterstitialDisplayRate;
inline int& MoreInterstitialRefreshRate = processState.MoreInterstitialRefreshRate;
inline int& MoreBTNRefreshRate = processState.MoreBTNRefreshRate;
inline float& ScalePixels = processState.ScalePixels;
