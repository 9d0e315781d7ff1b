#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Singleton.h"
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}

namespace manager {

/// The publisher's own cross-promotion layer, drawn above both screens. Owned by the display list once the
/// root adds it (adopt()); a new one is made after that one is gone.
class HouseAdMgr : public engine::Sprite, public PlacedSingleton<HouseAdMgr> {
public:
    /// Throws std::runtime_error("인스턴스 생성 오류") when an instance already exists.
    HouseAdMgr();

    void bind(engine::Context& context) { _context = &context; }
    void init(const nlohmann::json& list, const std::string& path, int time = 10, double alertProb = 0);
    void show();
    void hide();

    bool initialised() const { return _initialised; }
    const char* className() const override { return "HouseAdMgr"; }

private:
    engine::Context* _context = nullptr;
    bool _initialised = false;
};

}  // namespace manager
