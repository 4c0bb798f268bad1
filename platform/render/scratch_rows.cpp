/*
 * Keeps one set of rows per thread and grows all four together, so the length of `samples` stands
 * for the others.
 */
#include "platform/render/scratch_rows.h"

#include <cstddef>

namespace render {

ScratchRows& ScratchRows::forThread(int width) {
    thread_local ScratchRows rows;
    const auto size = static_cast<std::size_t>(width > 0 ? width : 0);
    if (rows.samples.size() < size) {
        rows.samples.resize(size);
        rows.fragments.resize(size);
        rows.blended.resize(size);
        rows.passes.resize(size);
    }
    return rows;
}

}  // namespace render
