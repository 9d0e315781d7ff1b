#pragma once
#include <string>

namespace engine {

/// Short system messages shown for about two seconds.
class Toaster {
public:
    virtual ~Toaster() = default;
    virtual void toast(const std::string& text) = 0;
};

}  // namespace engine
