#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace engine {

// Pictures being saved as PNG beside the frame. The frame that saves pays only for a copy of
// the pixels; a worker encodes and writes the file, which appears whole or not at all. The
// outcome is taken in a fixed number of frames later (that frame waits if the worker is slow),
// logged, and the file recorded as written then, so what a run sees never depends on how fast
// the worker was. Until then, loading that path gives the picture from memory, exactly as the
// file will read back. Engine thread only.
class PictureSaves {
  public:
    // About 50 ms at 60 frames a second: longer than a large picture takes to write.
    static constexpr std::uint64_t kFramesToFinish = 3;

    static PictureSaves& instance();

    // Called with the outcome when it is taken in, on the engine thread; the scene that saved
    // may be gone by then, so it must hold nothing of that scene.
    using Outcome = std::function<void(bool written)>;

    // Starts saving `picture` (upright, premultiplied) at `path`, due `kFramesToFinish` frames
    // after `frame`.
    void save(const std::string& path, render::Image picture, std::uint64_t frame,
              Outcome outcome = {});
    // The picture that loading `path` will give once the latest save to it is written, or
    // nullptr when no save to it is under way.
    std::shared_ptr<const render::Image> pending(const std::string& path) const;
    // Takes in the saves due by `frame` (the director calls it at the end of every frame).
    void finishDue(std::uint64_t frame);
    // Waits for and takes in every save, whenever it is due (engine reset, tests).
    void finishAll();

  private:
    struct Save {
        std::string path;
        std::shared_ptr<const render::Image> picture;
        std::future<bool> written;
        std::uint64_t due = 0;
        Outcome outcome;
    };
    void finish(Save& save);

    std::vector<Save> saves_;
};

}  // namespace engine
