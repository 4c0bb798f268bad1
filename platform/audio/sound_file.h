#pragma once

#include <optional>
#include <string>

namespace audio {

// Why the file at `path` is no sound a backend could decode, judged from its first bytes without
// playing it: empty when it starts as a WAV, MP3 (two frames in a row, after any ID3 tag), Ogg or
// FLAC stream.
std::optional<std::string> soundFileProblem(const std::string& path);

}  // namespace audio
