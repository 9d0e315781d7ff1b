#pragma once
#include <functional>
#include <string>

namespace engine {

struct AlertSpec {
    std::string title;
    std::string message;
    std::string firstButton;
    std::string secondButton;  ///< empty: a one-button alert
};

/// The system's own alert dialog with up to two buttons.
class NativeAlert {
public:
    /// 0 for the first button, 1 for the second, -1 when the alert closed without a button
    /// (or could not be shown).
    using AlertAnswer = std::function<void(int button)>;
    static constexpr int kDismissed = -1;

    virtual ~NativeAlert() = default;
    /// Shows the alert and returns at once; the answer arrives later on the main thread.
    virtual void showAlert(const AlertSpec& alert, AlertAnswer answer) = 0;
};

}  // namespace engine
