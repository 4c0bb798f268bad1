/*
 * Byte strings built in memory become small sound files, each written to one shared temporary path
 * and handed to audio::soundFileProblem. An empty optional from that call means the file is
 * playable, and a string gives the reason it is not. The helpers assemble just enough of each
 * format for its start to be recognised, or leave a part out on purpose. After the table has run,
 * the path is deleted and asked about once more to get the separate reason for an unreadable file.
 */
#include "platform/audio/sound_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One MPEG audio frame: its four header bytes, then silence up to `length`.
std::string mpegFrame(const char (&header)[5], std::size_t length) {
    // The explicit count of 4 matters because a header may end in a zero byte, which a C-string
    // copy would take as the terminator.
    std::string frame(length, '\0');
    frame.replace(0, 4, header, 4);
    return frame;
}

// 128 kbit/s at 44.1 kHz, MPEG-1 layer III: 417 bytes a frame.
const std::string kFrame = mpegFrame("\xFF\xFB\x90\x00", 417);

// Puts the lowest byte first, as RIFF numbers need: 8000 is 0x1F40 and becomes 40 1F 00 00.
std::string le32(std::uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

std::string wave(bool withFormat) {
    // The format chunk describes mono 16-bit PCM at 8000 Hz, so 16000 bytes a second and 2 bytes a
    // sample. The string lengths are given because the literals contain zero bytes.
    std::string format = "fmt " + le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(8000) +
                         le32(16000) + std::string("\x02\x00\x10\x00", 4);
    std::string data = "data" + le32(4) + std::string(4, '\0');
    std::string body = "WAVE" + (withFormat ? format : "") + data;
    // The RIFF size counts what follows it: 4 + 24 + 12 = 40 bytes with the format chunk, 16
    // without.
    return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

// A tag of `size` bytes after its header, as ID3v2 writes sizes (seven bits a byte).
std::string id3Tag(std::uint32_t size) {
    std::string tag = "ID3";
    tag += std::string("\x04\x00\x00", 3);
    // Highest group first, with the top bit of each byte clear: 40960 becomes 00 02 40 00, since 2
    // * 16384 + 64 * 128 = 40960.
    for (int shift = 21; shift >= 0; shift -= 7) tag += static_cast<char>((size >> shift) & 0x7f);
    return tag + std::string(size, 'T');
}

TEST(SoundFile, PlayableStartsAreTakenAndEverythingElseGetsAReason) {
    struct Case {
        const char* what;
        std::string bytes;
        bool playable;
    };
    const Case cases[] = {
        {"two MP3 frames", kFrame + kFrame, true},
        {"a single frame filling the file", kFrame, true},
        {"MPEG-2 layer III frames", mpegFrame("\xFF\xF3\x90\x00", 208) + kFrame, true},
        // A picture in the tag larger than the first read.
        {"an ID3 tag of 40 KiB, then frames", id3Tag(40 * 1024) + kFrame + kFrame, true},
        {"a little junk before the frames", std::string(100, 'j') + kFrame + kFrame, true},
        {"a WAV file", wave(true), true},
        {"an Ogg stream", "OggS" + std::string(60, '\0'), true},
        {"a FLAC stream", "fLaC" + std::string(60, '\0'), true},
        {"text", "these are not the sounds you are looking for", false},
        {"an empty file", "", false},
        {"a frame cut short", kFrame.substr(0, 200), false},
        {"an ID3 tag and nothing after", id3Tag(64), false},
        {"frames of a bad bitrate",
         mpegFrame("\xFF\xFB\xF0\x00", 417) + mpegFrame("\xFF\xFB\xF0\x00", 417), false},
        {"a WAV without its format", wave(false), false},
        {"a PNG picture", "\x89PNG\r\n\x1a\n" + std::string(100, '\0'), false},
    };
    // The process id keeps test processes running side by side from overwriting each other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sound_file_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The unnamed stream closes at the end of this statement, so the bytes are on file before
        // they are read back. Opening it also truncates what the previous case left.
        std::ofstream(file, std::ios::binary) << c.bytes;
        const auto problem = audio::soundFileProblem(file.string());
        EXPECT_EQ(!problem.has_value(), c.playable) << problem.value_or("");
        if (problem) {
            EXPECT_EQ(*problem, "not a WAV, MP3, Ogg or FLAC sound");
        }
    }
    std::filesystem::remove(file);
    EXPECT_EQ(audio::soundFileProblem(file.string()), "cannot be read");
}

}  // namespace
