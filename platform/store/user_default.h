#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace store {

// The persistent key-value settings store. Values live in memory; flush() writes the whole
// store atomically into its folder (temporary file in the same folder, then rename).
//
// Reading a key with another type than it was written with has a defined result:
//   stored bool   -> int 1/0, float 1/0, string "true"/"false"
//   stored int    -> bool (non-zero), float, string (decimal)
//   stored float  -> bool (non-zero), int (truncated, clamped to the int range), string
//   stored string -> bool ("true", "false" or its leading number being non-zero), int / float
//                    (its leading number, an int clamped to the int range); no such text reads as
//                    the default
// Absent keys read as the default given (false, 0, 0.0 and "" unless the caller passes one).
class UserDefault {
  public:
    using Value = std::variant<bool, int, float, std::string>;
    // Told of every set, with the key and the value as text (the runner's trace uses it).
    using Observer = std::function<void(const std::string& key, const std::string& valueText)>;

    static constexpr const char* kFileName = "UserDefault.store";

    // The one store of the process. The pointer stays valid for the whole run.
    static UserDefault* getInstance();
    // Points the store at a folder; the next access loads the file there (unflushed values are
    // dropped). The engine calls it when its writable folder changes.
    static void setFolder(const std::string& folder);
    static std::string getFolder();
    // Forgets the values in memory; the next access loads the file again (as after a restart).
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    std::vector<std::string> keys() const;

    // Returns false (and logs) when the file could not be written; the old file is then intact.
    bool flush();
    std::string getFilePath() const;

    void setObserver(Observer observer);

  private:
    UserDefault() = default;
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);
    void ensureLoaded() const;
    void load() const;
    std::string filePath() const;

    mutable std::mutex mutex_;
    std::string folder_ = ".";
    mutable bool loaded_ = false;
    mutable std::map<std::string, Value> values_;
    Observer observer_;
};

}  // namespace store
