#include "engine/text/TextInputFocus.h"

#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextInput.h"

namespace engine {

TextInputFocus::~TextInputFocus() {
    if (useSdl_ && focused()) SDL_StopTextInput();
}

// The listener captures this object and the field's address, so this object has to outlive the
// listener.
void TextInputFocus::attach(TextInput& input) {
    TextInput* target = &input;
    input.on<TouchEvent>(Event::TOUCH, [this, target](TouchEvent& e) {
        if (e.getTouch(target, TouchPhase::Began)) focus(target);
    });
}

TextInput* TextInputFocus::focused() const { return focusedLife_.expired() ? nullptr : focused_; }

void TextInputFocus::focus(TextInput* input) {
    TextInput* current = focused();
    if (current == input) return;
    // The old field is told first, while focused() still returns it; the new one is told after the
    // switch, so code it runs already sees itself focused.
    if (current) current->setFocused(false);
    focused_ = input;
    focusedLife_ = input ? input->lifetime() : std::weak_ptr<void>();
    if (input) input->setFocused(true);
    if (!useSdl_) return;
    if (input)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool TextInputFocus::handleEvent(const SDL_Event& event) {
    if (!focused()) return false;
    switch (event.type) {
    case SDL_TEXTINPUT:
        textInput(event.text.text);
        return true;
    case SDL_TEXTEDITING:
        textEditing(event.edit.text);
        return true;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            backspace();
            return true;
        }
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            blur();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TextInputFocus::textInput(const std::string& utf8) {
    if (TextInput* input = focused()) input->insertText(utf8);
}

void TextInputFocus::textEditing(const std::string& composition) {
    if (TextInput* input = focused()) input->setComposition(composition);
}

void TextInputFocus::backspace() {
    TextInput* input = focused();
    if (!input) return;
    // While composing, backspace belongs to the input method.
    if (!input->composition().empty()) return;
    input->deleteBackward();
}

}  // namespace engine
