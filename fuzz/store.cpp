// The settings store's file: decoding, the encode-decode round trip, and the store loading it
// from its folder, reading every key as every type, writing and loading again.
#include <unistd.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/store_file.h"
#include "platform/store/store_value.h"
#include "platform/store/user_default.h"

namespace {

// Floats compare by their bits, so that NaN round-trips count.
bool sameValue(const store::UserDefault::Value& a, const store::UserDefault::Value& b) {
    // Comes first because std::get<float>(b) throws when b holds another type; an integer 1 and a
    // float 1.0 therefore differ.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        // 0.0 and -0.0 count as different here, though == calls them equal, while two NaNs match
        // whatever their bits.
        return std::memcmp(f, &g, sizeof g) == 0 || (std::isnan(*f) && std::isnan(g));
    }
    return a == b;
}

bool sameMap(const store::ValueMap& a, const store::ValueMap& b) {
    // Equal sizes keep j from running past the end of b, as the loop only tests i. The walk relies
    // on both maps iterating in the same order.
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || !sameValue(i->second, j->second)) return false;
    }
    return true;
}

const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        std::filesystem::path made = std::filesystem::temp_directory_path() /
                                     ("quill-fuzz-store-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        // Part of the first folder() call, so folder() has to run before the store's instance is
        // asked for.
        store::UserDefault::setFolder(made.string());
        return made;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<store::ValueMap> decoded = store::decodeStore(bytes);
    if (decoded) {
        // Only input that decodes is held to the round trip, and the maps are compared, not the
        // bytes: another spelling of the same values is fine.
        const std::optional<store::ValueMap> again =
            store::decodeStore(store::encodeStore(*decoded));
        if (!again || !sameMap(*decoded, *again)) __builtin_trap();
    }

    // As the store finds it at start-up: read as every type, changed, flushed and loaded again.
    const std::filesystem::path file = folder() / store::UserDefault::kFileName;
    std::error_code ignored;
    // Clears what the previous input left behind, including the file its flush() wrote.
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ignored)) {
        std::filesystem::remove(entry.path(), ignored);
    }
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
    // An instance kept from the previous input would still hold that input's values.
    store::UserDefault::destroyInstance();
    auto* db = store::UserDefault::getInstance();
    // A file that does not decode is expected to load as an empty store.
    store::ValueMap expected = decoded.value_or(store::ValueMap{});
    for (const std::string& key : db->keys()) {
        db->getBoolForKey(key);
        db->getIntegerForKey(key);
        db->getFloatForKey(key);
        db->getStringForKey(key);
    }
    // Mirrors the call below: a "fuzz" key already in the input is replaced, so the count grows
    // only when the key is new.
    expected.insert_or_assign("fuzz", bytes.substr(0, 64));
    db->setStringForKey("fuzz", bytes.substr(0, 64));
    if (!db->flush()) __builtin_trap();
    store::UserDefault::destroyInstance();
    if (db->keys().size() != expected.size()) __builtin_trap();
    for (const auto& [key, value] : expected) {
        if (db->getStringForKey(key, "absent") != store::valueAsString(value)) __builtin_trap();
    }
    return 0;
}
