/*
 * Reads the skins of a skeleton's JSON and builds the attachments in them. readSkins accepts both
 * layouts of the "skins" value and hands each skin to readSkin, which calls readAttachment for
 * each item. Regions become a finished quad and meshes get their vertices at once, while linked
 * meshes go on a pending list. resolveLinks fills those after all skins are read, because a parent
 * may stand in a later skin. Malformed input goes to context.fail and ends the load; a missing
 * atlas region or an unknown attachment type is only noted.
 */
#include <cmath>
#include <numbers>

#include "platform/skeleton/load_context.h"

namespace skeleton {

namespace {

constexpr size_t kMaxMeshVertices = 65536;  // triangle indices are 16-bit

// A linked mesh waiting for its parent's geometry. `mesh` is shared with the skin entry, so
// filling it in through the link also completes the attachment in the skin.
struct PendingLink {
    std::shared_ptr<Attachment> mesh;
    int slot;
    std::string parent;
    std::string skin;
    bool inheritDeform;
};

// An empty result is not an error: without an atlas it is silent, and with an unknown path it
// leaves a note. Callers then build the attachment without a region.
std::optional<TextureRegion> lookupRegion(LoadContext& context, const std::string& path) {
    if (context.atlas() == nullptr) {
        return std::nullopt;
    }
    const AtlasRegion* found = context.atlas()->findRegion(path);
    if (found == nullptr) {
        context.note("atlas has no region '" + path + "'");
        return std::nullopt;
    }
    TextureRegion region;
    region.page = found->page;
    region.u = found->u;
    region.v = found->v;
    region.u2 = found->u2;
    region.v2 = found->v2;
    region.rotated = found->degrees == 90;
    region.offsetX = found->offsetX;
    region.offsetY = found->offsetY;
    // Width and height stay those of the unrotated image, while u, v, u2 and v2 span the rectangle
    // as it lies on the page. Code that uses both must look at `rotated`.
    region.width = static_cast<float>(found->width);
    region.height = static_cast<float>(found->height);
    region.originalWidth = static_cast<float>(found->originalWidth);
    region.originalHeight = static_cast<float>(found->originalHeight);
    return region;
}

// The defaults apply when the JSON leaves a field out. readAttachment multiplies position and size
// by the load scale, the default size included, but not rotation or the scale factors.
struct RegionPlacement {
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    float width = 32;
    float height = 32;
};

// The quad of a region attachment in bone space, taking the packer's stripped whitespace into
// account, and the texture coordinates of its corners.
void placeRegion(Attachment& attachment, const RegionPlacement& p) {
    TextureRegion r = attachment.region.value_or(TextureRegion{});
    // With no atlas region the image counts as unstripped: packed and original size both equal the
    // placement's size, so the units below come out as plain scaleX and scaleY.
    if (!attachment.region) {
        r.width = r.originalWidth = p.width;
        r.height = r.originalHeight = p.height;
    }
    // Bone units per image pixel. With width 100, original width 200 and scaleX 1 the unit is 0.5;
    // a packed part 120 wide at offset 20 then runs from -50 + 10 = -40 to -40 + 60 = 20. A zero
    // original size gives unit 0 instead of a division by zero.
    float unitX = r.originalWidth > 0 ? p.width / r.originalWidth * p.scaleX : 0;
    float unitY = r.originalHeight > 0 ? p.height / r.originalHeight * p.scaleY : 0;
    float left = -p.width / 2 * p.scaleX + r.offsetX * unitX;
    float bottom = -p.height / 2 * p.scaleY + r.offsetY * unitY;
    float right = left + r.width * unitX;
    float top = bottom + r.height * unitY;
    float radians = p.rotation * std::numbers::pi_v<float> / 180;
    float cos = std::cos(radians);
    float sin = std::sin(radians);
    // The order is bottom left, top left, top right, bottom right. The coordinate tables below
    // must keep the same order, or the image is drawn twisted.
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 4; ++i) {
        float cx = corners[i * 2];
        float cy = corners[i * 2 + 1];
        // Rotates about the attachment's own centre and then moves it: at 90 degrees the corner
        // (10, 0) goes to (0, 10) before x and y are added.
        attachment.quad[i * 2] = cx * cos - cy * sin + p.x;
        attachment.quad[i * 2 + 1] = cx * sin + cy * cos + p.y;
    }
    // Page v grows downwards. A rotated region was packed turned a quarter counter-clockwise.
    const float straight[8] = {r.u, r.v2, r.u, r.v, r.u2, r.v, r.u2, r.v2};
    // The image's up direction points left on the page here, so its bottom left corner sits at
    // (u2, v2) and its top left corner at (u, v2).
    const float turned[8] = {r.u2, r.v2, r.u, r.v2, r.u, r.v, r.u2, r.v};
    const float* uvs = r.rotated ? turned : straight;
    std::copy(uvs, uvs + 8, attachment.quadUVs);
}

// Region coordinates (0..1 over the original image, v down) to page coordinates.
void computeMeshUVs(Attachment& mesh) {
    // `regionUVs` is kept unchanged because linked meshes copy it and map it to their own region.
    // Without a region the two sets stay equal.
    mesh.uvs = mesh.regionUVs;
    if (!mesh.region) {
        return;
    }
    const TextureRegion& r = *mesh.region;
    // Whitespace the packer stripped: the packed part starts this far into the original image.
    float topStrip = r.originalHeight - r.height - r.offsetY;
    for (size_t i = 0; i + 1 < mesh.uvs.size(); i += 2) {
        float px = r.width > 0 ? (mesh.regionUVs[i] * r.originalWidth - r.offsetX) / r.width : 0;
        float py =
            r.height > 0 ? (mesh.regionUVs[i + 1] * r.originalHeight - topStrip) / r.height : 0;
        if (r.rotated) {
            // In a turned region the image's x runs up the page and its y runs to the right, so px
            // drives v, starting from v2, and py drives u. This matches the `turned` table in
            // placeRegion.
            mesh.uvs[i] = r.u + py * (r.u2 - r.u);
            mesh.uvs[i + 1] = r.v2 - px * (r.v2 - r.v);
        } else {
            mesh.uvs[i] = r.u + px * (r.u2 - r.u);
            mesh.uvs[i + 1] = r.v + py * (r.v2 - r.v);
        }
    }
}

// Appends to `out`, which keeps the values read so far if a later item fails.
bool readFloats(LoadContext& context, const json::Value& array, std::vector<float>& out) {
    out.reserve(array.Size());
    for (const json::Value& item : array.GetArray()) {
        float value = 0;
        if (!context.toFloat(item, value)) {
            return false;
        }
        out.push_back(value);
    }
    return true;
}

// The uvs are read first because their number fixes the vertex count, which bounds the triangle
// indices and decides how the vertex array is understood.
bool readMesh(LoadContext& context, const json::Value& item, Attachment& mesh) {
    const json::Value* uvs = context.arrayField(item, "uvs");
    const json::Value* triangles = context.arrayField(item, "triangles");
    const json::Value* vertices = context.arrayField(item, "vertices");
    if (uvs == nullptr || triangles == nullptr || vertices == nullptr) {
        return context.fail("mesh '" + mesh.name + "' needs uvs, triangles and vertices");
    }
    if (!readFloats(context, *uvs, mesh.regionUVs)) {
        return false;
    }
    if (mesh.regionUVs.size() % 2 != 0 || mesh.regionUVs.size() / 2 > kMaxMeshVertices) {
        return context.fail("mesh '" + mesh.name + "' has a bad uv count");
    }
    mesh.vertexCount = static_cast<int>(mesh.regionUVs.size() / 2);
    for (const json::Value& index : triangles->GetArray()) {
        // A value that is not a number becomes -1 and so fails the same range test. Testing as a
        // double, before the cast, keeps fractions and large values from being silently cut to 16
        // bits.
        double n = index.IsNumber() ? index.GetDouble() : -1;
        if (n < 0 || n >= mesh.vertexCount || n != std::floor(n)) {
            return context.fail("mesh '" + mesh.name + "' has a bad triangle index");
        }
        mesh.triangles.push_back(static_cast<unsigned short>(n));
    }
    if (mesh.triangles.size() % 3 != 0) {
        return context.fail("mesh '" + mesh.name + "' has a partial triangle");
    }
    std::vector<float> raw;
    if (!readFloats(context, *vertices, raw)) {
        return false;
    }
    float scale = context.scale();
    // As many numbers as uvs means a plain x, y pair per vertex, and `bones` stays empty. Weighted
    // data cannot be mistaken for this, as it takes at least five numbers per vertex.
    if (raw.size() == mesh.regionUVs.size()) {
        for (float& v : raw) {
            v *= scale;
        }
        mesh.vertices = std::move(raw);
        return true;
    }
    // Weighted: per vertex a bone count, then that many (bone, x, y, weight).
    size_t boneCount = context.data().bones.size();
    size_t pos = 0;
    for (int v = 0; v < mesh.vertexCount; ++v) {
        // Running out of data gives -1, which fails the test below.
        float count = pos < raw.size() ? raw[pos++] : -1;
        // Once this holds, the inner loop can read its four numbers per bone without further
        // bounds checks. The product is taken in double, and the cast to int comes after, so a
        // huge count cannot overflow.
        if (count < 1 || count != std::floor(count) ||
            static_cast<double>(count) * 4 > static_cast<double>(raw.size() - pos)) {
            return context.fail("mesh '" + mesh.name + "' has bad vertex weights");
        }
        int n = static_cast<int>(count);
        // `bones` interleaves counts and indices, while `vertices` holds x, y, weight triples. A
        // vertex bound to bones 0 and 3 adds 2, 0, 3 to `bones` and six floats to `vertices`.
        mesh.bones.push_back(n);
        for (int i = 0; i < n; ++i) {
            float bone = raw[pos];
            if (bone < 0 || bone >= static_cast<float>(boneCount) || bone != std::floor(bone)) {
                return context.fail("mesh '" + mesh.name + "' weights an unknown bone");
            }
            mesh.bones.push_back(static_cast<int>(bone));
            mesh.vertices.push_back(raw[pos + 1] * scale);
            mesh.vertices.push_back(raw[pos + 2] * scale);
            // The weight is a share, not a length, so the load scale does not apply to it.
            mesh.vertices.push_back(raw[pos + 3]);
            pos += 4;
        }
    }
    if (pos != raw.size()) {
        return context.fail("mesh '" + mesh.name + "' has extra vertex data");
    }
    return true;
}

// Returns true with `out` still empty for a type it does not handle, so callers must check `out`
// before they store it.
bool readAttachment(LoadContext& context, int slot, const std::string& key, const json::Value& item,
                    std::shared_ptr<Attachment>& out, std::vector<PendingLink>& links) {
    if (!item.IsObject()) {
        return context.fail("attachment '" + key + "' must be an object");
    }
    std::string type = "region";
    auto attachment = std::make_shared<Attachment>();
    attachment->name = key;
    if (!context.readString(item, "type", type) ||
        !context.readString(item, "name", attachment->name) ||
        !context.readColor(item, "color", attachment->color)) {
        return false;
    }
    // Has to follow the reading of the name, as each falls back on the one before: key "hat" with
    // name "hats/red" and no path looks up "hats/red" in the atlas.
    attachment->path = attachment->name;
    if (!context.readString(item, "path", attachment->path)) {
        return false;
    }
    float scale = context.scale();
    if (type == "region") {
        RegionPlacement p;
        if (!context.readNumber(item, "x", p.x) || !context.readNumber(item, "y", p.y) ||
            !context.readNumber(item, "rotation", p.rotation) ||
            !context.readNumber(item, "scaleX", p.scaleX) ||
            !context.readNumber(item, "scaleY", p.scaleY) ||
            !context.readNumber(item, "width", p.width) ||
            !context.readNumber(item, "height", p.height)) {
            return false;
        }
        p.x *= scale;
        p.y *= scale;
        p.width *= scale;
        p.height *= scale;
        attachment->type = AttachmentType::Region;
        attachment->region = lookupRegion(context, attachment->path);
        placeRegion(*attachment, p);
    } else if (type == "mesh") {
        attachment->type = AttachmentType::Mesh;
        attachment->region = lookupRegion(context, attachment->path);
        if (!readMesh(context, item, *attachment)) {
            return false;
        }
        computeMeshUVs(*attachment);
    } else if (type == "linkedmesh") {
        attachment->type = AttachmentType::Mesh;
        attachment->region = lookupRegion(context, attachment->path);
        // The link holds a second reference to the attachment, whose geometry is still empty. Its
        // texture coordinates are computed in resolveLinks, once the parent's uvs are there. With
        // no skin given, the parent is looked for in "default".
        PendingLink link{attachment, slot, "", "default", true};
        if (!context.readRequiredString(item, "parent", link.parent) ||
            !context.readString(item, "skin", link.skin) ||
            !context.readBool(item, "deform", link.inheritDeform)) {
            return false;
        }
        links.push_back(std::move(link));
    } else {
        context.note("attachments of type '" + type + "' ignored");
        return true;
    }
    out = std::move(attachment);
    return true;
}

bool readSkin(LoadContext& context, const std::string& name, const json::Value& slots,
              std::vector<PendingLink>& links) {
    SkeletonData& data = context.data();
    if (!slots.IsObject()) {
        return context.fail("skin '" + name + "' must be an object");
    }
    // Links name their parent's skin, so a skin name has to lead to exactly one skin.
    if (data.findSkin(name) != nullptr) {
        return context.fail("two skins named '" + name + "'");
    }
    Skin skin;
    skin.name = name;
    for (const auto& [slotName, attachments] : json::members(slots)) {
        int slot = data.findSlot(slotName);
        if (slot < 0) {
            return context.fail("skin '" + name + "' names an unknown slot '" + slotName + "'");
        }
        if (!attachments.IsObject()) {
            return context.fail("attachments of slot '" + slotName + "' must be an object");
        }
        for (const auto& [key, item] : json::members(attachments)) {
            std::shared_ptr<Attachment> attachment;
            if (!readAttachment(context, slot, key, item, attachment, links)) {
                return false;
            }
            // Attachments of ignored types have no object and get no entry; a link that names one
            // as parent fails later.
            if (attachment) {
                skin.entries.push_back(Skin::Entry{slot, key, std::move(attachment)});
            }
        }
    }
    // Added only when complete, so a skin that fails part way does not reach the skeleton data.
    data.skins.push_back(std::move(skin));
    return true;
}

bool resolveLinks(LoadContext& context, std::vector<PendingLink>& links) {
    // Parents may be linked meshes themselves: resolve in passes until nothing changes.
    while (!links.empty()) {
        size_t before = links.size();
        for (auto it = links.begin(); it != links.end();) {
            const Skin* skin = context.data().findSkin(it->skin);
            const Attachment* parent = skin ? skin->find(it->slot, it->parent) : nullptr;
            // All skins are in place by now, so a parent not found here will not turn up in a
            // later pass.
            if (parent == nullptr || parent->type != AttachmentType::Mesh) {
                return context.fail("linked mesh '" + it->mesh->name + "' has no parent mesh '" +
                                    it->parent + "'");
            }
            // A parent that is itself pending has no geometry to copy yet. If C links to B and B
            // to A, with C first in the list, the first pass skips C and fills B, and the second
            // fills C.
            bool parentPending = false;
            for (const PendingLink& other : links) {
                parentPending = parentPending || other.mesh.get() == parent;
            }
            if (parentPending) {
                ++it;
                continue;
            }
            Attachment& mesh = *it->mesh;
            mesh.bones = parent->bones;
            mesh.vertices = parent->vertices;
            mesh.vertexCount = parent->vertexCount;
            mesh.regionUVs = parent->regionUVs;
            mesh.triangles = parent->triangles;
            if (it->inheritDeform) {
                // Points straight at the first mesh of an inheriting chain, because applyDeform
                // follows `deformSource` just one step. It is a raw pointer, so the parent must
                // live as long as this mesh.
                mesh.deformSource = parent->deformSource ? parent->deformSource : parent;
            }
            // Uses the linked mesh's own region, so it shares the parent's shape but can show
            // another image.
            computeMeshUVs(mesh);
            it = links.erase(it);
        }
        // A pass that fills nothing means that the remaining links wait for each other. A mesh
        // that names itself as parent ends up here too.
        if (links.size() == before) {
            return context.fail("linked meshes refer to each other in a loop");
        }
    }
    return true;
}

}  // namespace

// Bones and slots must already be in the context's data, since slots are looked up by name and
// weights are checked against the number of bones. A skeleton without "skins" is accepted.
bool readSkins(LoadContext& context, const json::Value& root) {
    const json::Value* skins = json::find(root, "skins");
    if (skins == nullptr) {
        return context.ok();
    }
    std::vector<PendingLink> links;
    if (skins->IsObject()) {
        for (const auto& [name, slots] : json::members(*skins)) {
            if (!readSkin(context, name, slots, links)) {
                return false;
            }
        }
    } else if (skins->IsArray()) {
        for (const json::Value& item : skins->GetArray()) {
            std::string name;
            if (!item.IsObject() || !context.readRequiredString(item, "name", name)) {
                return context.fail("a skin needs a name");
            }
            for (const char* unsupported : {"bones", "ik", "transform", "path"}) {
                if (json::find(item, unsupported) != nullptr) {
                    context.note(std::string("skin '") + unsupported + "' lists ignored");
                }
            }
            const json::Value* attachments = json::find(item, "attachments");
            // Stands in for a missing "attachments" object, so the skin is still added, with no
            // entries.
            const json::Value none(rapidjson::kObjectType);
            if (!readSkin(context, name, attachments ? *attachments : none, links)) {
                return false;
            }
        }
    } else {
        return context.fail("'skins' must be an object or an array");
    }
    // Must come after the loops above, so that a link can refer to a skin that stands later in the
    // file.
    return resolveLinks(context, links);
}

}  // namespace skeleton
