#pragma once
#include <functional>
#include <string>

namespace engine {

/// The advertising identifier, which devices only give asynchronously.
class AdvertisingIdSource {
public:
    using AdvertisingIdAnswer = std::function<void(const std::string& id)>;

    virtual ~AdvertisingIdSource() = default;
    /// Returns at once; the answer arrives on the main thread in a later frame (or never).
    virtual void requestAdvertisingId(AdvertisingIdAnswer answer) = 0;
};

}  // namespace engine
