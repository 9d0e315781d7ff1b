#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class DisplayObject;
class Stage;

/// The display tree as JSON, for testers and end-to-end checks. Each object gives its class, label, name,
/// x, y, pivot, scale, rotation (degrees), alpha, visible, touchable, bounds on its stage, its texture
/// or frame name, frame index and count for sequences, text for text fields, and its children.
class DisplayDump {
public:
    static nlohmann::ordered_json object(const DisplayObject& object);
    /// {"stage": game tree, "overlay": overlay tree}; the overlay is in device pixels.
    static nlohmann::ordered_json stages(const Stage& game, const Stage& overlay);
    /// Writes `tree` (indented) to `path`. Empty string on success, else the reason.
    static std::string write(const std::string& path, const nlohmann::ordered_json& tree);
};

}  // namespace engine
