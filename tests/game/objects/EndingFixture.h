#pragma once
// The ending screen opened on a stand-in dish that records what the ending asks of it and marks each bite
// with a small black square, so bites show on the screen and in photos whatever the real dishes draw.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/ListenerScope.h"
#include "engine/image/Bitmap.h"
#include "objects/DishObj.h"
#include "objects/DrawTest.h"
#include "objects/EndingScreen.h"
#include "objects/MenuObj1.h"
#include "support/GameHarness.h"

class RecordingDish : public objects::DishObj {
public:
    RecordingDish() {
        renderImg = make<engine::Quad>(engine::Label("renderImg"), 480.f, 800.f, 0xFFFFFF);
        renderImg->setAlpha(0);
    }
    void init() override { setVisible(true); }
    void setDeco(const std::string&, int) override {}
    void destroyEvent() override {}
    void destroy() override { calls.push_back("destroy"); }
    void rendering() override { calls.push_back("rendering"); }
    void setMoveEvent() override {
        calls.push_back("setMoveEvent");
        _input.onTouch(*renderImg, engine::TouchPhase::Began, [this](const engine::Touch& t) {
            bites.push_back({t.globalX, t.globalY});
            auto* mark = make<engine::Quad>(12.f, 12.f, 0x000000);
            mark->setPosition(t.globalX - 6, t.globalY - 6);
            mark->setTouchable(false);
        });
    }
    void removeMoveEvent() override {
        calls.push_back("removeMoveEvent");
        _input.clear();
    }

    std::vector<std::string> calls;
    std::vector<engine::Point> bites;
    engine::Quad* renderImg = nullptr;

private:
    engine::ListenerScope _input;
};

struct EndingFixture {
    explicit EndingFixture(GameHarness::Options o = {}) : h(GameHarness::offline(std::move(o))) {
        h.startScene(0, 1);
        h.advance(0.5);  // the scene change's cover has faded and gone
        // As the sequencer does on the way to the ending.
        h.find<objects::MenuObj1>("menuObj1").destroy();
        h.inGame().hideArrow();
        auto& in = h.inGame();
        // Where the sequencer keeps its dishes: above the table, below the panels and the ending.
        int at = in.getChildIndex(&h.find("popCornObj"));
        dish = static_cast<RecordingDish*>(in.addChildAt(std::make_unique<RecordingDish>(), at));
        dish->setLabel("recordingDish");
        ending = &h.find<objects::EndingScreen>("endingScreen");
    }

    /// What the sequencer does at scene 15, on the stand-in dish.
    void open() {
        ending->init(0, *dish);
        dish->destroy();
        dish->setMoveEvent();
        h.frames(1);
    }

    objects::DrawTest& drawTest() { return h.find<objects::DrawTest>("endingScreen/drawTest"); }
    engine::Button& button(const std::string& field) { return h.find<engine::Button>("endingScreen/" + field); }
    void press(const std::string& field) { h.tapOn("endingScreen/" + field); }
    /// Non-transparent pixels of a straight-alpha bitmap.
    static int inked(const engine::Bitmap& b) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) n += (b.getPixel(x, y) >> 24) != 0;
        return n;
    }
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (auto& c : h.platform().calls("toast")) out.push_back(c.args["text"]);
        return out;
    }

    GameHarness h;
    RecordingDish* dish = nullptr;
    objects::EndingScreen* ending = nullptr;
};
