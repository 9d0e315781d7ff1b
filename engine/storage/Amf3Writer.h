#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/AmfValue.h"

namespace engine {

/// Writes AMF3 values. Repeated strings, traits and objects are written as references, the way
/// the format's own runtimes do; integers outside the 29-bit range are written as doubles.
class Amf3Writer {
public:
    /// Appends one value, with fresh reference tables (one serialised value per call).
    void write(const AmfValue& value);
    const std::vector<std::uint8_t>& bytes() const { return out_; }
    std::vector<std::uint8_t> take() { return std::move(out_); }

    static std::vector<std::uint8_t> encode(const AmfValue& value);

private:
    void value(const AmfValue& v);
    void u29(std::uint32_t v);
    void float64(double d);
    void string(const std::string& s);
    void array(const AmfArray& a, const void* identity);
    void object(const AmfObject& o, const void* identity);
    bool asReference(const void* identity);

    std::vector<std::uint8_t> out_;
    std::map<std::string, std::uint32_t> strings_;
    std::map<std::string, std::uint32_t> traits_;
    std::map<const void*, std::uint32_t> objects_;
    std::uint32_t objectCount_ = 0;
};

}  // namespace engine
