#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A name that stays inside the root it is looked up in: not empty, no NUL and no ".." part.
bool isSafeRelativeName(const std::string& name);

// Finds asset files. A relative name is looked up in the search paths in order, then in the
// default asset root kept behind them, and resolves only inside those roots (a name with ".."
// or a NUL never does). An absolute path is used as it is. Lookups are cached; changing the
// paths forgets the cache. Also the writable folder and a record of the files written.
class FileUtils {
  public:
    static FileUtils* getInstance();

    // Replaces the list (the default root stays behind it). Relative entries are taken below
    // the default root.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    // The list in lookup order, the default root last.
    std::vector<std::string> getSearchPaths() const;
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return defaultRoot_; }

    // The full path of the file, or "" when it is not found.
    std::string fullPathForFilename(const std::string& fileName) const;
    bool isFileExist(const std::string& fileName) const;
    // The file's bytes ("" when missing or unreadable).
    std::string getStringFromFile(const std::string& fileName) const;

    // With a trailing '/'.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);
    // Writes the bytes atomically (temporary file, then rename) and records the file.
    bool writeStringToFile(const std::string& data, const std::string& fullPath);
    // Records a file written by other means (PNG saves).
    void noteFileWritten(const std::string& fullPath);
    std::vector<std::string> getWrittenFiles() const;

    // Forgets paths, cache and records (engine reset).
    void reset();

  private:
    FileUtils() = default;
    std::string lookUp(const std::string& fileName) const;

    std::vector<std::string> searchPaths_;
    std::string defaultRoot_;
    std::string writablePath_;
    mutable std::unordered_map<std::string, std::string> cache_;
    mutable std::mutex writtenMutex_;
    std::vector<std::string> written_;
};

}  // namespace engine
