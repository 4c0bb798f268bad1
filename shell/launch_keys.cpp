#include "shell/launch_keys.h"

#include <charconv>
#include <set>
#include <string>

#include "platform/store/user_default.h"

namespace {

constexpr int DefaultLanguageId = 13;
constexpr int FirstSkeletonKey = 1000;

// The name part of every key "1000" up to `last`: only stored keys can give one that is not
// empty, so the stored keys are visited instead of every number (the bound may be near the
// int's maximum); any number left without a key gives the empty name part.
std::set<std::string> skeletonNamesUpTo(const store::UserDefault& store, int last) {
    std::set<std::string> names;
    if (last < FirstSkeletonKey) return names;
    long long keyed = 0;
    for (const std::string& key : store.keys()) {
        int number = 0;
        // Only the decimal text of a number names its key: "01000" or "1000 " do not.
        const auto parsed = std::from_chars(key.data(), key.data() + key.size(), number);
        if (parsed.ec != std::errc{} || number < FirstSkeletonKey || number > last ||
            std::to_string(number) != key) {
            continue;
        }
        names.insert(store.getStringForKey(key));
        ++keyed;
    }
    if (keyed < static_cast<long long>(last) - FirstSkeletonKey + 1) names.insert("");
    return names;
}

}  // namespace

int readLanguageId() {
    auto* store = store::UserDefault::getInstance();
    if (store->getBoolForKey("IsLocalAppLanguage")) {
        return store->getIntegerForKey("MyMultiLanguageID");
    }
    return DefaultLanguageId;
}

void resetSkeletonCacheKeys() {
    auto* store = store::UserDefault::getInstance();
    const std::set<std::string> names =
        skeletonNamesUpTo(*store, store->getIntegerForKey("SpineResetData"));
    for (const std::string& name : names) store->setBoolForKey("SpineDataFlag_" + name, false);
    if (!names.empty()) store->flush();
    store->setIntegerForKey("SpineIndex", 1);
    store->flush();
    store->setBoolForKey("IsAppOpenFirsTime_Spine", false);
    store->flush();
    store->setIntegerForKey("SpineResetData", FirstSkeletonKey);
    store->flush();
}

void writeAdLayoutKeys() {
    auto* store = store::UserDefault::getInstance();
    store->setFloatForKey("AdScaleRatio", 1.0f);
    store->flush();
    store->setFloatForKey("Scale_Ratio", 1.0f);
    store->flush();
    store->setBoolForKey("Ad_Gravity_Bottom", false);
    store->flush();
}
