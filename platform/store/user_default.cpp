/*
 * Holds the settings in memory behind one mutex and reads the file lazily on first access. Public
 * methods take the lock, and the private helpers find, ensureLoaded, load and filePath expect it
 * to be held already, because the mutex is not recursive. Sets change only the map; flush writes
 * all of it to disk. Load and flush log while holding the lock, so a log sink must not call back
 * into the store.
 */
#include "platform/store/user_default.h"

#include "platform/store/store_file.h"
#include "platform/store/store_log.h"
#include "platform/store/store_value.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace store {
namespace {

// Never overwrites an earlier damaged file: each one is kept for inspection. A name that cannot
// be checked is taken as free; the rename then fails and is logged instead of throwing here.
std::string asideName(const std::string& path) {
    std::string candidate = path + ".damaged";
    std::error_code unreadable;
    // For a path "s" the names tried are "s.damaged", then "s.damaged.1", "s.damaged.2" and so on.
    for (int n = 1; std::filesystem::exists(candidate, unreadable); ++n) {
        candidate = path + ".damaged." + std::to_string(n);
    }
    return candidate;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    // A function-local static is built once, on first use, even when several threads arrive
    // together.
    static UserDefault instance;
    return &instance;
}

void UserDefault::setFolder(const std::string& folder) {
    UserDefault* self = getInstance();
    std::lock_guard lock(self->mutex_);
    self->folder_ = folder.empty() ? "." : folder;
    // Clearing the values along with the flag keeps entries of the old folder from mixing with
    // those of the new one.
    self->values_.clear();
    self->loaded_ = false;
}

std::string UserDefault::getFolder() {
    UserDefault* self = getInstance();
    std::lock_guard lock(self->mutex_);
    return self->folder_;
}

// The object itself stays, as do its folder and observer, so pointers from getInstance remain
// usable. Unflushed values are lost.
void UserDefault::destroyInstance() {
    UserDefault* self = getInstance();
    std::lock_guard lock(self->mutex_);
    self->values_.clear();
    self->loaded_ = false;
}

// Takes no lock, since load and flush call it with the mutex held; getFilePath is the locking form
// for callers outside.
std::string UserDefault::filePath() const {
    return (std::filesystem::path(folder_) / kFileName).string();
}

std::string UserDefault::getFilePath() const {
    std::lock_guard lock(mutex_);
    return filePath();
}

void UserDefault::ensureLoaded() const {
    if (!loaded_) {
        // The flag records the attempt, not its success: after a missing or damaged file the store
        // stays empty and is not read again until setFolder or destroyInstance resets it.
        loaded_ = true;
        load();
    }
}

void UserDefault::load() const {
    const std::string path = filePath();
    // A temporary file is what a crash between write and rename leaves; the old file holds.
    std::error_code ignored;
    std::filesystem::remove(path + ".tmp", ignored);
    std::ifstream in(path, std::ios::binary);
    // No file to open, as on a first run, is not reported; the store just starts empty.
    if (!in) {
        return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    in.close();
    // Decoding is all or nothing, so values_ is untouched by a damaged file. A file of zero length
    // lacks the header and counts as damaged too.
    if (auto decoded = decodeStore(bytes.str())) {
        values_ = std::move(*decoded);
        return;
    }
    // Moving the damaged file away keeps the next flush from overwriting it.
    const std::string aside = asideName(path);
    std::error_code moveError;
    std::filesystem::rename(path, aside, moveError);
    if (moveError) {
        logLine("store: settings file " + path + " is damaged and could not be moved aside (" +
                moveError.message() + "); starting with an empty store");
    } else {
        logLine("store: settings file " + path + " is damaged; moved it to " + aside +
                " and started with an empty store");
    }
}

// The pointer leads into values_, so it may be used only while the caller still holds the lock.
const UserDefault::Value* UserDefault::find(const std::string& key) const {
    ensureLoaded();
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    // The default serves twice: for an absent key, and inside the conversion for a string that
    // cannot be read as the type.
    return value ? valueAsBool(*value, defaultValue) : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    return value ? valueAsInt(*value, defaultValue) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    return value ? valueAsFloat(*value, defaultValue) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    return value ? valueAsString(*value) : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, value);
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, value);
}
void UserDefault::setFloatForKey(const std::string& key, float value) {
    set(key, value);
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

// Replaces any earlier value together with its type, so a key can change from int to string.
void UserDefault::set(const std::string& key, Value value) {
    // The text is made first because the value is moved into the map below.
    const std::string text = valueAsString(value);
    Observer observer;
    {
        std::lock_guard lock(mutex_);
        ensureLoaded();
        values_.insert_or_assign(key, std::move(value));
        // The observer is copied under the lock but called after its release, so it can read or
        // set keys without deadlocking.
        observer = observer_;
    }
    if (observer) {
        observer(key, text);
    }
}

bool UserDefault::hasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return find(key) != nullptr;
}

std::vector<std::string> UserDefault::keys() const {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    std::vector<std::string> out;
    out.reserve(values_.size());
    // The map is ordered, so the keys come out sorted.
    for (const auto& entry : values_) {
        out.push_back(entry.first);
    }
    return out;
}

bool UserDefault::flush() {
    std::lock_guard lock(mutex_);
    // Without this, a flush before the first read would replace the saved file with an empty
    // store.
    ensureLoaded();
    std::error_code ignored;
    // An error here needs no handling of its own: if the folder is missing, the write below fails
    // and is reported.
    std::filesystem::create_directories(folder_, ignored);
    const std::string path = filePath();
    if (!writeFileAtomically(path, encodeStore(values_))) {
        logLine("store: could not write settings file " + path + "; the previous file is kept");
        return false;
    }
    return true;
}

// An empty observer turns notification off. A set already under way on another thread may still
// call the earlier one, having copied it.
void UserDefault::setObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

}  // namespace store
