#include "manager/HouseAdMgr.h"

namespace manager {

HouseAdMgr::HouseAdMgr() { setLabel("houseAd"); }

void HouseAdMgr::init(const nlohmann::json&, const std::string&, int, double) {
    _initialised = true;
    show();
}

void HouseAdMgr::show() {}

void HouseAdMgr::hide() { setVisible(false); }

}  // namespace manager
