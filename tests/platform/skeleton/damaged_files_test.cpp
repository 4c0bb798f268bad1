// Damaged copies of good files: each either loads into something that poses and draws safely or
// is rejected; none may crash or read out of bounds (this runs under the sanitizers too).
#include <gtest/gtest.h>

#include <string>

#include "fixture_skeleton.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/atlas.h"
#include "platform/skeleton/attachment_vertices.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_loader.h"

namespace skeleton {
namespace {

// Loads the text and, when it loads, plays every animation and computes every vertex.
void exercise(const std::string& json, const Atlas* atlas) {
    LoadResult result = loadSkeletonData(json, atlas, 1);
    // A rejected file is a valid outcome, but it must come with a reason.
    if (!result.data) {
        EXPECT_FALSE(result.error.empty());
        return;
    }
    Skeleton skeleton(result.data);
    std::vector<float> vertices;
    for (const Animation& animation : result.data->animations) {
        // The state is new for each animation while the skeleton is shared, so each one is applied
        // on top of the pose the previous one left.
        AnimationState state;
        state.setAnimation(0, animation, true);
        // These are steps, not moments: the state is posed at 0, 0.3 and 1.5 s. The zero step
        // applies the very first frame, and looping keeps later steps inside short animations.
        for (float time : {0.0f, 0.3f, 1.2f}) {
            state.update(time);
            state.apply(skeleton);
            // World transforms have to follow apply, since the vertices computed below are placed
            // with the bones as just posed.
            skeleton.updateWorldTransform();
            for (const auto& slot : skeleton.getSlots()) {
                if (slot->getAttachment() != nullptr) {
                    computeWorldVertices(skeleton, *slot, *slot->getAttachment(), vertices);
                }
            }
        }
    }
}

TEST(DamagedFilesTest, TruncatedAndAlteredSkeletonsNeverCrash) {
    const std::string good = kFixtureSkeleton;
    // Its two regions share one page side by side, so altered skeletons are also tried with an
    // atlas to resolve their attachments against.
    std::optional<Atlas> atlas = parseAtlas(
        "p.png\nsize: 64,32\nbody\n  xy: 0, 0\n  size: 32, 32\nglass\n"
        "  xy: 32, 0\n  size: 32, 32\n",
        nullptr);
    ASSERT_TRUE(atlas);
    // Starts with the empty text and cuts every seventh length; a file that stops short must be
    // refused, never loaded in part.
    for (size_t length = 0; length < good.size(); length += 7) {
        EXPECT_FALSE(loadSkeletonData(good.substr(0, length), nullptr, 1).data) << length;
    }
    for (size_t at = 0; at < good.size(); ++at) {
        // Puts a digit, a sign and a quote in place of each byte in turn, which changes numbers,
        // names and the structure itself. Some results are still valid, so exercise accepts either
        // outcome.
        for (char replacement : {'9', '-', '"'}) {
            std::string damaged = good;
            damaged[at] = replacement;
            exercise(damaged, &*atlas);
        }
    }
}

TEST(DamagedFilesTest, TruncatedAndAlteredAtlasesNeverCrash) {
    const std::string good =
        "p.png\nsize: 64,32\nfilter: Linear,Linear\nbody\n  rotate: true\n  xy: 0, 0\n"
        "  size: 32, 32\n  orig: 40, 40\n  offset: 2, 3\n";
    for (size_t at = 0; at < good.size(); ++at) {
        // Besides a digit and a sign, these are the characters that separate fields and lines in
        // the format, so a change can split or join them.
        for (char replacement : {'9', '-', ',', '\n', ':'}) {
            std::string damaged = good;
            damaged[at] = replacement;
            std::string error;
            std::optional<Atlas> atlas = parseAtlas(damaged, &error);
            if (atlas) {
                for (const AtlasRegion& region : atlas->regions) {
                    // Whatever is accepted has to be usable without more checks: the page index
                    // must exist, and the right and bottom edges must stay on the page.
                    EXPECT_GE(region.page, 0);
                    EXPECT_LT(region.page, static_cast<int>(atlas->pages.size()));
                    EXPECT_LE(region.u2, 1.0f);
                    EXPECT_LE(region.v2, 1.0f);
                }
            } else {
                EXPECT_FALSE(error.empty());
            }
        }
        // A cut text may still be a complete smaller atlas, so the result is not checked; the call
        // only has to return, here with no place to put an error.
        parseAtlas(good.substr(0, at), nullptr);
    }
}

}  // namespace
}  // namespace skeleton
