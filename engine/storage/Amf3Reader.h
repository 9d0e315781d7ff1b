#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/storage/AmfValue.h"

namespace engine {

/// Reads AMF3 values from a byte buffer (which must outlive the reader).
/// Every error throws Amf3Error naming the byte offset; the reader never reads past the end.
class Amf3Reader {
public:
    explicit Amf3Reader(std::span<const std::uint8_t> bytes);

    /// Reads the next value. Each top-level value has its own reference tables, as in a
    /// serialised file.
    AmfValue read();
    bool atEnd() const { return pos_ >= bytes_.size(); }
    std::size_t position() const { return pos_; }

    /// Exactly one value filling the whole buffer (trailing bytes are an error).
    static AmfValue decode(std::span<const std::uint8_t> bytes);

    /// Deeper nesting than this is refused rather than risking the stack.
    static constexpr int kMaxDepth = 256;
    /// Entries of each reference table (strings, traits, objects) one value may make.
    static constexpr std::size_t kMaxReferences = 65536;
    /// Bytes of text, byte arrays and member names one value may make, counting every reference's copy:
    /// a few bytes that name one long string again and again would otherwise fill the memory.
    static constexpr std::size_t kMaxDecodedBytes = 16u << 20;

private:
    struct Traits {
        std::string className;
        bool dynamic = false;
        std::vector<std::string> sealedNames;
    };
    struct Ref {
        AmfValue value;
        bool complete = false;
    };

    [[noreturn]] void fail(const std::string& what) const;
    void need(std::size_t n, const char* what) const;
    std::uint8_t byte();
    std::uint32_t u29();
    double float64();
    std::string string();
    AmfValue value(int depth);
    AmfValue reference(std::uint32_t index, std::size_t at);
    AmfValue readArray(int depth);
    AmfValue readObject(int depth);
    AmfValue readBytes();
    void charge(std::size_t bytes);
    template <class Table>
    void add(Table& table, typename Table::value_type entry, const char* what);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::vector<std::string> strings_;
    std::vector<Traits> traits_;
    std::vector<Ref> objects_;
    std::size_t decoded_ = 0;
};

}  // namespace engine
