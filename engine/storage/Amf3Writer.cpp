/*
 * Encodes an AmfValue tree to AMF3 bytes in out_, in the form Amf3Reader reads. value() picks a
 * marker by type and calls array() or object(), which come back to it for their members. Strings,
 * traits and objects are numbered in the order they are first written, and that numbering must
 * match the one a reader builds, or later references would name the wrong entry.
 */
#include "engine/storage/Amf3Writer.h"

#include <bit>

namespace engine {

namespace {

// A signed 29-bit integer runs from -268435456 to 268435455.
constexpr std::int32_t kIntMin = -(1 << 28);
constexpr std::int32_t kIntMax = (1 << 28) - 1;

}  // namespace

std::vector<std::uint8_t> Amf3Writer::encode(const AmfValue& v) {
    Amf3Writer w;
    w.write(v);
    return w.take();
}

void Amf3Writer::write(const AmfValue& v) {
    strings_.clear();
    traits_.clear();
    objects_.clear();
    objectCount_ = 0;
    value(v);
}

// The mask cuts a negative integer to 29 bits: -1 becomes 0x1FFFFFFF and is written as four 0xFF
// bytes. Smaller values take fewer bytes, as 128 does with 0x81 0x00.
void Amf3Writer::u29(std::uint32_t v) {
    v &= 0x1FFFFFFF;
    if (v < 0x80) {
        out_.push_back(std::uint8_t(v));
    } else if (v < 0x4000) {
        out_.push_back(std::uint8_t((v >> 7) | 0x80));
        out_.push_back(std::uint8_t(v & 0x7F));
    } else if (v < 0x200000) {
        out_.push_back(std::uint8_t((v >> 14) | 0x80));
        out_.push_back(std::uint8_t(((v >> 7) & 0x7F) | 0x80));
        out_.push_back(std::uint8_t(v & 0x7F));
    } else {
        // The fourth byte carries 8 bits, not 7, hence the shifts of 22, 15 and 8.
        out_.push_back(std::uint8_t((v >> 22) | 0x80));
        out_.push_back(std::uint8_t(((v >> 15) & 0x7F) | 0x80));
        out_.push_back(std::uint8_t(((v >> 8) & 0x7F) | 0x80));
        out_.push_back(std::uint8_t(v & 0xFF));
    }
}

void Amf3Writer::float64(double d) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(std::uint8_t(bits >> shift));
}

void Amf3Writer::string(const std::string& s) {
    if (!s.empty()) {
        // A first "abc" is written as 0x07 and its letters; if it got index 0, the next one is
        // just 0x00. The empty string stays out of the table, as the reader does not count it
        // either.
        auto it = strings_.find(s);
        if (it != strings_.end()) {
            u29(it->second << 1);
            return;
        }
        strings_.emplace(s, std::uint32_t(strings_.size()));
    }
    u29((std::uint32_t(s.size()) << 1) | 1);
    out_.insert(out_.end(), s.begin(), s.end());
}

// Identity is the address of the shared array or object, so equal but separate ones are both
// written in full.
bool Amf3Writer::asReference(const void* identity) {
    auto it = objects_.find(identity);
    if (it != objects_.end()) {
        u29(it->second << 1);
        return true;
    }
    // Registered before the members, so a member pointing back at its owner becomes a reference.
    objects_.emplace(identity, objectCount_++);
    return false;
}

void Amf3Writer::value(const AmfValue& v) {
    const auto& var = v.variant();
    if (v.isUndefined()) {
        out_.push_back(0x00);
    } else if (v.isNull()) {
        out_.push_back(0x01);
    } else if (auto b = v.boolean()) {
        out_.push_back(*b ? 0x03 : 0x02);
    } else if (auto i = v.integer()) {
        if (*i >= kIntMin && *i <= kIntMax) {
            out_.push_back(0x04);
            u29(std::uint32_t(*i));
        } else {
            // Such a number comes back as a double when read.
            out_.push_back(0x05);
            float64(double(*i));
        }
    } else if (auto d = std::get_if<double>(&var)) {
        out_.push_back(0x05);
        float64(*d);
    } else if (auto s = v.string()) {
        out_.push_back(0x06);
        string(*s);
    } else if (auto a = v.array()) {
        out_.push_back(0x09);
        array(*a, a);
    } else if (auto o = v.object()) {
        out_.push_back(0x0A);
        object(*o, o);
    } else if (auto bytes = v.bytes()) {
        out_.push_back(0x0C);
        // Without this step, arrays and objects written later would get an index one too low.
        ++objectCount_;  // byte arrays take a slot in the object table even when not shared
        u29((std::uint32_t(bytes->size()) << 1) | 1);
        out_.insert(out_.end(), bytes->begin(), bytes->end());
    } else {
        out_.push_back(0x01);  // a null array or object pointer
    }
}

void Amf3Writer::array(const AmfArray& a, const void* identity) {
    if (asReference(identity)) return;
    u29((std::uint32_t(a.dense.size()) << 1) | 1);
    for (const auto& [key, v] : a.associative) {
        if (key.empty()) continue;  // an empty key would end the associative part
        string(key);
        value(v);
    }
    // Needed even with no named members: an empty array is 0x09 0x01 0x01.
    string("");
    for (const auto& v : a.dense) value(v);
}

void Amf3Writer::object(const AmfObject& o, const void* identity) {
    if (asReference(identity)) return;
    // Traits are shared when class name, dynamic flag and sealed names all match. Each name goes in with
    // its length: names may hold any byte, NUL included, so no separator alone keeps two traits apart.
    std::string key(1, o.dynamic ? 'd' : 's');
    auto add = [&key](const std::string& name) {
        key += std::to_string(name.size());
        key += ':';
        key += name;
    };
    // A dynamic class A with one sealed name bc gives the key d1:A2:bc.
    add(o.className);
    for (const auto& [name, v] : o.sealed) add(name);
    auto it = traits_.find(key);
    if (it != traits_.end()) {
        u29((it->second << 2) | 1);
    } else {
        traits_.emplace(key, std::uint32_t(traits_.size()));
        // A dynamic object with one sealed name gives 16 + 8 + 3 = 0x1B.
        u29((std::uint32_t(o.sealed.size()) << 4) | (o.dynamic ? 8u : 0u) | 3u);
        string(o.className);
        for (const auto& [name, v] : o.sealed) string(name);
    }
    for (const auto& [name, v] : o.sealed) value(v);
    // The reader looks for dynamic members, and for the empty name that ends them, only when this
    // flag is set.
    if (o.dynamic) {
        for (const auto& [name, v] : o.dynamicMembers) {
            if (name.empty()) continue;
            string(name);
            value(v);
        }
        string("");
    }
}

}  // namespace engine
