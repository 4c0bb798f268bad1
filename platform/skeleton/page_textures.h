#pragma once

#include "platform/skeleton/skeleton_files.h"

namespace engine {
class Texture;
}

namespace skeleton {

// The texture of an atlas page, retained for the caller. Pages through the engine's texture
// cache are premultiplied on decode; a page the atlas marks as premultiplied already is read
// as it is instead (premultiplying it again would darken every soft edge), shared by the
// skeletons that show it. A page that cannot be read gives the engine's placeholder.
engine::Texture* acquirePageTexture(const PageFile& page);
// Gives back a texture from acquirePageTexture.
void releasePageTexture(engine::Texture* texture);

}  // namespace skeleton
