/*
 * Ties a skeleton, its animation state and its page textures to a scene node. Creation loads the
 * files, builds the skeleton from the loaded or the placeholder data, takes the textures and
 * schedules updates; update then advances the tracks and poses the skeleton for drawing. Requests
 * by name go to the loaded data, while a placeholder makes up what was asked for and hands out the
 * same object next time. The node owns those made-up objects and gives its textures back when
 * destroyed.
 */
#include "platform/skeleton/skeleton_animation.h"

#include <new>

#include "platform/engine/log.h"
#include "platform/render/image.h"
#include "platform/skeleton/page_textures.h"
#include "platform/skeleton/skeleton_files.h"

namespace skeleton {

namespace {

// What a placeholder skeleton is built from: one root bone, no slots, no animations.
std::shared_ptr<const SkeletonData> placeholderData() {
    // Built on first use and then shared by the placeholder nodes; initialization of a local
    // static is thread-safe.
    static const std::shared_ptr<const SkeletonData> data = [] {
        auto made = std::make_shared<SkeletonData>();
        made->bones.emplace_back();
        made->bones.back().name = "root";
        return made;
    }();
    return data;
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& json,
                                                         const std::string& atlas, float scale) {
    auto* node = new (std::nothrow) SkeletonAnimation();
    if (node != nullptr && node->initWithFiles(json, atlas, scale)) {
        // Ownership passes to the autorelease pool here, so a caller that wants to keep the node
        // must retain it or add it to a parent.
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::~SkeletonAnimation() {
    // Balances the acquirePageTexture calls in initWithFiles, one release per acquired page.
    for (engine::Texture* page : pages_) {
        releasePageTexture(page);
    }
}

bool SkeletonAnimation::initWithFiles(const std::string& json, const std::string& atlas,
                                      float scale) {
    if (!Node::init()) {
        return false;
    }
    fileName_ = json;
    scale_ = scale;
    LoadedSkeleton loaded = loadSkeletonFiles(json, atlas, scale);
    // A failed load also returns no pages, so a placeholder acquires no textures below.
    placeholder_ = loaded.data == nullptr;
    skeleton_ = std::make_unique<Skeleton>(placeholder_ ? placeholderData() : loaded.data);
    for (const std::unique_ptr<Slot>& slot : skeleton_->getSlots()) {
        // These raw pointers survive because the skeleton holds its slots through unique_ptr.
        slots_.push_back(slot.get());
    }
    for (const PageFile& page : loaded.pages) {
        // pages_ and pageNearest_ grow together and are both indexed by atlas page number; drawing
        // relies on that.
        pages_.push_back(acquirePageTexture(page));
        pageNearest_.push_back(page.nearest);
    }
    scheduleUpdate();
    return true;
}

void SkeletonAnimation::logNameOnce(const std::string& line) const {
    if (missingNamesLogged_.insert(line).second) {
        engine::log("%s", line.c_str());
    }
}

bool SkeletonAnimation::trackInRange(int track) const {
    if (track >= 0 && track < kMaxTracks) {
        return true;
    }
    logNameOnce("skeleton " + fileName_ + ": track " + std::to_string(track) + " out of range");
    return false;
}

// Returns null only for a real skeleton without that animation. A placeholder searches what it
// made up earlier and otherwise adds a new entry, which is why the list is mutable in a const
// method. Entries are held by pointer, so earlier results stay valid as the list grows.
const Animation* SkeletonAnimation::animationFor(const std::string& name) const {
    if (!placeholder_) {
        const Animation* found = skeleton_->getData().findAnimation(name);
        if (found == nullptr) {
            logNameOnce("skeleton " + fileName_ + " has no animation \"" + name + "\"");
        }
        return found;
    }
    for (const std::unique_ptr<Animation>& made : madeUpAnimations_) {
        if (made->name == name) {
            return made.get();
        }
    }
    logNameOnce("placeholder skeleton " + fileName_ + " asked for animation \"" + name + "\"");
    madeUpAnimations_.push_back(std::make_unique<Animation>());
    madeUpAnimations_.back()->name = name;
    madeUpAnimations_.back()->duration = kPlaceholderDuration;
    return madeUpAnimations_.back().get();
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const Animation* animation = animationFor(name);
    // The name was looked up first, so an unknown name on a bad track logs only the name.
    if (animation == nullptr || !trackInRange(track)) {
        return nullptr;
    }
    return state_.setAnimation(track, *animation, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop,
                                            float delay) {
    const Animation* animation = animationFor(name);
    if (animation == nullptr || !trackInRange(track)) {
        return nullptr;
    }
    return state_.addAnimation(track, *animation, loop, delay);
}

void SkeletonAnimation::clearTracks() {
    state_.clearTracks();
}

void SkeletonAnimation::clearTrack(int track) {
    state_.clearTrack(track);
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const {
    return state_.getCurrent(track);
}

float SkeletonAnimation::findAnimation(const std::string& name) const {
    if (placeholder_) {
        // Cannot be null, since a placeholder's lookup creates what it does not find. The branch
        // for real skeletons searches the data directly and so logs nothing on a miss.
        return animationFor(name)->duration;
    }
    const Animation* found = skeleton_->getData().findAnimation(name);
    return found == nullptr ? 0 : found->duration;
}

std::vector<std::pair<std::string, float>> SkeletonAnimation::getAnimations() const {
    std::vector<std::pair<std::string, float>> list;
    if (placeholder_) {
        for (const std::unique_ptr<Animation>& made : madeUpAnimations_) {
            list.emplace_back(made->name, made->duration);
        }
        return list;
    }
    for (const Animation& animation : skeleton_->getData().animations) {
        list.emplace_back(animation.name, animation.duration);
    }
    return list;
}

Slot* SkeletonAnimation::findSlot(const std::string& name) {
    if (Slot* found = skeleton_->findSlot(name)) {
        return found;
    }
    for (const std::unique_ptr<Slot>& made : madeUpSlots_) {
        if (made->getName() == name) {
            return made.get();
        }
    }
    if (!placeholder_) {
        return nullptr;
    }
    logNameOnce("placeholder skeleton " + fileName_ + " asked for slot \"" + name + "\"");
    // Data and slot are allocated separately on the heap, so their addresses hold while the
    // vectors grow. The new slot joins slots_ but not the skeleton's own slots, so the draw order
    // never refers to it.
    madeUpSlotData_.push_back(std::make_unique<SlotData>());
    madeUpSlotData_.back()->name = name;
    madeUpSlots_.push_back(std::make_unique<Slot>(*madeUpSlotData_.back()));
    slots_.push_back(madeUpSlots_.back().get());
    return madeUpSlots_.back().get();
}

void SkeletonAnimation::update(float delta) {
    // The order matters: time moves first, the tracks then write the pose, and world transforms
    // are derived from that pose. Swapping the last two would draw the previous frame's bones.
    state_.update(delta);
    state_.apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

bool isTrackEmpty(const SkeletonAnimation& skeleton, int track) {
    const TrackEntry* entry = skeleton.getCurrent(track);
    // A looping entry counts as playing even once it is complete.
    return entry == nullptr || (!entry->getLoop() && entry->isComplete() && !entry->hasNext());
}

}  // namespace skeleton
