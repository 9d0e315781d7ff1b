// The server's form-body parser: any body text into fields. Every decoded name and value is no longer
// than what it came from.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FormBody.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& [name, value] : server::parseForm(text))
        if (name.size() + value.size() > text.size()) std::abort();
    if (server::urlDecode(text, false).size() > text.size()) std::abort();
    return 0;
}
