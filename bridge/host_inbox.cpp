/*
 * Carries host events into the game's globals, the director and the stored settings. A call
 * captures its values in a lambda and hands it to post; the lambda runs later on the engine's
 * thread, and globals are written nowhere else here. An effect is therefore not yet visible when
 * the call returns. leadingInteger stands apart as a plain function with no shared state.
 */
#include "bridge/host_inbox.h"

#include "platform/engine/application.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/log.h"
#include "platform/host/engine_queue.h"
#include "platform/store/user_default.h"
#include "state/globals.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <utility>

namespace host_inbox {
namespace {

void post(host::EngineQueue::Work work) {
    host::EngineQueue::instance().post(std::move(work));
}

// Refills `list` from `entries`, logging each entry as "<label> : <entry>" (host text is only
// ever an argument of the format).
void refill(std::vector<std::string>& list, const std::optional<StringList>& entries,
            const char* label) {
    // Cleared before the null test, so a null array leaves an empty list and not the old entries.
    list.clear();
    if (!entries) {
        return;
    }
    for (const auto& entry : *entries) {
        list.push_back(entry.value_or(""));
        engine::log("%s : %s", label, list.back().c_str());
    }
}

void storeFlag(const char* key, bool value) {
    auto* settings = store::UserDefault::getInstance();
    settings->setBoolForKey(key, value);
    settings->flush();
}

}  // namespace

std::optional<int> leadingInteger(const std::string& text) {
    size_t i = 0;
    // The cast matters: isspace and isdigit are undefined for a negative char, which bytes above
    // 127 give where char is signed.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
        return std::nullopt;
    }
    long long magnitude = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Capping at INT_MAX + 1 on each digit keeps the next product near 21 billion, so no run
        // of digits can overflow long long. The extra 1 lets "-2147483648" through exactly;
        // without the sign, the final clamp brings 2147483648 down to 2147483647.
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(
        std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

void morePath(std::optional<std::string> path) {
    post([path = path.value_or("")] {
        MoreAppPath = path;
        engine::log("MoreAppBTNImgPath : %s", path.c_str());
        engine::log("img Path 1");
    });
}

void moreAppShowFromService(bool on) {
    post([on] { isMoreAppShowFromService = on; });
}

void showFullAdAtLevelScreenFromService(bool on) {
    post([on] { isshowFullAdAtLevelScreenFromService = on; });
}

void fullAdClosed(bool closed) {
    post([closed] { FullAdClosed = closed; });
}

void pauseView() {
    post([] { engine::Director::getInstance()->pause(); });
}

void resumeView() {
    post([] { engine::Director::getInstance()->resume(); });
}

void moreAppImgPath(std::optional<StringList> paths, std::optional<StringList> urls) {
    post([paths = std::move(paths), urls = std::move(urls)] {
        refill(MoreAppImgPath, paths, "MoreAppImgPath");
        MoreAppImgUrl.clear();
        for (const auto& url : urls.value_or(StringList{})) {
            MoreAppImgUrl.push_back(url.value_or(""));
        }
    });
}

void moreAppBtnImgPath(std::optional<StringList> paths, std::optional<StringList> urls) {
    post([paths = std::move(paths), urls = std::move(urls)] {
        refill(MoreAppBTNImgPath, paths, "MoreAppBTNImgPath");
        refill(MoreAppBTNImgUrl, urls, "MoreAppBTNImgUrl");
    });
}

void moreAppExtras(std::optional<std::vector<int>> extras) {
    // Null becomes an empty vector, which empties MoreAppExtras yet leaves the three rates alone.
    post([extras = extras.value_or(std::vector<int>{})] {
        MoreAppExtras = extras;
        for (int extra : extras) {
            engine::log("MoreAppExtras : %d", extra);
        }
        // Slots are read by position, and a short array sets just the rates it reaches: {30, 60}
        // sets the display rate to 30 and the refresh rate to 60, while MoreBTNRefreshRate keeps
        // its value.
        if (!extras.empty()) {
            MoreInterstitialDisplayRate = extras[0];
        }
        if (extras.size() >= 2) {
            MoreInterstitialRefreshRate = extras[1];
        }
        if (extras.size() >= 3) {
            MoreBTNRefreshRate = extras[2];
        }
    });
}

void scaleMyView(std::optional<std::string> text) {
    if (!text) {
        return;
    }
    // A text with no leading number reads as 0, as the C conversion would give.
    const int pixels = leadingInteger(*text).value_or(0);
    // The 1 is added after the conversion to float, so an input clamped to INT_MAX cannot overflow
    // int. "480px" gives 481 and "abc" gives 1.
    post([pixels] { ScalePixels = static_cast<float>(pixels) + 1.0f; });
}

void mountFilePath(std::optional<std::string> folder) {
    if (!folder || folder->empty()) {
        return;
    }
    // The folder "obb" gives "obb/QEV", the one search path passed in; the flag is stored after
    // the path is set.
    post([mounted = *folder + "/QEV"] {
        engine::FileUtils::getInstance()->setSearchPaths({mounted});
        storeFlag("isObbLoaded", true);
    });
}

void adColonyAdAvailable() {
    post([] {
        engine::MessageBox("AdColony ad Available", "AdColony ad Available");
        storeFlag("isAdColonyAdAvailable", true);
    });
}

void adColonyVideoShown() {
    post([] {
        engine::MessageBox("AdColony Video Compelte", "AdColony Video Compelte");
        storeFlag("isAdColonyAdAvailable", false);
    });
}

void saveShareCallback() {}

}  // namespace host_inbox
