#pragma once
#include <memory>
#include <string>

#include <SDL.h>

namespace engine {

class TextInput;

/// Routes keyboard text, IME composition and backspace to the one focused TextInput. The runtime hands
/// it every SDL event; a touch on an attached input focuses it. Starts and stops SDL text input with
/// the focus (so a phone shows its keyboard).
class TextInputFocus {
public:
    /// `useSdl` false leaves SDL's text-input state alone (tests without a window).
    explicit TextInputFocus(bool useSdl = true) : useSdl_(useSdl) {}
    ~TextInputFocus();

    /// A touch beginning on `input` focuses it.
    void attach(TextInput& input);
    /// Focuses `input` (null: none).
    void focus(TextInput* input);
    void blur() { focus(nullptr); }
    /// The focused input, null when none (or when it has been destroyed).
    TextInput* focused() const;

    /// Takes SDL_TEXTINPUT, SDL_TEXTEDITING and the backspace/return keys while an input is focused;
    /// returns true when the event was used.
    bool handleEvent(const SDL_Event& event);
    void textInput(const std::string& utf8);
    void textEditing(const std::string& composition);
    void backspace();

private:
    bool useSdl_;
    TextInput* focused_ = nullptr;
    std::weak_ptr<void> focusedLife_;
};

}  // namespace engine
