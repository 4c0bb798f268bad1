/*
 * Encodes and writes pictures on a worker while frames go on, and settles each save later on the
 * engine thread. save queues the job and keeps a record with its future; finishDue and finishAll
 * move records out of the list, wait on those futures and pass on the results. Until then pending
 * hands out the same pixels the worker is reading.
 */
#include "platform/engine/picture_saves.h"

#include <algorithm>
#include <utility>

#include "platform/engine/file_utils.h"
#include "platform/engine/log.h"
#include "platform/engine/worker_pool.h"
#include "platform/render/png.h"

namespace engine {

PictureSaves& PictureSaves::instance() {
    static PictureSaves saves;
    return saves;
}

void PictureSaves::save(const std::string& path, render::Image picture, std::uint64_t frame,
                        Outcome outcome) {
    // The worker, the record and callers of pending share these pixels, so they are const from
    // here on.
    auto shared = std::make_shared<const render::Image>(render::asReadBack(std::move(picture)));
    std::future<bool> written =
        WorkerPool::writing().submit([path, shared] { return render::savePng(path, *shared); });
    saves_.push_back(
        {path, std::move(shared), std::move(written), frame + kFramesToFinish, std::move(outcome)});
}

std::shared_ptr<const render::Image> PictureSaves::pending(const std::string& path) const {
    // Newest first: with two saves to one path under way, the later picture is the one given.
    for (auto it = saves_.rbegin(); it != saves_.rend(); ++it) {
        if (it->path == path) return it->picture;
    }
    return nullptr;
}

void PictureSaves::finish(Save& save) {
    const bool written = save.written.get();
    if (written) {
        FileUtils::getInstance()->noteFileWritten(save.path);
        log("RenderTexture: saved \"%s\"", save.path.c_str());
    } else {
        log("RenderTexture: could not write \"%s\"", save.path.c_str());
    }
    if (save.outcome) save.outcome(written);
}

void PictureSaves::finishDue(std::uint64_t frame) {
    // Saves are kept in the order they were made, and so in the order they fall due.
    auto due = std::find_if(saves_.begin(), saves_.end(),
                            [frame](const Save& s) { return s.due > frame; });
    // Due records leave saves_ before any outcome runs, because an outcome may call save and so
    // invalidate iterators into the vector. A save made in frame 10 is due at 13, so finishDue(12)
    // leaves it.
    std::vector<Save> done(std::make_move_iterator(saves_.begin()), std::make_move_iterator(due));
    saves_.erase(saves_.begin(), due);
    for (Save& save : done) finish(save);
}

void PictureSaves::finishAll() {
    std::vector<Save> done = std::move(saves_);
    saves_.clear();
    for (Save& save : done) finish(save);
}

}  // namespace engine
