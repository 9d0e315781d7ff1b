// The version-check answer as the game reads it: any body through the same reading as ConnectMgr's
// (JSON, depth, `result`), then every conversion of the members the game uses.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/ConnectMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    auto result = net::ConnectMgr::readResult(body);
    if (!result) return 0;
    const auto answer = net::ConnectMgr::readVersionAnswer(*result);
    if (!answer.problem.empty()) return 0;
    if (!std::isfinite(answer.version) || !std::isfinite(answer.houseAlertProb) || !answer.houseAdList.is_array())
        std::abort();
    for (const char* list : net::ConnectMgr::LIST_MEMBERS)
        if (answer.result.contains(list) && !answer.result[list].is_null() && !answer.result[list].is_array())
            std::abort();
    for (const auto& row : answer.houseAdList) row.dump();  // as the house ads log them
    return 0;
}
