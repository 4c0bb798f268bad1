#include "platform/engine/picture_decode.h"

#include <vector>

#include "platform/engine/asset_report.h"
#include "platform/engine/worker_pool.h"
#include "platform/render/png.h"

namespace engine {

namespace {

// Frames ended so far (engine thread only, as the rest).
std::uint64_t framesEnded = 0;

// Decodes whose frame has not ended yet, in the order they started.
std::vector<std::shared_ptr<PictureDecode>>& pending() {
    static std::vector<std::shared_ptr<PictureDecode>> decodes;
    return decodes;
}

}  // namespace

std::shared_ptr<PictureDecode> PictureDecode::start(const std::string& fileName,
                                                    const std::string& path, int width,
                                                    int height) {
    std::shared_ptr<PictureDecode> decode(new PictureDecode());
    decode->fileName_ = fileName;
    decode->width_ = width;
    decode->height_ = height;
    decode->dueFrame_ = framesEnded + kFramesToDecode;
    // The work holds only the path: a picture that goes before its pixels do leaves them.
    decode->result_ = WorkerPool::decoding().submit([path] { return render::loadPng(path); });
    pending().push_back(decode);
    return decode;
}

void PictureDecode::finish() {
    if (finished_) return;
    finished_ = true;
    WorkerPool::decoding().helpUntilReady(result_);
    pixels_ = result_.get();
    if (!pixels_ || pixels_->width() != width_ || pixels_->height() != height_) {
        pixels_.reset();
        failed_ = true;
    }
}

std::optional<render::Image> PictureDecode::take() {
    finish();
    std::optional<render::Image> pixels = std::move(pixels_);
    pixels_.reset();
    return pixels;
}

void PictureDecode::endFrame() {
    ++framesEnded;
    // Reporting makes and destroys no decodes, so the list holds still meanwhile.
    std::vector<std::shared_ptr<PictureDecode>>& decodes = pending();
    std::erase_if(decodes, [](const std::shared_ptr<PictureDecode>& decode) {
        if (decode->dueFrame_ > framesEnded) return false;
        decode->finish();
        if (decode->failed_)
            reportMalformedAsset(decode->fileName_, "PNG pixels could not be decoded");
        return true;
    });
}

void PictureDecode::forgetAll() {
    pending().clear();
}

}  // namespace engine
