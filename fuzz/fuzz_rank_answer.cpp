// The rank-upload and rank-list answers: any body through ConnectMgr's reading, then the rank of an
// upload and the rows of a list as the game takes them.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "manager/AdSettings.h"
#include "net/ConnectMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    auto result = net::ConnectMgr::readResult(body);
    if (!result) return 0;
    if (auto rank = net::ConnectMgr::readRank(*result))
        if (std::isnan(*rank) || *rank != std::trunc(*rank)) std::abort();
    if (result->is_object() && result->contains("rank_info")) {
        const auto& rows = (*result)["rank_info"];
        if (rows.is_array())
            for (const auto& row : rows)
                if (row.is_object()) {
                    manager::AdSettings::toNumber(row.value("rank", nlohmann::json()));
                    manager::AdSettings::toNumber(row.value("score", nlohmann::json()));
                }
        rows.dump();
    }
    return 0;
}
