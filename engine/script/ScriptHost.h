#pragma once
#include <string>

namespace engine {

/// What a ScriptPlayer drives. The runtime implements it; tests can record the calls.
class ScriptHost {
public:
    enum class Finger { Down, Move, Up };

    virtual ~ScriptHost() = default;

    /// A finger event in logical stage units, to be handled with this frame's input.
    virtual void scriptTouch(Finger phase, int id, float x, float y) = 0;
    virtual void scriptBackKey() = 0;
    virtual void scriptDeactivate() = 0;
    virtual void scriptActivate() = 0;
    /// Writes a PNG of the screen. Returns an empty string on success, else the reason.
    virtual std::string scriptScreenshot(const std::string& path) = 0;
    /// Writes the display tree of both stages as JSON. Empty string on success, else the reason.
    virtual std::string scriptDump(const std::string& path) = 0;
    virtual void scriptQuit() = 0;
};

}  // namespace engine
