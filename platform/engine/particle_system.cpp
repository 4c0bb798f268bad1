/*
 * Puts a particle effect into the scene graph: a plist definition configures an emitter that
 * simulates the particles, and drawing turns them into one batch of quads. A missing or malformed
 * definition still gives a working node, with a placeholder effect and picture. Each update passes
 * the emitter an origin in the space its position type calls for, and draw maps each particle's
 * startPos back from that same space. The forwarding methods use emitter_ unchecked, so one of the
 * init methods must succeed before they are called.
 */
#include "platform/engine/particle_system.h"

#include <cmath>
#include <filesystem>
#include <new>
#include <numbers>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/asset_report.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/particle_system_texture.h"
#include "platform/engine/plist_reader.h"
#include "platform/engine/random.h"
#include "platform/engine/texture.h"
#include "platform/engine/texture_cache.h"
#include "platform/render/canvas.h"
#include "platform/render/placeholder.h"

namespace engine {
namespace {

// Translates OpenGL blend factor numbers. OpenGL's 1 has no case of its own: it reaches the
// default together with unknown numbers.
render::BlendFactor toBlendFactor(int glFactor) {
    switch (glFactor) {
        case 0:
            return render::BlendFactor::Zero;
        case 0x300:
            return render::BlendFactor::SrcColor;
        case 0x301:
            return render::BlendFactor::OneMinusSrcColor;
        case 0x302:
            return render::BlendFactor::SrcAlpha;
        case 0x303:
            return render::BlendFactor::OneMinusSrcAlpha;
        case 0x304:
            return render::BlendFactor::DstAlpha;
        case 0x305:
            return render::BlendFactor::OneMinusDstAlpha;
        case 0x306:
            return render::BlendFactor::DstColor;
        case 0x307:
            return render::BlendFactor::OneMinusDstColor;
        default:
            return render::BlendFactor::One;
    }
}

// Particle colours reach the canvas premultiplied, so straight "over" becomes premultiplied "over".
render::BlendFunc blendFor(const ParticleSystemConfig& config) {
    render::BlendFunc blend{toBlendFactor(config.blendSource),
                            toBlendFactor(config.blendDestination)};
    // Keeping source alpha as the factor would multiply the colour by alpha twice: at alpha 0.5 a
    // full channel would add 0.25 instead of 0.5. Other factor pairs are left as the definition
    // gives them.
    if (blend == render::kStraightAlpha) blend = render::kPremultipliedAlpha;
    return blend;
}

// Rounds to the nearest step, so 0.5 gives 128. The value must lie between 0 and 1, since
// converting a float that does not fit a byte is undefined.
uint8_t unitToByte(float value) {
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

Texture* placeholderTexture(const std::string& fileName) {
    return Texture::createWithImage(render::makePlaceholder(fileName), fileName);
}

// Stands in for a missing or malformed definition: a small steady fountain of the file's
// placeholder picture, so the player still sees where the effect would be.
ParticleSystemConfig placeholderConfig() {
    ParticleSystemConfig config;
    // Eight particles a second, each living 1.5 seconds, make 12 at once, which just fits this
    // limit.
    config.maxParticles = 12;
    config.lifespan = 1.5f;
    config.emissionRate = 8;
    config.angle = 90;
    config.angleVariance = 60;
    config.speed = 60;
    config.startSize = 32;
    config.finishSize = 16;
    config.startColor = {1, 1, 1, 1};
    config.finishColor = {1, 1, 1, 0};
    return config;
}

// The texture a definition names: beside the definition first, then through the search paths;
// else the image embedded in the file; a named file found nowhere gives its missing-asset
// placeholder. A definition with neither draws untextured white quads.
Texture* loadTexture(const ParticleSystemConfig& config, const std::string& definitionPath,
                     const std::string& definitionName) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (!config.textureFileName.empty()) {
        namespace fs = std::filesystem;
        const fs::path beside = fs::path(definitionPath).parent_path() / config.textureFileName;
        const fs::path name(config.textureFileName);
        // Joining an absolute name would discard the definition's folder, and ".." would climb out
        // of it, so such names go straight to the search paths. The test is on plain text:
        // "a..b.png" is skipped here too.
        const bool safeName =
            name.is_relative() && config.textureFileName.find("..") == std::string::npos;
        // A name from the file may be too long for the file system: ask without throwing.
        std::error_code unreadable;
        if (safeName && !definitionPath.empty() && fs::is_regular_file(beside, unreadable)) {
            return cache->addImage(beside.string());
        }
        // With no embedded image to fall back on, the name goes to the cache even when the file is
        // not found.
        if (FileUtils::getInstance()->isFileExist(config.textureFileName) ||
            config.textureImageData.empty()) {
            return cache->addImage(config.textureFileName);
        }
    }
    if (!config.textureImageData.empty()) {
        if (std::optional<render::Image> image =
                decodeEmbeddedParticleImage(config.textureImageData)) {
            return Texture::createWithImage(std::move(*image), definitionName);
        }
        // The failure gives a placeholder rather than null, because null means a definition
        // without a picture and would draw plain white quads.
        reportMalformedAsset(definitionName, "embedded particle image cannot be decoded");
        return placeholderTexture(definitionName);
    }
    return nullptr;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return makeAutoreleased(new (std::nothrow) ParticleSystem(),
                            [&](ParticleSystem* made) { return made->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return makeAutoreleased(new (std::nothrow) ParticleSystemQuad(), [&](ParticleSystemQuad* made) {
        return made->initWithFile(plistFile);
    });
}

ParticleSystem::~ParticleSystem() {
    // Gives up the reference that setTexture took.
    if (texture_) texture_->release();
}

// A bad file is not a failure: it is reported and replaced by the placeholder effect. False comes
// back only when initWithConfig fails.
bool ParticleSystem::initWithFile(const std::string& plistFile) {
    file_ = plistFile;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    std::optional<ParticleSystemConfig> config;
    if (path.empty()) {
        reportMissingAsset(plistFile);
    } else {
        // Shared by reading and parsing, so the report carries the message of whichever step
        // failed.
        std::string error;
        std::optional<PlistValue> root = PlistReader::readFile(path, &error);
        if (root) config = ParticleSystemConfig::fromPlist(*root, &error);
        if (!config) reportMalformedAsset(plistFile, error);
    }
    if (!config) {
        if (!initWithConfig(placeholderConfig(), {})) return false;
        // Must follow initWithConfig, which sets it to true.
        loaded_ = false;
        setTexture(placeholderTexture(plistFile));
        return true;
    }
    if (!initWithConfig(*config, {})) return false;
    // The empty texture name passed above leaves the choice of texture to this call, which also
    // knows the definition's path.
    setTexture(loadTexture(*config, path, plistFile));
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleSystemConfig& config,
                                    const std::string& textureFile) {
    if (!Node::init()) return false;
    // The emitter receives its random source as a function. Calling init again replaces the
    // emitter, and the live particles go with it.
    emitter_ = std::make_unique<ParticleEmitter>(config, [] { return rand_minus1_1(); });
    loaded_ = true;
    setPosition(config.sourceX, config.sourceY);
    setAnchorPoint({0.5f, 0.5f});
    if (!textureFile.empty())
        setTexture(Director::getInstance()->getTextureCache()->addImage(textureFile));
    // The node is normally not running yet, so the update is registered paused and starts when the
    // node enters the scene.
    scheduleUpdate();
    return true;
}

void ParticleSystem::resetSystem() {
    emitter_->reset();
}

void ParticleSystem::stopSystem() {
    emitter_->stop();
}

bool ParticleSystem::isActive() const {
    return emitter_->isActive();
}

std::size_t ParticleSystem::getParticleCount() const {
    return emitter_->getParticleCount();
}

void ParticleSystem::setDuration(float seconds) {
    emitter_->setDuration(seconds);
}

float ParticleSystem::getDuration() const {
    return emitter_->getDuration();
}

void ParticleSystem::setEmissionRate(float perSecond) {
    emitter_->setEmissionRate(perSecond);
}

float ParticleSystem::getEmissionRate() const {
    return emitter_->getEmissionRate();
}

void ParticleSystem::setTotalParticles(int count) {
    emitter_->setTotalParticles(count);
}

int ParticleSystem::getTotalParticles() const {
    return emitter_->getTotalParticles();
}

void ParticleSystem::setPositionType(PositionType type) {
    emitter_->setPositionType(type);
}

ParticleSystem::PositionType ParticleSystem::getPositionType() const {
    return emitter_->config().positionType;
}

void ParticleSystem::setTexture(Texture* texture) {
    // Null, which loadTexture may return, leaves the node untextured.
    assignRetained(texture_, texture);
}

// Free particles are anchored in the world and Relative ones in the parent's space, so both stay
// behind when the node moves within that space. Grouped ones live in the node's own space and move
// with it, hence the zero origin.
Vec2 ParticleSystem::emitterOrigin() const {
    switch (emitter_->config().positionType) {
        case PositionType::Free:
            return convertToWorldSpace(Vec2::ZERO);
        case PositionType::Relative:
            return getPosition();
        case PositionType::Grouped:
            break;
    }
    return Vec2::ZERO;
}

void ParticleSystem::update(float dt) {
    emitter_->update(dt, emitterOrigin());
    // Without a parent the flag stays set, and the check repeats on the next update.
    if (autoRemoveOnFinish_ && emitter_->isFinished() && getParent()) {
        autoRemoveOnFinish_ = false;
        // Comes last because the parent's reference may be the only one, so no member may be used
        // after it.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(render::Canvas& canvas, const AffineTransform& nodeToCanvas) {
    const std::vector<Particle>& particles = emitter_->particles();
    if (particles.empty()) return;
    const PositionType type = emitter_->config().positionType;
    const AffineTransform nodeToWorld = getNodeToWorldTransform();
    // A node squashed to nothing shows nothing (and has no inverse to place free particles).
    if (!AffineTransformIsInvertible(nodeToWorld)) return;
    const AffineTransform worldToNode = AffineTransformInvert(nodeToWorld);
    // The node's own transform is a factor of the product checked above, which could not be
    // inverted if this one had no inverse.
    const AffineTransform parentToNode = getParentToNodeTransform();
    const float opacity = static_cast<float>(getOpacity()) / 255.0f;
    // Without a texture, 1 by 1 makes the quads square.
    const float texWidth = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 1.0f;
    const float texHeight = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 1.0f;
    // Square particles keep the texture's aspect within the size.
    const float longest = std::max(texWidth, texHeight);

    // Clearing keeps the capacity, so the buffers are reused from frame to frame.
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles) {
        // Where the particle's own frame of reference now lies in this node's space.
        Vec2 base;
        // With startPos (100, 50) and an unscaled, unrotated node now at (130, 50) in the world,
        // base is (-30, 0): the particle stays put while the node moves on. Grouped particles keep
        // a base of zero.
        if (type == PositionType::Free) base = PointApplyAffineTransform(p.startPos, worldToNode);
        if (type == PositionType::Relative)
            base = PointApplyAffineTransform(p.startPos, parentToNode);
        const Vec2 centre = base + p.pos;
        // Negated because rotation is clockwise while y points up, as in the node's own transform.
        const float radians = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        // The longer side of the texture takes the full size: size 32 with a 64 by 32 texture
        // gives halves of 16 and 8, a quad of 32 by 16.
        const float halfX = p.size * 0.5f * texWidth / longest;
        const float halfY = p.size * 0.5f * texHeight / longest;
        // Only the node's opacity is applied, not its colour. It scales alpha before the
        // conversion to a byte: alpha 0.5 at opacity 128 gives 64.
        const render::Color color =
            render::vertexColor(unitToByte(p.color.r), unitToByte(p.color.g), unitToByte(p.color.b),
                                unitToByte(p.color.a * opacity));
        // Read before the corners are added, so it is the index of this particle's first vertex.
        const auto first = static_cast<uint32_t>(vertices_.size());
        // Each row is x, y, u, v, counter-clockwise from the bottom left. The bottom corners have
        // v = 1 because y points up while v runs down the image.
        const float corners[4][4] = {{-halfX, -halfY, 0, 1},
                                     {halfX, -halfY, 1, 1},
                                     {halfX, halfY, 1, 0},
                                     {-halfX, halfY, 0, 0}};
        for (const auto& corner : corners) {
            // Turns the corner about the particle's centre in node space; the node's own scale and
            // rotation follow with nodeToCanvas.
            const Vec2 local{centre.x + corner[0] * cosine - corner[1] * sine,
                             centre.y + corner[0] * sine + corner[1] * cosine};
            const Vec2 pixel = PointApplyAffineTransform(local, nodeToCanvas);
            vertices_.push_back({pixel.x, pixel.y, corner[2], corner[3], color});
        }
        // Two triangles share the diagonal from corner 0 to corner 2. The second particle starts
        // at vertex 4 and adds 4, 5, 6, 4, 6, 7.
        for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + index);
    }
    render::DrawState state;
    state.blend = blendFor(emitter_->config());
    if (texture_) state.sampling = texture_->getSampling();
    // All particles go out in one call. The vertices are already in canvas pixels, so the default
    // transform is passed instead of nodeToCanvas, which would otherwise apply twice.
    canvas.drawTriangles(texture_ ? &texture_->getImage() : nullptr, vertices_, indices_,
                         render::Affine{}, state);
}

}  // namespace engine
