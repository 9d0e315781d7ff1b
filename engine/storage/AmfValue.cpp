/*
 * Implements construction, lookup and comparison for a value held in a variant. Arrays and objects
 * are held by shared pointer, so copies of an AmfValue see the same contents, and a change through
 * one shows in the others. Lookups by name share a linear search over member lists, which keep
 * their order.
 */
#include "engine/storage/AmfValue.h"

namespace engine {

namespace {

// The first match wins if a name occurs twice. The pointer goes into the list, so adding members
// can invalidate it.
const AmfValue* find(const AmfMembers& members, std::string_view name) {
    for (const auto& [key, value] : members)
        if (key == name) return &value;
    return nullptr;
}

}  // namespace

AmfValue::AmfValue(std::shared_ptr<AmfArray> a) : v_(std::move(a)) {}
AmfValue::AmfValue(std::shared_ptr<AmfObject> o) : v_(std::move(o)) {}

AmfValue AmfValue::makeObject(std::vector<std::pair<std::string, AmfValue>> members) {
    auto o = std::make_shared<AmfObject>();
    o->dynamicMembers = std::move(members);
    return AmfValue(std::move(o));
}

AmfValue AmfValue::makeArray(std::vector<AmfValue> dense, std::vector<std::pair<std::string, AmfValue>> associative) {
    auto a = std::make_shared<AmfArray>();
    a->dense = std::move(dense);
    a->associative = std::move(associative);
    return AmfValue(std::move(a));
}

std::optional<double> AmfValue::number() const {
    if (auto i = integer()) return double(*i);
    if (auto d = std::get_if<double>(&v_)) return *d;
    return std::nullopt;
}

// Null both for another type and for a null pointer held under this type.
AmfArray* AmfValue::array() const {
    auto p = std::get_if<std::shared_ptr<AmfArray>>(&v_);
    return p ? p->get() : nullptr;
}

AmfObject* AmfValue::object() const {
    auto p = std::get_if<std::shared_ptr<AmfObject>>(&v_);
    return p ? p->get() : nullptr;
}

const AmfValue* AmfValue::member(std::string_view name) const {
    if (auto o = object()) return o->get(name);
    // Only the named part of an array is searched; the name "0" does not reach the dense elements.
    if (auto a = array()) return find(a->associative, name);
    return nullptr;
}

const char* AmfValue::typeName() const {
    // Indexed by the variant's alternative, so the order here must follow the order of the
    // variant's types.
    static const char* const names[] = {"undefined", "null",  "boolean", "integer",  "double",
                                        "string",    "array", "object",  "bytearray"};
    return names[v_.index()];
}

bool AmfValue::operator==(const AmfValue& other) const {
    // Types must match exactly: integer 1 and double 1.0 are unequal.
    if (v_.index() != other.v_.index()) return false;
    if (auto a = array()) {
        const AmfArray* b = other.array();
        if (a == b) return true;
        if (!a || !b) return false;
        // Both lists are compared in order, so the same named members in another order are
        // unequal.
        return a->dense == b->dense && a->associative == b->associative;
    }
    if (auto a = object()) {
        const AmfObject* b = other.object();
        if (a == b) return true;
        if (!a || !b) return false;
        return a->className == b->className && a->dynamic == b->dynamic && a->sealed == b->sealed &&
               a->dynamicMembers == b->dynamicMembers;
    }
    if (std::holds_alternative<std::shared_ptr<AmfArray>>(v_) || std::holds_alternative<std::shared_ptr<AmfObject>>(v_))
        return true;  // both null pointers
    return v_ == other.v_;
}

const AmfValue* AmfObject::get(std::string_view name) const {
    // A sealed member hides a dynamic one of the same name.
    if (auto v = find(sealed, name)) return v;
    return find(dynamicMembers, name);
}

void AmfObject::set(const std::string& name, AmfValue value) {
    // Searches in the same order as get(), so a write lands on the member that get() returns.
    for (auto* list : {&sealed, &dynamicMembers})
        for (auto& [key, v] : *list)
            if (key == name) {
                v = std::move(value);
                return;
            }
    dynamicMembers.emplace_back(name, std::move(value));
}

}  // namespace engine
