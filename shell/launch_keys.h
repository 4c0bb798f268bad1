#pragma once

// The stored keys the launch reads and writes: the language id it returns, the skeleton-cache
// flags and the ad-layout keys.
int readLanguageId();
void resetSkeletonCacheKeys();
void writeAdLayoutKeys();
