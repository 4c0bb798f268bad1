/*
 * Parses skeleton JSON into a context that gathers data, notes and the first obstacle, then
 * publishes the data only if each section reads well. A failure in any section leaves the data
 * null, so callers never see a half-read skeleton.
 */
#include "platform/skeleton/skeleton_loader.h"

#include "platform/skeleton/load_context.h"

namespace skeleton {

LoadResult loadSkeletonData(std::string_view jsonText, const Atlas* atlas, float scale) {
    LoadResult result;
    json::Document document;
    if (!json::parse(jsonText, document, &result.error)) {
        return result;
    }
    const json::Value* root = &document;
    if (!root->IsObject()) {
        result.error = "the file is not a JSON object";
        return result;
    }
    LoadContext context(atlas, scale);
    if (const json::Value* header = context.objectField(*root, "skeleton")) {
        // A bad number does not return here; the context.ok() test below stops the load.
        context.readNumber(*header, "width", context.data().width);
        context.readNumber(*header, "height", context.data().height);
        context.data().width *= scale;
        context.data().height *= scale;
    }
    for (const char* constraints : {"ik", "transform", "path"}) {
        const json::Value* list = json::find(*root, constraints);
        // An empty array means the feature is not used, so it earns no note.
        if (list != nullptr && !(list->IsArray() && list->Empty())) {
            context.note(std::string("'") + constraints + "' constraints ignored");
        }
    }
    // The order matters: slots find their bones by name among those already read. The chain stops
    // at the first section that fails.
    if (context.ok() && readBones(context, *root) && readSlots(context, *root) &&
        readSkins(context, *root) && readEvents(context, *root) && readAnimations(context, *root)) {
        result.data = std::make_shared<SkeletonData>(std::move(context.data()));
    }
    result.error = context.error();
    result.notes = context.takeNotes();
    return result;
}

}  // namespace skeleton
