/*
 * Reads a variant leniently: get_if yields null for another type, so each accessor falls back to a
 * default instead of throwing, and describe picks the accessor by the held type.
 */
#include "engine/platform/NativeValue.h"

namespace engine {

bool NativeValue::asBool() const {
    auto b = std::get_if<bool>(&v_);
    return b && *b;
}

int NativeValue::asInt() const {
    auto i = std::get_if<int>(&v_);
    return i ? *i : 0;
}

std::string NativeValue::asText() const {
    auto s = std::get_if<std::string>(&v_);
    return s ? *s : std::string();
}

std::string NativeValue::describe() const {
    if (isNull()) return "null";
    if (isBool()) return asBool() ? "true" : "false";
    if (isInt()) return std::to_string(asInt());
    return "\"" + asText() + "\"";
}

}  // namespace engine
