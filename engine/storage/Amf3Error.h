#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// Input that is not a complete AMF3 value we can read: truncated, malformed, or using a
/// feature we do not read (dates, XML, vectors, dictionaries, externalizable classes).
class Amf3Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
