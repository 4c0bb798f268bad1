#pragma once

#include "platform/engine/geometry.h"
#include "platform/render/affine.h"

namespace engine {

// The renderer's form of an engine transform, for the draw() of every node kind.
inline render::Affine toRenderAffine(const AffineTransform& t) {
    return {t.a, t.b, t.c, t.d, t.tx, t.ty};
}

}  // namespace engine
