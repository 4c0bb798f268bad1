#pragma once

#include <optional>
#include <string>

#include "platform/render/image.h"

namespace engine {

// The picture a particle definition embeds: base64 text of a gzip- or zlib-compressed (or plain)
// PNG. Nothing for anything else, for damaged data, or for absurd sizes.
std::optional<render::Image> decodeEmbeddedParticleImage(const std::string& base64);

}  // namespace engine
