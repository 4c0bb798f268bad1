/*
 * Turns an attachment's stored bone-local coordinates into skeleton space using the world
 * transforms already held by the bones, so those must be up to date before the call. A region or
 * an unweighted mesh goes through the slot's bone alone, while a weighted mesh names its own bones
 * and leaves the slot's bone unused. The output vector is resized to fit, so one buffer can serve
 * many calls.
 */
#include "platform/skeleton/attachment_vertices.h"

namespace skeleton {

namespace {

void regionVertices(const Bone& bone, const Attachment& region, std::vector<float>& out) {
    out.resize(8);
    for (int i = 0; i < 8; i += 2) {
        bone.toWorld(region.quad[i], region.quad[i + 1], out[static_cast<size_t>(i)],
                     out[static_cast<size_t>(i + 1)]);
    }
}

void meshVertices(const Skeleton& skeleton, const Bone& slotBone, const Slot& slot,
                  const Attachment& mesh, std::vector<float>& out) {
    const std::vector<float>& deform = slot.getDeform();
    // The deform is taken whole or not at all: with any other length, the mesh keeps its
    // undeformed shape.
    bool deformed = deform.size() == static_cast<size_t>(mesh.deformLength());
    size_t count = static_cast<size_t>(mesh.vertexCount);
    out.resize(count * 2);
    if (!mesh.isWeighted()) {
        for (size_t i = 0; i < count * 2; i += 2) {
            float x = mesh.vertices[i] + (deformed ? deform[i] : 0);
            float y = mesh.vertices[i + 1] + (deformed ? deform[i + 1] : 0);
            slotBone.toWorld(x, y, out[i], out[i + 1]);
        }
        return;
    }
    const std::vector<Bone>& bones = skeleton.getBones();
    // mesh.bones holds, per vertex, a count and then that many bone indices; mesh.vertices holds
    // x, y, weight per pair. With bones 2,0,3,1,3, vertex 0 blends bones 0 and 3 (pairs 0 and 1),
    // and vertex 1 follows bone 3 through pair 2, whose x is vertices[6] and offset deform[4].
    size_t b = 0;     // into mesh.bones
    size_t pair = 0;  // (vertex, bone) pairs so far
    for (size_t v = 0; v < count; ++v) {
        int influences = mesh.bones[b++];
        float wx = 0;
        float wy = 0;
        for (int i = 0; i < influences; ++i, ++pair) {
            const Bone& bone = bones[static_cast<size_t>(mesh.bones[b++])];
            float x = mesh.vertices[pair * 3] + (deformed ? deform[pair * 2] : 0);
            float y = mesh.vertices[pair * 3 + 1] + (deformed ? deform[pair * 2 + 1] : 0);
            float weight = mesh.vertices[pair * 3 + 2];
            float px = 0;
            float py = 0;
            bone.toWorld(x, y, px, py);
            // Weights are used as stored, without normalising, and a vertex with no influences
            // ends at 0,0.
            wx += px * weight;
            wy += py * weight;
        }
        out[v * 2] = wx;
        out[v * 2 + 1] = wy;
    }
}

}  // namespace

void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, const Attachment& attachment,
                          std::vector<float>& out) {
    const Bone& bone = skeleton.getBones()[static_cast<size_t>(slot.getBoneIndex())];
    if (attachment.type == AttachmentType::Region) {
        regionVertices(bone, attachment, out);
    } else {
        meshVertices(skeleton, bone, slot, attachment, out);
    }
}

}  // namespace skeleton
