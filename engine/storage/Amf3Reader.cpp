/*
 * Decodes AMF3 values from a byte span by recursive descent. A marker byte picks the decoder, and
 * arrays and objects call back into value() for their children, one level deeper. The decoders
 * share the cursor pos_ and three tables, of strings, traits and objects, filled in stream order
 * so that later headers can point back by index. read() empties the tables but keeps the cursor,
 * so repeated calls walk through consecutive values.
 */
#include "engine/storage/Amf3Reader.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/storage/Amf3Error.h"

namespace engine {

namespace {

// The types that cannot be read are listed too, so that an error can name them instead of
// reporting an unknown marker.
enum Marker : std::uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kXmlDoc = 0x07,
    kDate = 0x08,
    kArray = 0x09,
    kObject = 0x0A,
    kXml = 0x0B,
    kByteArray = 0x0C,
    kVectorInt = 0x0D,
    kVectorUint = 0x0E,
    kVectorDouble = 0x0F,
    kVectorObject = 0x10,
    kDictionary = 0x11,
};

// Null tells value() that the marker is not in the table of known types at all.
const char* unsupportedName(std::uint8_t marker) {
    switch (marker) {
    case kXmlDoc:
        return "XML document";
    case kDate:
        return "date";
    case kXml:
        return "XML";
    case kVectorInt:
    case kVectorUint:
    case kVectorDouble:
    case kVectorObject:
        return "vector";
    case kDictionary:
        return "dictionary";
    default:
        return nullptr;
    }
}

}  // namespace

Amf3Reader::Amf3Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

// The offset reported is pos_, so callers that have already consumed a bad header set pos_ back to
// its start first.
void Amf3Reader::fail(const std::string& what) const {
    throw Amf3Error("AMF3: " + what + " at byte " + std::to_string(pos_));
}

// pos_ never passes the end, so the subtraction cannot wrap below zero.
void Amf3Reader::need(std::size_t n, const char* what) const {
    if (n > bytes_.size() - pos_)
        fail(std::string("truncated input: ") + what + " needs " + std::to_string(n) + " byte(s), " +
             std::to_string(bytes_.size() - pos_) + " left");
}

// Callers charge before they copy, so an oversized value is refused without being allocated. The
// total covers a whole read(), not a single string.
void Amf3Reader::charge(std::size_t bytes) {
    decoded_ += bytes;
    if (decoded_ > kMaxDecodedBytes)
        fail("the value makes more than " + std::to_string(kMaxDecodedBytes) + " bytes of text and byte arrays");
}

// An entry's index is its position in the table, so entries must be added in the order the stream
// introduces them.
template <class Table>
void Amf3Reader::add(Table& table, typename Table::value_type entry, const char* what) {
    if (table.size() >= kMaxReferences) fail(std::string("more than ") + std::to_string(kMaxReferences) + " " + what);
    table.push_back(std::move(entry));
}

std::uint8_t Amf3Reader::byte() {
    need(1, "a byte");
    return bytes_[pos_++];
}

// For example, 0x81 0x00 gives (1 << 7) | 0 = 128, and four bytes of 0xFF give 21 + 8 = 29 set
// bits, 0x1FFFFFFF.
std::uint32_t Amf3Reader::u29() {
    // Up to three 7-bit groups with a continuation bit, then one full 8-bit group.
    std::uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
        std::uint8_t b = byte();
        if (!(b & 0x80)) return (v << 7) | b;
        v = (v << 7) | (b & 0x7F);
    }
    return (v << 8) | byte();
}

// The bytes are big-endian: the first one read ends up in the top bits. The single need() covers
// all eight.
double Amf3Reader::float64() {
    need(8, "a double");
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | bytes_[pos_++];
    return std::bit_cast<double>(bits);
}

// The header's low bit chooses the form. 0x07 has it set, so 7 >> 1 = 3 bytes of text follow; 0x02
// has it clear and names table entry 1.
std::string Amf3Reader::string() {
    std::size_t at = pos_;
    std::uint32_t h = u29();
    if (!(h & 1)) {
        std::uint32_t index = h >> 1;
        if (index >= strings_.size()) {
            pos_ = at;
            fail("string reference " + std::to_string(index) + " beyond the " + std::to_string(strings_.size()) +
                 " strings read so far");
        }
        charge(strings_[index].size());
        return strings_[index];
    }
    std::size_t length = h >> 1;
    need(length, "a string");
    charge(length);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    if (!s.empty()) add(strings_, s, "strings");  // the empty string is never referenced
    return s;
}

AmfValue Amf3Reader::read() {
    strings_.clear();
    traits_.clear();
    objects_.clear();
    decoded_ = 0;
    if (atEnd()) fail("no value: input is empty");
    return value(0);
}

// The reader only borrows the bytes, but the value owns its data and may outlive the buffer.
AmfValue Amf3Reader::decode(std::span<const std::uint8_t> bytes) {
    Amf3Reader reader(bytes);
    AmfValue v = reader.read();
    if (!reader.atEnd())
        throw Amf3Error("AMF3: " + std::to_string(bytes.size() - reader.position()) +
                        " unexpected byte(s) after the value at byte " + std::to_string(reader.position()));
    return v;
}

// The top-level value has depth 0 and each container adds one, so a value at depth 256 is still
// read and one at 257 is refused.
AmfValue Amf3Reader::value(int depth) {
    if (depth > kMaxDepth) fail("values nested deeper than " + std::to_string(kMaxDepth));
    std::size_t at = pos_;
    std::uint8_t marker = byte();
    switch (marker) {
    case kUndefined:
        return AmfValue();
    case kNull:
        return AmfValue(nullptr);
    case kFalse:
        return AmfValue(false);
    case kTrue:
        return AmfValue(true);
    case kInteger: {
        // Bit 28 is the sign: 0x1FFFFFFF becomes 0xFFFFFFFF, which is -1, while 0x0FFFFFFF stays
        // 268435455.
        std::uint32_t u = u29();
        // Sign-extend the 29-bit value.
        std::int32_t i = (u & 0x10000000) ? std::int32_t(u | 0xE0000000u) : std::int32_t(u);
        return AmfValue(i);
    }
    case kDouble:
        return AmfValue(float64());
    case kString:
        return AmfValue(string());
    case kArray:
        return readArray(depth);
    case kObject:
        return readObject(depth);
    case kByteArray:
        return readBytes();
    default:
        break;
    }
    pos_ = at;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", marker);
    if (const char* name = unsupportedName(marker)) fail(std::string("unsupported marker ") + hex + " (" + name + ")");
    fail(std::string("unknown marker ") + hex + ": not AMF3 data");
}

// Arrays, objects and byte arrays share this one index space.
AmfValue Amf3Reader::reference(std::uint32_t index, std::size_t at) {
    if (index >= objects_.size()) {
        pos_ = at;
        fail("object reference " + std::to_string(index) + " beyond the " + std::to_string(objects_.size()) +
             " objects read so far");
    }
    // An entry is incomplete while its children are being read, so a child that points back at an
    // ancestor ends here. Accepting it would make a loop of shared pointers that is never
    // released.
    if (!objects_[index].complete) {
        pos_ = at;
        fail("cyclic object reference " + std::to_string(index) + " is not supported");
    }
    if (const AmfBytes* b = objects_[index].value.bytes()) charge(b->size());  // byte arrays are copied
    return objects_[index].value;
}

AmfValue Amf3Reader::readArray(int depth) {
    std::size_t at = pos_;
    std::uint32_t h = u29();
    if (!(h & 1)) return reference(h >> 1, at);
    std::size_t count = h >> 1;
    auto array = std::make_shared<AmfArray>();
    // The slot is taken before the children are read, because a parent is numbered ahead of them.
    // The entry shares the array's pointer, so elements added later show up in it.
    std::size_t slot = objects_.size();
    add(objects_, {AmfValue(array), false}, "objects");
    // The string-keyed pairs come first and end at an empty key; an array without any still has
    // that empty key.
    for (;;) {
        std::string key = string();
        if (key.empty()) break;
        AmfValue v = value(depth + 1);
        array->associative.emplace_back(std::move(key), std::move(v));
    }
    need(count, "the array's elements");  // every element takes at least one byte
    array->dense.reserve(count);
    for (std::size_t i = 0; i < count; ++i) array->dense.push_back(value(depth + 1));
    // Looked up by index because nested values may have grown objects_ and moved its entries.
    objects_[slot].complete = true;
    return objects_[slot].value;
}

AmfValue Amf3Reader::readObject(int depth) {
    std::size_t at = pos_;
    std::uint32_t h = u29();
    if (!(h & 1)) return reference(h >> 1, at);
    // With bit 1 clear, the bits from 2 up index earlier traits: 0x05 means entry 1. With it set,
    // bit 2 marks an externalizable class, bit 3 a dynamic one, and the rest counts sealed names:
    // 0x13 is one sealed name, not dynamic.
    Traits traits;
    if (!(h & 2)) {
        std::uint32_t index = h >> 2;
        if (index >= traits_.size()) {
            pos_ = at;
            fail("traits reference " + std::to_string(index) + " beyond the " + std::to_string(traits_.size()) +
                 " traits read so far");
        }
        // A copy, since nested objects may add traits and move the table while this one is still
        // in use.
        traits = traits_[index];
    } else {
        if (h & 4) {
            std::string name = string();
            fail("externalizable class '" + name + "' cannot be read");
        }
        traits.dynamic = (h & 8) != 0;
        std::size_t sealedCount = h >> 4;
        traits.className = string();
        // Each name takes at least its header byte, so an impossible count is refused before the
        // loop starts.
        need(sealedCount, "the sealed member names");
        for (std::size_t i = 0; i < sealedCount; ++i) traits.sealedNames.push_back(string());
        // Added before the members are read, so a nested object of the same class can already
        // refer to it.
        add(traits_, traits, "traits");
    }
    auto object = std::make_shared<AmfObject>();
    object->className = traits.className;
    object->dynamic = traits.dynamic;
    std::size_t slot = objects_.size();
    add(objects_, {AmfValue(object), false}, "objects");
    // Sealed values arrive without names, in the order of the traits' list.
    for (const auto& name : traits.sealedNames) {
        charge(name.size());  // each object keeps its own copy of its traits' names
        AmfValue v = value(depth + 1);
        object->sealed.emplace_back(name, std::move(v));
    }
    if (traits.dynamic) {
        for (;;) {
            std::string key = string();
            if (key.empty()) break;
            AmfValue v = value(depth + 1);
            object->dynamicMembers.emplace_back(std::move(key), std::move(v));
        }
    }
    objects_[slot].complete = true;
    return objects_[slot].value;
}

AmfValue Amf3Reader::readBytes() {
    std::size_t at = pos_;
    std::uint32_t h = u29();
    if (!(h & 1)) return reference(h >> 1, at);
    std::size_t length = h >> 1;
    need(length, "the byte array");
    charge(length);
    AmfBytes b(bytes_.begin() + pos_, bytes_.begin() + pos_ + length);
    pos_ += length;
    // A byte array has no children, so it is complete at once. The table keeps a copy for later
    // references and the original is moved out.
    add(objects_, {AmfValue(b), true}, "objects");
    return AmfValue(std::move(b));
}

}  // namespace engine
