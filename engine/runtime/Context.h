#pragma once
namespace engine {

class Settings;
class Log;
class Trace;
class Random;
class FrameClock;
class Juggler;
class Stage;
class Platform;
class HttpClient;
class AudioDevice;
class Renderer;
class EventDispatcher;
class RuntimeControl;
class TextInputFocus;

/// The engine services the game reaches. Every member lives as long as the runtime that made it.
struct Context {
    Settings& settings;
    Log& log;
    Trace& trace;
    Random& random;
    /// The particle emitters' own stream, seeded from the same seed: emitters exist only on hardware
    /// drivers, so what they draw must not move the game's draws (a play replays alike on either kind).
    Random& effectsRandom;
    FrameClock& clock;
    Juggler& juggler;         ///< the game stage's clock: stands still while the game is stopped (background)
    Juggler& overlayJuggler;  ///< the overlay's and the managers' clock: always runs
    Stage& stage;             ///< the game, 480 × 800 logical units stretched over the screen
    Stage& overlay;           ///< the classic display list, device pixels, drawn above the game
    Platform& platform;       ///< also answers the GPU driver's description (gpuDriverDescription)
    HttpClient& http;
    AudioDevice& audio;
    Renderer* renderer;  ///< null without a GPU
    /// Application-level events: "deactivate", "activate" (plain Events) and "keyDown" (KeyboardEvent,
    /// sent here before the stages see it).
    EventDispatcher& app;
    RuntimeControl& runtime;
    /// Keyboard text goes to the input focused here.
    TextInputFocus& textInput;
};

}  // namespace engine
