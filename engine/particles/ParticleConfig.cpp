/*
 * Turns particle-designer XML into a ParticleConfig, or into nothing plus a reason. load reads a
 * file whole and hands the text to parse, which checks size, syntax, nesting and root element in
 * that order before it looks at a value. The root's children go into a map under lower-cased
 * names, and small lambdas copy their numbers over the struct's defaults. Those lambdas share one
 * refusal string that is tested after the last field is read, so a bad number anywhere discards
 * the whole result.
 */
#include "engine/particles/ParticleConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <pugixml.hpp>

#include "engine/display/XmlDepth.h"

namespace engine {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char holding a non-ASCII byte can be.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

std::optional<ParticleConfig> ParticleConfig::parse(const std::string& xml, std::string* error) {
    if (xml.size() > kMaxXmlBytes) {
        if (error)
            *error = "particle configuration of " + std::to_string(xml.size()) + " bytes refused (at most " +
                     std::to_string(kMaxXmlBytes) + ")";
        return std::nullopt;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_string(xml.c_str());
    if (!parsed) {
        if (error) *error = std::string("particle configuration is not XML: ") + parsed.description();
        return std::nullopt;
    }
    // Depth is measured on the parsed tree, so this has to follow load_string. Exactly
    // kMaxXmlDepth levels still pass.
    if (xmlDepth(doc) > kMaxXmlDepth) {
        if (error)
            *error = "particle configuration nested deeper than " + std::to_string(kMaxXmlDepth) + " levels refused";
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        if (error) *error = "particle configuration has no root element";
        return std::nullopt;
    }
    // Element names differ in case between tools ("FinishParticleSizeVariance"), so look up lower-cased.
    std::map<std::string, pugi::xml_node> nodes;
    // emplace keeps the first entry for a key, so of "Speed" and "speed" the one earlier in the
    // document wins. Elements nested below the root's direct children are not looked up.
    for (pugi::xml_node n : root.children())
        if (n.type() == pugi::node_element) nodes.emplace(lower(n.name()), n);
    // The requested name is lower-cased too, so callers may write it in mixed case. A missing
    // element gives an empty handle, which tests false in the readers below.
    auto node = [&](const char* name) {
        auto it = nodes.find(lower(name));
        return it == nodes.end() ? pugi::xml_node() : it->second;
    };
    // The first number out of range refuses the file: infinities and huge values would run the simulation
    // into overflow, and converting them to the integer fields is undefined.
    std::string refusal;
    auto read = [&](pugi::xml_node n, const char* attribute, float& out) {
        pugi::xml_attribute a = n.attribute(attribute);
        if (!a) return;
        // Read as double so the range test comes before the narrowing: 1e39 is finite here but
        // does not fit a float. A refused value leaves out as it was.
        const double v = a.as_double(out);
        if (std::isfinite(v) && std::fabs(v) <= kMaxMagnitude) {
            out = float(v);
        } else if (refusal.empty()) {
            refusal = std::string(n.name()) + " " + attribute + "=\"" + a.value() + "\" is not a number within ±" +
                      std::to_string(int(kMaxMagnitude));
        }
    };
    auto value = [&](const char* name, float& out) {
        if (auto n = node(name)) read(n, "value", out);
    };
    auto vec = [&](const char* name, float& x, float& y) {
        if (auto n = node(name)) {
            read(n, "x", x);
            read(n, "y", y);
        }
    };
    auto color = [&](const char* name, Color& c) {
        if (auto n = node(name)) {
            read(n, "red", c.r);
            read(n, "green", c.g);
            read(n, "blue", c.b);
            read(n, "alpha", c.a);
        }
    };

    ParticleConfig c;
    float type = 0;
    value("emitterType", type);
    // Anything from 1 up to but not including 2 is radial, so 1.5 counts as 1, while 0, 2 and -1
    // all mean gravity.
    c.emitterType = type >= 1 && type < 2 ? EmitterType::Radial : EmitterType::Gravity;
    vec("sourcePosition", c.sourceX, c.sourceY);
    vec("sourcePositionVariance", c.sourceVarianceX, c.sourceVarianceY);
    value("particleLifeSpan", c.lifespan);
    value("particleLifespanVariance", c.lifespanVariance);
    value("particleLifeSpanVariance", c.lifespanVariance);
    value("angle", c.angle);
    value("angleVariance", c.angleVariance);
    value("speed", c.speed);
    value("speedVariance", c.speedVariance);
    vec("gravity", c.gravityX, c.gravityY);
    value("radialAcceleration", c.radialAcceleration);
    // Two spellings fill the same field. The long one is read second and wins if a file has both.
    value("radialAccelVariance", c.radialAccelerationVariance);
    value("radialAccelerationVariance", c.radialAccelerationVariance);
    value("tangentialAcceleration", c.tangentialAcceleration);
    value("tangentialAccelVariance", c.tangentialAccelerationVariance);
    value("tangentialAccelerationVariance", c.tangentialAccelerationVariance);
    value("maxRadius", c.maxRadius);
    value("maxRadiusVariance", c.maxRadiusVariance);
    value("minRadius", c.minRadius);
    value("minRadiusVariance", c.minRadiusVariance);
    value("rotatePerSecond", c.rotatePerSecond);
    value("rotatePerSecondVariance", c.rotatePerSecondVariance);
    value("startParticleSize", c.startSize);
    value("startParticleSizeVariance", c.startSizeVariance);
    value("finishParticleSize", c.endSize);
    value("finishParticleSizeVariance", c.endSizeVariance);
    value("rotationStart", c.rotationStart);
    value("rotationStartVariance", c.rotationStartVariance);
    value("rotationEnd", c.rotationEnd);
    value("rotationEndVariance", c.rotationEndVariance);
    color("startColor", c.startColor);
    color("startColorVariance", c.startColorVariance);
    color("finishColor", c.endColor);
    color("finishColorVariance", c.endColorVariance);
    float maxParticles = float(c.maxParticles);
    value("maxParticles", maxParticles);
    // The cast truncates, then the clamp bounds it: 99.9 gives 99, -5 gives 0 and 250000 gives
    // 100000. The cast is defined because read lets nothing beyond kMaxMagnitude through.
    c.maxParticles = std::clamp(int(maxParticles), 0, 100000);
    value("duration", c.duration);
    // Going through float loses nothing, since whole numbers up to kMaxMagnitude are exact in a
    // float.
    float src = float(c.blendSource), dst = float(c.blendDestination);
    value("blendFuncSource", src);
    value("blendFuncDestination", dst);
    c.blendSource = int(src);
    c.blendDestination = int(dst);
    // Zero and negative lifespans pass, because ParticleSystem gives them an emission rate of 0.
    // An earlier refusal is kept, so the error names the first problem met.
    if (refusal.empty() && c.lifespan > 0 && c.lifespan < kMinLifespan)
        refusal = "particleLifeSpan " + std::to_string(c.lifespan) + " is shorter than " +
                  std::to_string(kMinLifespan) + " s: the emitter would loop through millions of births a frame";
    if (!refusal.empty()) {
        if (error) *error = "particle configuration refused: " + refusal;
        return std::nullopt;
    }
    return c;
}

std::optional<ParticleConfig> ParticleConfig::load(const std::string& path, std::string* error) {
    // Binary mode avoids newline translation, so the size parse checks is the size of the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto config = parse(text.str(), &why);
    if (!config && error) *error = path + ": " + why;
    return config;
}

}  // namespace engine
