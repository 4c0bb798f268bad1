/*
 * Encodes the settings map as checksummed text, decodes it strictly, and replaces a file on disk
 * in one step. Encoding writes the records into a body, then wraps it in the header and a trailer
 * holding the count and hash. Decoding walks the same layout through a cursor and gives back
 * either the full map or nothing, never a partial one. Any change to the layout has to be made on
 * both sides.
 */
#include "platform/store/store_file.h"

#include "platform/store/store_value.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace store {
namespace {

constexpr std::string_view kHeader = "quill-store 1\n";
constexpr std::string_view kTrailer = "end ";

// Xoring each byte in before the multiply makes the result depend on byte order too. Unsigned
// overflow simply wraps. Changing either constant would make existing files read as damaged.
uint64_t checksum(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// The cases follow the order of the variant's alternatives: bool, int, float, string. Reordering
// those would mislabel records, and parseValue must know each letter.
char typeLetter(const UserDefault::Value& value) {
    switch (value.index()) {
        case 0:
            return 'b';
        case 1:
            return 'i';
        case 2:
            return 'f';
        default:
            return 's';
    }
}

// Writes the length in bytes, a colon and the raw text, so "abc" becomes "3:abc" and nothing needs
// escaping.
void appendField(std::string& out, const std::string& text) {
    out += std::to_string(text.size());
    out += ':';
    out += text;
}

// Reads from `bytes` at `pos`; each returns false on anything unexpected.
class Reader {
  public:
    // Holds only a view, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return pos_ == bytes_.size(); }
    size_t position() const { return pos_; }

    bool literal(std::string_view text) {
        // substr stops at the end of the input, so a text cut short compares unequal instead of
        // being read past the end. It would throw if pos_ passed the size, which no method here
        // lets happen.
        if (bytes_.substr(pos_, text.size()) != text) {
            return false;
        }
        pos_ += text.size();
        return true;
    }

    bool peek(std::string_view text) const { return bytes_.substr(pos_, text.size()) == text; }

    bool number(uint64_t& out, int base = 10) {
        const char* begin = bytes_.data() + pos_;
        const char* end = bytes_.data() + bytes_.size();
        // For an unsigned type from_chars takes no sign or leading space, and it reports a number
        // too big for 64 bits as an error.
        auto [next, error] = std::from_chars(begin, end, out, base);
        if (next == begin || error != std::errc()) {
            return false;
        }
        pos_ += static_cast<size_t>(next - begin);
        return true;
    }

    bool character(char& out) {
        if (atEnd()) {
            return false;
        }
        out = bytes_[pos_++];
        return true;
    }

    bool field(std::string& out) {
        uint64_t length = 0;
        // The length is compared with what is left, not added to pos_, because a huge length from
        // a damaged file could overflow the sum.
        if (!number(length) || !literal(":") || length > bytes_.size() - pos_) {
            return false;
        }
        out.assign(bytes_.substr(pos_, length));
        pos_ += length;
        return true;
    }

  private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

// The number that is the whole of `text`, or nothing.
template <typename Number>
std::optional<UserDefault::Value> wholeNumber(const std::string& text) {
    Number parsed{};
    auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Leftover characters are an error here: "12x" is rejected, although a typed read of a stored
    // string would accept its leading 12.
    if (error != std::errc() || next != text.data() + text.size()) {
        return std::nullopt;
    }
    return UserDefault::Value(parsed);
}

std::optional<UserDefault::Value> parseValue(char type, const std::string& text) {
    switch (type) {
        case 'b':
            if (text == "1" || text == "0") {
                return UserDefault::Value(text == "1");
            }
            return std::nullopt;
        case 'i':
            return wholeNumber<int>(text);
        case 'f':
            return wholeNumber<float>(text);
        case 's':
            return UserDefault::Value(text);
        default:
            return std::nullopt;
    }
}

// Syncs the directory itself, since a rename changes the directory entry and not the file's
// contents.
bool syncFolderOf(const std::string& path) {
    const auto folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from where it stopped; a call
        // interrupted by a signal is tried again.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string encodeStore(const ValueMap& values) {
    std::string body;
    for (const auto& [key, value] : values) {
        body += typeLetter(value);
        body += ' ';
        // Bools are stored as 1 or 0, the only texts parseValue accepts for them, not as the
        // "true" or "false" of valueAsString. An int 7 under "hp" becomes the record "i 2:hp 1:7".
        const std::string text = std::holds_alternative<bool>(value)
                                     ? std::string(std::get<bool>(value) ? "1" : "0")
                                     : valueAsString(value);
        appendField(body, key);
        body += ' ';
        appendField(body, text);
        body += '\n';
    }
    // Sixteen hex digits for 64 bits, plus the terminating NUL.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(checksum(body)));
    std::string out(kHeader);
    out += body;
    out += kTrailer;
    out += std::to_string(values.size());
    out += ' ';
    out += hash;
    out += '\n';
    return out;
}

std::optional<ValueMap> decodeStore(const std::string& bytes) {
    Reader reader(bytes);
    if (!reader.literal(kHeader)) {
        return std::nullopt;
    }
    const size_t bodyStart = reader.position();
    ValueMap values;
    uint64_t records = 0;
    // A record has a space as its second character, so none can be mistaken for the trailer. At
    // the end of a truncated file the peek fails, then reading the type fails, which ends the
    // loop.
    while (!reader.peek(kTrailer)) {
        char type = 0;
        std::string key;
        std::string text;
        if (!reader.character(type) || !reader.literal(" ") || !reader.field(key) ||
            !reader.literal(" ") || !reader.field(text) || !reader.literal("\n")) {
            return std::nullopt;
        }
        auto value = parseValue(type, text);
        // emplace refuses a key already present, so a repeated key marks the file as damaged.
        if (!value || !values.emplace(std::move(key), std::move(*value)).second) {
            return std::nullopt;
        }
        ++records;
    }
    // Covers the bytes between header and trailer, the same span encodeStore hashed.
    const std::string_view body(bytes.data() + bodyStart, reader.position() - bodyStart);
    uint64_t count = 0;
    uint64_t hash = 0;
    if (!reader.literal(kTrailer) || !reader.number(count) || !reader.literal(" ") ||
        !reader.number(hash, 16) || !reader.literal("\n") || !reader.atEnd() || count != records ||
        hash != checksum(body)) {
        return std::nullopt;
    }
    return values;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // The contents are synced before the rename; otherwise a crash could leave the new name on a
    // file whose data never reached the disk.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // A failed close counts as a failed write. The temporary file is beside the target, so the
    // rename stays within one file system and replaces the old file in one step.
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

}  // namespace store
