/*
 * Builds a particle plist as text, parses it with PlistReader and checks what
 * ParticleSystemConfig::fromPlist makes of it. The tests start from one complete definition and
 * change a few fields through overrides, covering a full read, values that are clamped and
 * definitions that are refused. Parsing and conversion are separate steps that report through the
 * same error string.
 */
#include "platform/engine/particle_system_config.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/plist_reader.h"

namespace engine {
namespace {

// A complete definition; `overrides` replace or add fields, a field mapped to "" is left out.
std::string definition(const std::map<std::string, std::string>& overrides = {}) {
    // Values are whole plist elements, so an override can change a field's type as well as its
    // number. They are pasted in unescaped and must be valid XML. Emission rate and position type
    // are left out on purpose of the defaults checked below, so adding them here would change what
    // those checks prove.
    std::map<std::string, std::string> fields{
        {"angle", "<real>90</real>"},
        {"angleVariance", "<real>10</real>"},
        {"blendFuncDestination", "<integer>1</integer>"},
        {"blendFuncSource", "<integer>770</integer>"},
        {"duration", "<real>-1</real>"},
        {"emitterType", "<real>1</real>"},
        {"finishColorAlpha", "<real>0</real>"},
        {"finishColorBlue", "<real>0.25</real>"},
        {"finishColorGreen", "<real>0.5</real>"},
        {"finishColorRed", "<real>0.75</real>"},
        {"finishColorVarianceAlpha", "<real>0.1</real>"},
        {"finishColorVarianceBlue", "<real>0.2</real>"},
        {"finishColorVarianceGreen", "<real>0.3</real>"},
        {"finishColorVarianceRed", "<real>0.4</real>"},
        {"finishParticleSize", "<real>-1</real>"},
        {"finishParticleSizeVariance", "<real>2</real>"},
        {"gravityx", "<real>3</real>"},
        {"gravityy", "<real>-40</real>"},
        {"maxRadius", "<real>100</real>"},
        {"maxRadiusVariance", "<real>5</real>"},
        {"minRadius", "<real>20</real>"},
        {"minRadiusVariance", "<real>1</real>"},
        {"particleLifespan", "<real>2</real>"},
        {"particleLifespanVariance", "<real>0.5</real>"},
        {"radialAccelVariance", "<real>6</real>"},
        {"radialAcceleration", "<real>7</real>"},
        {"rotatePerSecond", "<real>45</real>"},
        {"rotatePerSecondVariance", "<real>4</real>"},
        {"rotationEnd", "<real>180</real>"},
        {"rotationEndVariance", "<real>8</real>"},
        {"rotationIsDir", "<true/>"},
        {"rotationStart", "<real>30</real>"},
        {"rotationStartVariance", "<real>9</real>"},
        {"sourcePositionVariancex", "<real>11</real>"},
        {"sourcePositionVariancey", "<real>12</real>"},
        {"sourcePositionx", "<real>160</real>"},
        {"sourcePositiony", "<real>240</real>"},
        {"speed", "<real>150</real>"},
        {"speedVariance", "<real>13</real>"},
        {"startColorAlpha", "<real>1</real>"},
        {"startColorBlue", "<real>0.1</real>"},
        {"startColorGreen", "<real>0.2</real>"},
        {"startColorRed", "<real>0.3</real>"},
        {"startColorVarianceAlpha", "<real>0</real>"},
        {"startColorVarianceBlue", "<real>0.05</real>"},
        {"startColorVarianceGreen", "<real>0.06</real>"},
        {"startColorVarianceRed", "<real>0.07</real>"},
        {"startParticleSize", "<real>32</real>"},
        {"startParticleSizeVariance", "<real>4</real>"},
        {"tangentialAccelVariance", "<real>14</real>"},
        {"tangentialAcceleration", "<real>15</real>"},
        {"textureFileName", "<string>leaf.png</string>"},
        {"textureImageData", "<string>H4sI</string>"},
        {"yCoordFlipped", "<integer>1</integer>"},
        {"configName", "<string>leaves</string>"},
        {"maxParticles", "<integer>50</integer>"},
    };
    for (const auto& [key, value] : overrides) fields[key] = value;
    std::string body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : fields) {
        // An empty value drops the key altogether. To test an empty string, pass an empty string
        // element instead.
        if (!value.empty()) body += "<key>" + key + "</key>" + value + "\n";
    }
    return body + "</dict></plist>";
}

// Stops at the first step that fails, leaving that step's message in the error. The result alone
// does not tell a syntax error from a refused definition.
std::optional<ParticleSystemConfig> load(const std::string& document, std::string* error) {
    auto root = PlistReader::parse(document, error);
    if (!root) return std::nullopt;
    return ParticleSystemConfig::fromPlist(*root, error);
}

TEST(ParticleSystemConfig, ReadsEveryField) {
    std::string error;
    auto config = load(definition(), &error);
    ASSERT_TRUE(config) << error;
    const ParticleSystemConfig& c = *config;
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_EQ(c.duration, -1);
    EXPECT_EQ(c.emissionRate, 25);  // maxParticles / lifespan
    EXPECT_EQ(c.emitterMode, ParticleSystemConfig::EmitterMode::Radius);
    // The definition has no position type, so this is the default. An out-of-range number gives a
    // different result, as the clamping test shows.
    EXPECT_EQ(c.positionType, ParticleSystemConfig::PositionType::Free);
    EXPECT_EQ(c.angle, 90);
    EXPECT_EQ(c.angleVariance, 10);
    EXPECT_EQ(c.lifespan, 2);
    EXPECT_EQ(c.lifespanVariance, 0.5f);
    EXPECT_EQ(c.startSize, 32);
    EXPECT_EQ(c.startSizeVariance, 4);
    // The -1 in the file is kept as a marker and not replaced by the start size of 32, so code
    // that uses the finish size has to resolve it.
    EXPECT_EQ(c.finishSize, ParticleSystemConfig::kStartSizeEqualToEndSize);
    EXPECT_EQ(c.finishSizeVariance, 2);
    EXPECT_EQ(c.sourceX, 160);
    EXPECT_EQ(c.sourceY, 240);
    EXPECT_EQ(c.sourceVarianceX, 11);
    EXPECT_EQ(c.sourceVarianceY, 12);
    EXPECT_EQ(c.rotationStart, 30);
    EXPECT_EQ(c.rotationStartVariance, 9);
    EXPECT_EQ(c.rotationEnd, 180);
    EXPECT_EQ(c.rotationEndVariance, 8);
    // Decimal fractions such as 0.3 have no exact binary form, so colours are compared within a
    // few rounding steps. The sizes and the 0.5 variance above are exact and can use plain
    // equality.
    EXPECT_FLOAT_EQ(c.startColor.r, 0.3f);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.2f);
    EXPECT_FLOAT_EQ(c.startColor.b, 0.1f);
    EXPECT_FLOAT_EQ(c.startColor.a, 1);
    EXPECT_FLOAT_EQ(c.startColorVariance.r, 0.07f);
    EXPECT_FLOAT_EQ(c.startColorVariance.g, 0.06f);
    EXPECT_FLOAT_EQ(c.startColorVariance.b, 0.05f);
    EXPECT_FLOAT_EQ(c.finishColor.r, 0.75f);
    EXPECT_FLOAT_EQ(c.finishColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.finishColor.b, 0.25f);
    EXPECT_FLOAT_EQ(c.finishColor.a, 0);
    EXPECT_FLOAT_EQ(c.finishColorVariance.r, 0.4f);
    EXPECT_FLOAT_EQ(c.finishColorVariance.g, 0.3f);
    EXPECT_FLOAT_EQ(c.finishColorVariance.b, 0.2f);
    EXPECT_FLOAT_EQ(c.finishColorVariance.a, 0.1f);
    // The same number as the 770 in the definition, written in hexadecimal: 3 * 256 + 2.
    EXPECT_EQ(c.blendSource, 0x302);
    EXPECT_EQ(c.blendDestination, 1);
    EXPECT_EQ(c.gravityX, 3);
    EXPECT_EQ(c.gravityY, -40);
    EXPECT_EQ(c.speed, 150);
    EXPECT_EQ(c.speedVariance, 13);
    EXPECT_EQ(c.radialAcceleration, 7);
    EXPECT_EQ(c.radialAccelerationVariance, 6);
    EXPECT_EQ(c.tangentialAcceleration, 15);
    EXPECT_EQ(c.tangentialAccelerationVariance, 14);
    EXPECT_TRUE(c.rotationIsDir);
    EXPECT_EQ(c.maxRadius, 100);
    EXPECT_EQ(c.maxRadiusVariance, 5);
    EXPECT_EQ(c.minRadius, 20);
    EXPECT_EQ(c.minRadiusVariance, 1);
    EXPECT_EQ(c.rotatePerSecond, 45);
    EXPECT_EQ(c.rotatePerSecondVariance, 4);
    EXPECT_EQ(c.textureFileName, "leaf.png");
    EXPECT_EQ(c.textureImageData, "H4sI");
    // Given as the integer 1, while rotationIsDir is given as a true element; both forms must read
    // as a flag.
    EXPECT_TRUE(c.yCoordFlipped);
}

TEST(ParticleSystemConfig, ClampsWhatAFileCannotMean) {
    std::string error;
    // The count still fits a 32-bit int, so it meets the limit and not a number overflow. The
    // explicit rate of -5 takes the place of the derived 50 / 2 = 25 and is then raised to 0.
    // These inputs are corrected without an error, unlike the ones refused below.
    auto config = load(definition({{"maxParticles", "<integer>2000000000</integer>"},
                                   {"emissionRate", "<real>-5</real>"},
                                   {"positionType", "<integer>7</integer>"}}),
                       &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->maxParticles, ParticleSystemConfig::kMaxParticlesLimit);
    EXPECT_EQ(config->emissionRate, 0);
    EXPECT_EQ(config->positionType, ParticleSystemConfig::PositionType::Grouped);
}

TEST(ParticleSystemConfig, RefusesDefinitionsItCannotTrust) {
    // The cases cover a wrong root type, a missing required field, wrong value types and a blend
    // number that has the right type but is not accepted. A missing particle count is fatal,
    // whereas a missing emission rate is derived.
    const struct {
        const char* what;
        std::string document;
    } cases[] = {
        {"root is an array", "<plist><array/></plist>"},
        {"no particle count", definition({{"maxParticles", ""}})},
        {"count is text", definition({{"maxParticles", "<string>many</string>"}})},
        {"number field holds a dict", definition({{"speed", "<dict/>"}})},
        {"texture name is a number", definition({{"textureFileName", "<integer>3</integer>"}})},
        {"unknown blend factor", definition({{"blendFuncSource", "<integer>5</integer>"}})},
    };
    for (const auto& c : cases) {
        std::string error;
        // Parsing is asserted on its own, so a typo in a case's XML cannot pass for a refusal by
        // the conversion.
        auto root = PlistReader::parse(c.document, &error);
        ASSERT_TRUE(root) << c.what << ": " << error;
        EXPECT_FALSE(ParticleSystemConfig::fromPlist(*root, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace engine
