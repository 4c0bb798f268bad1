/*
 * Resolves asset names to full paths, reads files whole and writes them by way of a temporary
 * file. Reads and existence checks go through fullPathForFilename(), which asks the cache first
 * and then lets lookUp() walk the roots from getSearchPaths(). Changes to the search paths or the
 * default root clear the cache, since a cached path may no longer be the first match. The mutex
 * guards the record of written files alone, so lookups and path changes must not overlap across
 * threads.
 */
#include "platform/engine/file_utils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The error_code overload makes a missing or unreadable path a plain false instead of an
// exception.
bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// An empty path stays empty; adding the slash would turn it into the file system root.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

}  // namespace

// Compares whole path parts, so "a..b.png" passes while "art/../b.png" fails.
bool isSafeRelativeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    for (const auto& part : fs::path(name)) {
        if (part == "..") return false;
    }
    return true;
}

// The instance is never deleted, so it can still be used while other statics are being destroyed.
FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    cache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
    cache_.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::vector<std::string> paths;
    for (const std::string& entry : searchPaths_) {
        // With the default root "/app/res", the entry "hd" becomes "/app/res/hd/" and "/extra"
        // becomes "/extra/". Without a default root, "hd" stays relative as "hd/".
        fs::path p(entry);
        paths.push_back(withTrailingSlash(p.is_absolute() || defaultRoot_.empty()
                                              ? entry
                                              : (fs::path(defaultRoot_) / p).string()));
    }
    if (!defaultRoot_.empty()) paths.push_back(withTrailingSlash(defaultRoot_));
    return paths;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    defaultRoot_ = path;
    cache_.clear();
}

std::string FileUtils::lookUp(const std::string& fileName) const {
    if (fileName.empty() || fileName.find('\0') != std::string::npos) return {};
    if (fs::path(fileName).is_absolute()) return isRegularFile(fileName) ? fileName : "";
    if (!isSafeRelativeName(fileName)) return {};
    // The first root holding the file wins, so an earlier search path can override an asset of the
    // same name in a later one.
    for (const std::string& root : getSearchPaths()) {
        fs::path candidate = fs::path(root) / fileName;
        if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& fileName) const {
    if (fs::path(fileName).is_absolute()) return lookUp(fileName);
    auto found = cache_.find(fileName);
    if (found != cache_.end()) return found->second;
    std::string path = lookUp(fileName);
    // Misses are not cached, so a file created later is still found. A hit is returned without
    // another look at the disk until the cache is cleared.
    if (!path.empty()) cache_.emplace(fileName, path);
    return path;
}

bool FileUtils::isFileExist(const std::string& fileName) const {
    return !fullPathForFilename(fileName).empty();
}

std::string FileUtils::getStringFromFile(const std::string& fileName) const {
    std::string path = fullPathForFilename(fileName);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileUtils::getWritablePath() const {
    // A configured folder is returned as it was set; only the fallback below is created here.
    if (!writablePath_.empty()) return withTrailingSlash(writablePath_);
    std::error_code error;
    fs::path fallback = fs::temp_directory_path(error) / "quillmoor-writable";
    fs::create_directories(fallback, error);
    return withTrailingSlash(fallback.string());
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = path;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) {
    if (fullPath.empty() || fullPath.find('\0') != std::string::npos) return false;
    // The temporary file sits beside the target, so the rename stays within one folder and the old
    // content remains in place until the new bytes are complete.
    std::string temporary = fullPath + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Flushing before the check brings out write errors that would otherwise stay hidden in
        // the buffer. The enclosing block then closes the stream before the rename.
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, fullPath, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    noteFileWritten(fullPath);
    return true;
}

void FileUtils::noteFileWritten(const std::string& fullPath) {
    std::lock_guard<std::mutex> lock(writtenMutex_);
    // Writing the same path twice records it twice.
    written_.push_back(fullPath);
}

std::vector<std::string> FileUtils::getWrittenFiles() const {
    std::lock_guard<std::mutex> lock(writtenMutex_);
    return written_;
}

void FileUtils::reset() {
    searchPaths_.clear();
    defaultRoot_.clear();
    writablePath_.clear();
    cache_.clear();
    std::lock_guard<std::mutex> lock(writtenMutex_);
    written_.clear();
}

}  // namespace engine
