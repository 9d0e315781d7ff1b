/*
 * Turns a display tree into JSON and writes it to disk. object() records the common properties,
 * adds keys that depend on the object's type and calls itself for each child; stages() joins both
 * trees, and write() saves the text. Keys keep their order of insertion and decimals are rounded,
 * so two dumps can be compared line by line.
 */
#include "engine/script/DisplayDump.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

namespace engine {

namespace {

/// Four decimals: float noise (0.30000001192) would only make dumps harder to read and to diff.
double tidy(double v) {
    // 0.30000001192 becomes 3000.0001192, rounds to 3000 and comes back as 0.3. -0.00001 rounds to
    // -0, which compares equal to 0 and is replaced.
    double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0.0"
}

nlohmann::ordered_json rect(const Rect& r) {
    return {{"x", tidy(r.x)}, {"y", tidy(r.y)}, {"width", tidy(r.width)}, {"height", tidy(r.height)}};
}

std::string hexColor(std::uint32_t rgb) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06X", unsigned(rgb & 0xFFFFFF));
    return buf;
}

}  // namespace

nlohmann::ordered_json DisplayDump::object(const DisplayObject& o) {
    nlohmann::ordered_json j;
    j["class"] = o.className();
    j["label"] = o.label();
    j["name"] = o.name();
    j["x"] = tidy(o.x());
    j["y"] = tidy(o.y());
    j["pivotX"] = tidy(o.pivotX());
    j["pivotY"] = tidy(o.pivotY());
    j["scaleX"] = tidy(o.scaleX());
    j["scaleY"] = tidy(o.scaleY());
    j["rotation"] = tidy(o.rotation() * 180.0 / std::numbers::pi);
    j["alpha"] = tidy(o.alpha());
    j["visible"] = o.visible();
    j["touchable"] = o.touchable();
    // White is left out, so a missing key means 0xFFFFFF.
    if (o.color() != 0xFFFFFF) j["color"] = hexColor(o.color());
    j["bounds"] = rect(o.getBounds(nullptr));

    // The first match wins: an object that passes both the MovieClip and the Image test is written
    // as a clip, with its current frame's texture.
    if (auto* clip = dynamic_cast<const MovieClip*>(&o)) {
        j["currentFrame"] = clip->currentFrame();
        j["numFrames"] = clip->numFrames();
        j["playing"] = clip->isPlaying();
        if (clip->numFrames() > 0) j["texture"] = clip->frameTexture(clip->currentFrame())->name();
    } else if (auto* image = dynamic_cast<const Image*>(&o)) {
        j["texture"] = image->texture() ? image->texture()->name() : "";
    } else if (auto* text = dynamic_cast<const TextField*>(&o)) {
        j["text"] = text->text();
    }
    // A separate test, so a button's own texture and text replace whatever the chain above stored
    // under those keys.
    if (auto* button = dynamic_cast<const Button*>(&o)) {
        j["texture"] = button->upState() ? button->upState()->name() : "";
        j["enabled"] = button->enabled();
        if (!button->text().empty()) j["text"] = button->text();
    }
    if (auto* stage = dynamic_cast<const Stage*>(&o)) {
        j["stageWidth"] = tidy(stage->stageWidth());
        j["stageHeight"] = tidy(stage->stageHeight());
    }
    // Children are listed in index order. A sprite without children gets an empty array, so a
    // missing "children" key means the object is no Sprite.
    if (auto* sprite = dynamic_cast<const Sprite*>(&o)) {
        auto children = nlohmann::ordered_json::array();
        for (int i = 0; i < sprite->numChildren(); ++i) children.push_back(object(*sprite->getChildAt(i)));
        j["children"] = std::move(children);
    }
    return j;
}

nlohmann::ordered_json DisplayDump::stages(const Stage& game, const Stage& overlay) {
    nlohmann::ordered_json j;
    j["stage"] = object(game);
    j["overlay"] = object(overlay);
    return j;
}

std::string DisplayDump::write(const std::string& path, const nlohmann::ordered_json& tree) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write '" + path + "': " + std::strerror(errno);
    // The replace handler turns invalid UTF-8 in a label or text into U+FFFD, where the default
    // handler would throw.
    out << tree.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing first brings buffered write errors, such as a full disk, into the stream state
    // before it is checked.
    out.flush();
    if (!out) return "writing '" + path + "' failed";
    return {};
}

}  // namespace engine
