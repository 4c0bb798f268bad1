#include "platform/audio/sound_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace audio {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Enough for the longest MPEG audio frame (2881 bytes) after the search window.
constexpr std::size_t kReadBytes = 16 * 1024;
// How far past the tag a decoder looks for its first frame.
constexpr std::size_t kSyncWindow = 8 * 1024;

Bytes readAt(std::ifstream& in, std::uint64_t offset, std::size_t count) {
    Bytes bytes(count);
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(in ? count : static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool startsWith(const Bytes& bytes, const char* magic) {
    const std::size_t length = std::strlen(magic);
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

std::uint32_t littleEndian32(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// A RIFF WAVE file with a format chunk before its data chunk.
bool isWave(const Bytes& bytes) {
    if (bytes.size() < 12 || !startsWith(bytes, "RIFF") || std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        return false;
    }
    bool format = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = littleEndian32(bytes, at + 4);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) format = size >= 16;
        if (std::memcmp(&bytes[at], "data", 4) == 0) return format;
        // Chunks are padded to an even size.
        const std::uint64_t next = at + 8 + static_cast<std::uint64_t>(size) + (size & 1u);
        if (next > bytes.size()) break;
        at = static_cast<std::size_t>(next);
    }
    return false;
}

// The length of the MPEG audio frame whose header starts at `at`, or 0 when none does.
std::size_t mpegFrameLength(const Bytes& bytes, std::size_t at) {
    if (at + 4 > bytes.size() || bytes[at] != 0xFF || (bytes[at + 1] & 0xE0) != 0xE0) return 0;
    const int version = (bytes[at + 1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (bytes[at + 1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = bytes[at + 2] >> 4;
    const int rateIndex = (bytes[at + 2] >> 2) & 3;
    const int padding = (bytes[at + 2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return 0;
    }
    static constexpr int kBitrates[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // 1, I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // 1, II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // 1, III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // 2, I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // 2, II and III
    };
    static constexpr int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int row = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
    const long bitrate = kBitrates[row][bitrateIndex] * 1000L;
    const long rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    if (layer == 3) return static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
    const long perFrame = layer == 1 && !mpeg1 ? 72 : 144;
    return static_cast<std::size_t>(perFrame * bitrate / rate + padding);
}

// A frame header followed by another where the first frame ends, as a decoder locks on; a single
// frame that fills the rest of the file counts too.
bool hasMpegFrames(const Bytes& bytes) {
    for (std::size_t at = 0; at < kSyncWindow && at + 4 <= bytes.size(); ++at) {
        const std::size_t length = mpegFrameLength(bytes, at);
        if (length == 0) continue;
        if (at + length == bytes.size() || mpegFrameLength(bytes, at + length) != 0) return true;
    }
    return false;
}

// The size of an ID3v2 tag at the start, 0 without one.
std::uint64_t id3TagSize(const Bytes& head) {
    if (head.size() < 10 || !startsWith(head, "ID3")) return 0;
    std::uint64_t size = 0;
    for (int i = 6; i < 10; ++i) {
        if (head[static_cast<std::size_t>(i)] & 0x80) return 0;
        size = (size << 7) | head[static_cast<std::size_t>(i)];
    }
    const bool footer = (head[5] & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

}  // namespace

std::optional<std::string> soundFileProblem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    const Bytes head = readAt(in, 0, kReadBytes);
    if (startsWith(head, "OggS") || startsWith(head, "fLaC") || isWave(head)) return std::nullopt;
    const std::uint64_t tag = id3TagSize(head);
    if (hasMpegFrames(tag == 0 ? head : readAt(in, tag, kReadBytes))) return std::nullopt;
    return "not a WAV, MP3, Ogg or FLAC sound";
}

}  // namespace audio
