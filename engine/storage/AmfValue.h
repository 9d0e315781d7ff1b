#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct AmfArray;
struct AmfObject;

/// AMF3's `undefined`, distinct from null.
struct AmfUndefined {
    bool operator==(const AmfUndefined&) const = default;
};

using AmfBytes = std::vector<std::uint8_t>;

/// One AMF3 value. Arrays and objects are shared (AMF3 references keep identity: the same
/// object written twice is read back as one object); everything else is a plain value.
/// Values must be acyclic to be compared; the reader never builds cycles.
class AmfValue {
public:
    using Variant = std::variant<AmfUndefined, std::nullptr_t, bool, std::int32_t, double, std::string,
                                 std::shared_ptr<AmfArray>, std::shared_ptr<AmfObject>, AmfBytes>;

    AmfValue() = default;  ///< undefined
    AmfValue(std::nullptr_t) : v_(nullptr) {}
    AmfValue(bool b) : v_(b) {}
    AmfValue(std::int32_t i) : v_(i) {}
    AmfValue(double d) : v_(d) {}
    AmfValue(std::string s) : v_(std::move(s)) {}
    AmfValue(const char* s) : v_(std::string(s)) {}
    AmfValue(std::shared_ptr<AmfArray> a);
    AmfValue(std::shared_ptr<AmfObject> o);
    AmfValue(AmfBytes b) : v_(std::move(b)) {}

    /// An anonymous dynamic object with the given members, in order.
    static AmfValue makeObject(std::vector<std::pair<std::string, AmfValue>> members = {});
    /// An array with a dense part and an associative part.
    static AmfValue makeArray(std::vector<AmfValue> dense = {},
                              std::vector<std::pair<std::string, AmfValue>> associative = {});

    const Variant& variant() const { return v_; }

    bool isUndefined() const { return std::holds_alternative<AmfUndefined>(v_); }
    bool isNull() const { return std::holds_alternative<std::nullptr_t>(v_); }
    const bool* boolean() const { return std::get_if<bool>(&v_); }
    const std::int32_t* integer() const { return std::get_if<std::int32_t>(&v_); }
    /// Integers and doubles as a number.
    std::optional<double> number() const;
    const std::string* string() const { return std::get_if<std::string>(&v_); }
    const AmfBytes* bytes() const { return std::get_if<AmfBytes>(&v_); }
    AmfArray* array() const;
    AmfObject* object() const;

    /// A member of an object (sealed, then dynamic) or a key of an array's associative part.
    const AmfValue* member(std::string_view name) const;

    /// "undefined", "null", "boolean", "integer", "double", "string", "array", "object", "bytearray".
    const char* typeName() const;

    /// Deep comparison (an integer never equals a double).
    bool operator==(const AmfValue& other) const;

private:
    Variant v_;
};

using AmfMembers = std::vector<std::pair<std::string, AmfValue>>;

struct AmfArray {
    std::vector<AmfValue> dense;
    AmfMembers associative;  ///< in stream order
};

struct AmfObject {
    std::string className;  ///< "" for an anonymous object
    bool dynamic = true;
    AmfMembers sealed;          ///< declared members, in trait order
    AmfMembers dynamicMembers;  ///< in stream order

    const AmfValue* get(std::string_view name) const;
    /// Replaces a sealed or dynamic member of that name, or adds a dynamic one.
    void set(const std::string& name, AmfValue value);
};

}  // namespace engine
