#include "shell/launch_keys.h"

#include <string>

#include "platform/store/user_default.h"

namespace {

constexpr int DefaultLanguageId = 13;
constexpr int FirstSkeletonKey = 1000;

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
    const int last = store->getIntegerForKey("SpineResetData");
    // A wider counter than the stored int, so a bound at the int's maximum still ends.
    for (long long i = FirstSkeletonKey; i <= last; ++i) {
        const std::string name = store->getStringForKey(std::to_string(i));
        store->setBoolForKey("SpineDataFlag_" + name, false);
        store->flush();
    }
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
