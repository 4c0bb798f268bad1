#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/skeleton/animation.h"
#include "platform/skeleton/color.h"

namespace skeleton {

// How a bone takes over its parent's transform.
enum class TransformMode {
    Normal,
    OnlyTranslation,
    NoRotationOrReflection,
    NoScale,
    NoScaleOrReflection
};

enum class BlendMode { Normal, Additive, Multiply, Screen };

struct BoneData {
    std::string name;
    int parent = -1;  // always lower than the bone's own index
    float length = 0;
    float x = 0;
    float y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1;
    float scaleY = 1;
    float shearX = 0;
    float shearY = 0;
    TransformMode transformMode = TransformMode::Normal;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    std::string attachmentName;  // empty: no attachment in the setup pose
    BlendMode blendMode = BlendMode::Normal;
};

// Where an attachment's image lies on an atlas page (an attachment without one is drawn as a
// flat tint).
struct TextureRegion {
    int page = -1;
    // Corners of the region on the page in texture coordinates (0..1).
    float u = 0;
    float v = 0;
    float u2 = 1;
    float v2 = 1;
    bool rotated = false;  // stored turned a quarter counter-clockwise on the page
    // Whitespace stripped by the packer (offsets from the original's bottom-left), and the
    // packed and original sizes, in pixels.
    float offsetX = 0;
    float offsetY = 0;
    float width = 1;
    float height = 1;
    float originalWidth = 1;
    float originalHeight = 1;
};

enum class AttachmentType { Region, Mesh };

struct Attachment {
    AttachmentType type = AttachmentType::Region;
    std::string name;
    std::string path;  // the atlas region name
    Color color;
    std::optional<TextureRegion> region;  // absent when the atlas lacks it

    // Region attachments: the quad in bone space (x,y pairs: bottom-left, top-left, top-right,
    // bottom-right) and the texture coordinates of those corners.
    float quad[8] = {};
    float quadUVs[8] = {};

    // Mesh attachments. Unweighted: vertices holds x,y pairs in the slot bone's space.
    // Weighted: bones holds, per vertex, a count then that many bone indices, and vertices holds
    // x,y,weight triples for each (vertex, bone) pair.
    std::vector<int> bones;
    std::vector<float> vertices;
    int vertexCount = 0;
    std::vector<float> regionUVs;  // per vertex, 0..1 across the region
    std::vector<float> uvs;        // per vertex, on the atlas page
    std::vector<unsigned short> triangles;
    // A linked mesh that shares its parent's deform keys points at the parent; else null.
    const Attachment* deformSource = nullptr;

    bool isWeighted() const { return !bones.empty(); }
    // Length of a deform key for this mesh: one float per vertex coordinate (weighted: per pair).
    int deformLength() const;
};

// Attachments of one skin, keyed by slot index and attachment name.
struct Skin {
    std::string name;
    struct Entry {
        int slot;
        std::string name;
        std::shared_ptr<Attachment> attachment;
    };
    std::vector<Entry> entries;

    const Attachment* find(int slot, const std::string& attachmentName) const;
};

// Everything loaded from one skeleton file; shared read-only by the skeletons built from it.
struct SkeletonData {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::vector<Animation> animations;
    std::vector<std::string> eventNames;
    float width = 0;
    float height = 0;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Skin* defaultSkin() const;
    const Animation* findAnimation(const std::string& name) const;
};

}  // namespace skeleton
