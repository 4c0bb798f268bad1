#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/image.h"

namespace engine {

// One picture file's pixels decoding beside the frames. They are taken in when first needed, or
// at the end of the frame they are due by, whichever comes first; a file whose pixels fail is
// reported at the end of that frame in any case (also when nothing holds the picture any more),
// so that neither drawing nor how fast the work ran ever moves a report. A set-up that shows its
// pictures only later (behind a transition) so never waits for them.
class PictureDecode {
  public:
    // The frames, the one that starts a decode included, before its pixels are due.
    static constexpr std::uint64_t kFramesToDecode = 12;

    // Starts decoding the file at `path` (named `fileName` in a report), whose header claimed
    // width x height.
    static std::shared_ptr<PictureDecode> start(const std::string& fileName,
                                                const std::string& path, int width, int height);

    // The pixels, waited for if need be (running queued decodes meanwhile); nullopt when they
    // could not be decoded or were taken already.
    std::optional<render::Image> take();
    // Whether the work has been waited for (by take or by the frame it was due by).
    bool finished() const { return finished_; }

    // Ends a frame: finishes every decode due by it and reports those that failed.
    static void endFrame();
    // Forgets every decode not yet due, reporting nothing (the engine is being reset).
    static void forgetAll();

  private:
    PictureDecode() = default;
    void finish();

    std::string fileName_;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t dueFrame_ = 0;
    std::future<std::optional<render::Image>> result_;
    std::optional<render::Image> pixels_;
    bool finished_ = false;
    bool failed_ = false;
};

}  // namespace engine
