// The device-ID file: any bytes through the AMF3 reader; whatever it accepts must survive a round trip
// through the writer (re-encoding what was read back gives the same bytes).
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/storage/Amf3Error.h"
#include "engine/storage/Amf3Reader.h"
#include "engine/storage/Amf3Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AmfValue value;
    try {
        value = engine::Amf3Reader::decode(std::span(data, size));
    } catch (const engine::Amf3Error&) {
        return 0;
    }
    value.member("id");
    const auto once = engine::Amf3Writer::encode(value);
    engine::AmfValue again;
    try {
        again = engine::Amf3Reader::decode(once);
    } catch (const engine::Amf3Error&) {
        std::abort();  // the writer made something the reader refuses
    }
    if (engine::Amf3Writer::encode(again) != once) std::abort();
    return 0;
}
