#pragma once
#include <string>
#include <variant>

namespace engine {

/// What crosses a native-extension call: null, a boolean, an int or a text.
class NativeValue {
public:
    NativeValue() = default;  ///< null
    NativeValue(bool b) : v_(b) {}
    NativeValue(int i) : v_(i) {}
    NativeValue(std::string s) : v_(std::move(s)) {}
    NativeValue(const char* s) : v_(std::string(s)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInt() const { return std::holds_alternative<int>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    /// The value as a caller expecting that type reads it: anything of another type counts as
    /// false, 0 or "".
    bool asBool() const;
    int asInt() const;
    std::string asText() const;

    /// Readable form for logs: null, true, 42, "text".
    std::string describe() const;

    bool operator==(const NativeValue&) const = default;

private:
    std::variant<std::monostate, bool, int, std::string> v_;
};

}  // namespace engine
