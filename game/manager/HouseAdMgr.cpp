#include "manager/HouseAdMgr.h"

#include <stdexcept>

namespace manager {

namespace {
HouseAdMgr* instance = nullptr;
std::unique_ptr<HouseAdMgr>& unplaced() {
    static std::unique_ptr<HouseAdMgr> held;
    return held;
}
}  // namespace

HouseAdMgr& HouseAdMgr::getInstance() {
    if (!instance) unplaced() = std::make_unique<HouseAdMgr>();
    return *instance;
}

std::unique_ptr<HouseAdMgr> HouseAdMgr::adopt() {
    getInstance();
    return std::move(unplaced());
}

HouseAdMgr::HouseAdMgr() {
    if (instance) throw std::runtime_error("인스턴스 생성 오류");
    instance = this;
    setLabel("houseAd");
}

HouseAdMgr::~HouseAdMgr() {
    if (instance == this) instance = nullptr;
}

void HouseAdMgr::init(const nlohmann::json&, const std::string&, int, double) {
    _initialised = true;
    show();
}

void HouseAdMgr::show() {}

void HouseAdMgr::hide() { setVisible(false); }

}  // namespace manager
