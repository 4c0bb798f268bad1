/*
 * Looks up skeleton parts by name, or by slot and name within a skin, using linear scans in which
 * the first match wins. A miss gives -1 from the index lookups and null from the others. Returned
 * pointers aim into the data's own containers, so they last only as long as the data stays alive
 * and unchanged.
 */
#include "platform/skeleton/skeleton_data.h"

namespace skeleton {

int Attachment::deformLength() const {
    if (!isWeighted()) {
        return vertexCount * 2;
    }
    // Three floats per (vertex, bone) pair become two deform floats: 12 floats are 4 pairs, giving
    // 8.
    return static_cast<int>(vertices.size() / 3) * 2;
}

const Attachment* Skin::find(int slot, const std::string& attachmentName) const {
    for (const Entry& entry : entries) {
        if (entry.slot == slot && entry.name == attachmentName) {
            return entry.attachment.get();
        }
    }
    return nullptr;
}

namespace {

template <typename T>
int indexByName(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

int SkeletonData::findBone(const std::string& name) const {
    return indexByName(bones, name);
}

int SkeletonData::findSlot(const std::string& name) const {
    return indexByName(slots, name);
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    int index = indexByName(skins, name);
    return index < 0 ? nullptr : &skins[static_cast<size_t>(index)];
}

const Skin* SkeletonData::defaultSkin() const {
    return findSkin("default");
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    int index = indexByName(animations, name);
    return index < 0 ? nullptr : &animations[static_cast<size_t>(index)];
}

}  // namespace skeleton
