#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

/// The device's photo-library picker.
class PhotoPicker {
public:
    /// The chosen picture's file path, or nullopt when the player cancelled.
    using PhotoAnswer = std::function<void(std::optional<std::string> path)>;

    virtual ~PhotoPicker() = default;
    /// False when the device offers no way to browse its pictures.
    virtual bool canBrowsePhotos() const = 0;
    /// Opens the picker and returns at once; the answer arrives later on the main thread.
    /// Without a picker the answer is a cancel.
    virtual void pickPhoto(PhotoAnswer answer) = 0;
};

}  // namespace engine
