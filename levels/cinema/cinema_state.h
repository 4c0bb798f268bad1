#pragma once

// The process-wide values only the cinema levels use, under the names the game uses for them;
// each name is a member of the one CinemaState, which the process reset puts back.
struct CinemaState {
    // Level 4's choices, carried from scene to scene: 3D tickets, the flavour and the juice.
    bool isSelected3D = false;
    int SelectedFlavourPopCorn = 1;
    int SelectedJuice = 1;
    // The looping machine or pour sound of the popcorn and drink scenes.
    unsigned int TagSFX = 0;
    // Level 3's best score, as last written to the store.
    int Best_score = 0;
};

extern CinemaState cinemaState;

inline bool& isSelected3D = cinemaState.isSelected3D;
inline int& SelectedFlavourPopCorn = cinemaState.SelectedFlavourPopCorn;
inline int& SelectedJuice = cinemaState.SelectedJuice;
inline unsigned int& TagSFX = cinemaState.TagSFX;
inline int& Best_score = cinemaState.Best_score;
