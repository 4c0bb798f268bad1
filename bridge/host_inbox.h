#pragma once

#include <optional>
#include <string>
#include <vector>

// What the host pushes into the game, as plain C++ values copied off the host's thread. Each
// function may be called from any thread: it only posts its effect to the engine's thread
// (host::EngineQueue), which applies it at the start of the next frame, also while paused.
//
// Host input is not trusted: a null string (nullopt) reads as empty, a null array as no entries
// and a null element as an empty string; each list is refilled from its own array whatever the
// other's length.
namespace host_inbox {

using StringList = std::vector<std::optional<std::string>>;

void morePath(std::optional<std::string> path);
void moreAppShowFromService(bool on);
void showFullAdAtLevelScreenFromService(bool on);
void fullAdClosed(bool closed);
void pauseView();
void resumeView();
void moreAppImgPath(std::optional<StringList> paths, std::optional<StringList> urls);
void moreAppBtnImgPath(std::optional<StringList> paths, std::optional<StringList> urls);
void moreAppExtras(std::optional<std::vector<int>> extras);
// `ScalePixels` = the text's leading decimal integer (clamped to the int range, 0 when the text
// starts with no number) plus 1; a null text changes nothing.
void scaleMyView(std::optional<std::string> text);
// An empty or null folder changes nothing: no search path and no "isObbLoaded".
void mountFilePath(std::optional<std::string> folder);
void adColonyAdAvailable();
void adColonyVideoShown();
void saveShareCallback();

// The leading decimal integer of `text` (after leading blanks, with an optional sign), clamped
// to the int range; nullopt when the text starts with no digit.
std::optional<int> leadingInteger(const std::string& text);

}  // namespace host_inbox
