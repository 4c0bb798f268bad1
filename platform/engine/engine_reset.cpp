/*
 * Returns the engine's shared singletons and records to their starting state in one fixed
 * sequence.
 */
#include "platform/engine/engine_reset.h"

#include "platform/engine/application.h"
#include "platform/engine/asset_report.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/gl_program.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/host/engine_queue.h"

namespace engine {

void resetEngine(std::uint64_t seed) {
    host::EngineQueue::instance().clear();
    Director::getInstance()->reset();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    GLProgramCache::getInstance()->removeAllPrograms();
    GLView::setSurfaceAttributes({});
    // Drained after the director and the caches, so objects those steps leave in the pool are
    // released here too.
    AutoreleasePool::getInstance().clear();
    FileUtils::getInstance()->reset();
    setRandomSeed(seed);
    // Cleared late, so lines logged by the steps above don't remain.
    clearLog();
    clearApplicationRecords();
    clearReportedAssets();
}

}  // namespace engine
