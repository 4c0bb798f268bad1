#pragma once

// The bouquet's process-wide values, kept for the whole run like the shared ones (the one process
// reset puts them back).
struct FlowerBouquetState {
    // The germ view's done was tapped; the level end needs it and clears it. A later visit of the
    // level finds it as it was left.
    int IsFloweViewDone = 0;
    // The paint view is open (and for 0.5 s after its done): the hub ignores every tap.
    int isflowerPopup = 0;
    // The painting sound may play; the paint view's done silences it for the rest of the visit.
    int Flower = 0;
};

extern FlowerBouquetState flowerBouquetState;

inline int& IsFloweViewDone = flowerBouquetState.IsFloweViewDone;
inline int& isflowerPopup = flowerBouquetState.isflowerPopup;
inline int& Flower = flowerBouquetState.Flower;
