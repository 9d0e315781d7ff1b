/*
 * Pins down the order in which events reach listeners and what handlers may change while an event
 * is out. Custom events climb from the target through its parents, stage events go to a whole
 * subtree when it joins or leaves, and frame and key events are handed to listeners found in the
 * tree. Several handlers remove listeners or objects mid-dispatch, so the exact logs and counts
 * matter more than the final state.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Keyboard.h"
#include "engine/events/KeyboardEvent.h"

using namespace engine;

TEST(Events, BubbleThroughParentsUntilStopped) {
    Sprite root;
    auto* mid = root.make<Sprite>();
    auto* leaf = mid->make<Quad>(1, 1);
    std::vector<std::string> log;
    // Builds a handler that logs its own name and whether the target is still the leaf while the
    // event climbs; "!" would show a missing current target. `who` is copied because the parameter
    // is gone by the time the handler runs.
    auto record = [&](const char* who) {
        return [&, who](Event& e) {
            log.push_back(std::string(who) + (e.target() == leaf ? "<leaf" : "<?") +
                          (e.currentTarget() == nullptr ? "!" : ""));
        };
    };
    leaf->addEventListener("ping", record("leaf"));
    mid->addEventListener("ping", record("mid"));
    root.addEventListener("ping", record("root"));

    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf<leaf", "mid<leaf", "root<leaf"}));

    log.clear();
    leaf->dispatchEventWith("ping", false);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf<leaf"})) << "non-bubbling stays on the target";

    // stopPropagation lets the current object's other listeners run, not the parents'.
    log.clear();
    // Registered between "mid" and "mid2", so the log shows that mid2 still runs after the stop
    // while root does not.
    mid->addEventListener("ping", [&](Event& e) { e.stopPropagation(); });
    mid->addEventListener("ping", record("mid2"));
    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf<leaf", "mid<leaf", "mid2<leaf"}));

    log.clear();
    // "leaf" was registered earlier and still logs; leaf2 on the same object and all parents are
    // cut off.
    leaf->addEventListener("ping", [&](Event& e) { e.stopImmediatePropagation(); });
    leaf->addEventListener("ping", record("leaf2"));
    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf<leaf"}));
}

TEST(Events, HandlersMayRemoveListenersAndObjectsDuringDispatch) {
    Sprite root;
    auto* child = root.make<Quad>(1, 1);
    int first = 0, second = 0, parentCalls = 0;
    // Declared before the first handler, which captures it by reference; the real id is filled in
    // below, before anything is dispatched.
    ListenerId secondId = 0;
    ListenerId firstId = child->addEventListener("go", [&](Event&) {
        ++first;
        child->removeEventListener("go", firstId);   // stop listening, as a one-shot handler does
        child->removeEventListener("go", secondId);  // a removed listener is not called afterwards
    });
    secondId = child->addEventListener("go", [&](Event&) { ++second; });
    root.addEventListener("go", [&](Event&) { ++parentCalls; });
    child->dispatchEventWith("go", true);
    // The child has no listeners left by now, yet the event still bubbles, which brings
    // parentCalls to 2.
    child->dispatchEventWith("go", true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(parentCalls, 2);
    EXPECT_FALSE(child->hasEventListener("go"));

    // A handler destroying its own object: the rest of the dispatch is skipped safely.
    int after = 0;
    // The owning pointer returned by removeChild is discarded, so the child is destroyed while its
    // own handler runs.
    child->addEventListener("bye", [&](Event&) { root.removeChild(child); });
    child->addEventListener("bye", [&](Event&) { ++after; });
    child->dispatchEventWith("bye", true);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(root.numChildren(), 0);
}

TEST(Events, StageEventsBuildChildrenOnceWhenSubtreeJoins) {
    Stage stage(480, 800);
    auto panel = std::make_unique<Sprite>();
    Sprite* p = panel.get();
    std::vector<std::string> log;
    ListenerId id = 0;
    id = p->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) {
        log.push_back("panel:addedToStage");
        // Without this, each return to the stage would build another inner sprite.
        p->removeEventListener(Event::ADDED_TO_STAGE, id);
        auto* inner = p->make<Sprite>();  // built on the first addedToStage
        inner->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("inner:addedToStage"); });
    });
    auto* leaf = p->make<Quad>(1, 1);
    leaf->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("leaf:addedToStage"); });
    leaf->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { log.push_back("leaf:removedFromStage"); });
    // ADDED bubbles, so the stage hears about objects added deeper down as well; the target check
    // keeps the panel's own.
    stage.addEventListener(Event::ADDED, [&](Event& e) {
        if (e.target() == p) log.push_back("stage saw added");
    });
    EXPECT_TRUE(log.empty()) << "no stage yet";

    // The inner sprite is missing from the expected log because its listener is attached inside
    // the panel's handler, after make has already put it in the tree.
    stage.addChild(std::move(panel));
    EXPECT_EQ(log, (std::vector<std::string>{"stage saw added", "panel:addedToStage", "leaf:addedToStage"}))
        << "listeners are collected before any handler runs";
    log.clear();
    // Ownership comes back to the caller, which keeps `p` and its children alive for the second
    // join.
    auto taken = stage.removeChild(p);
    ASSERT_TRUE(taken);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:removedFromStage"}));
    EXPECT_EQ(p->stage(), nullptr);
    log.clear();
    stage.addChild(std::move(taken));
    // The leaf comes before inner because it was added to the panel first.
    EXPECT_EQ(log, (std::vector<std::string>{"stage saw added", "leaf:addedToStage", "inner:addedToStage"}))
        << "the panel's own handler removed itself and did not rebuild";
}

TEST(Events, ChildOrderOperations) {
    Sprite s;
    auto* a = s.make<Quad>(1, 1);
    auto* b = s.make<Quad>(1, 1);
    auto* c = s.make<Quad>(1, 1);
    // The order goes from a b c to b c a, then the swap gives a c b; taking c out and inserting it
    // at 0 ends with c a b.
    s.setChildIndex(a, s.numChildren() - 1);
    EXPECT_EQ(s.getChildAt(0), b);
    EXPECT_EQ(s.getChildAt(2), a);
    s.swapChildren(a, b);
    EXPECT_EQ(s.getChildIndex(a), 0);
    EXPECT_EQ(s.getChildIndex(b), 2);
    auto owned = c->removeFromParent();
    EXPECT_EQ(owned.get(), c);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_FALSE(s.contains(c));
    s.addChildAt(std::move(owned), 0);
    EXPECT_EQ(s.getChildAt(0), c);
    EXPECT_TRUE(s.contains(c));
    EXPECT_EQ(s.removeChild(&s), nullptr) << "not its own child";
}

TEST(Events, EnterFrameAndKeysReachListenersInTheTree) {
    Stage stage(480, 800);
    auto* hidden = stage.make<Sprite>();
    hidden->setVisible(false);
    double seen = 0;
    hidden->on<EnterFrameEvent>(Event::ENTER_FRAME, [&](EnterFrameEvent& e) { seen += e.passedTime(); });
    stage.advanceFrame(1.0 / 60);
    EXPECT_DOUBLE_EQ(seen, 1.0 / 60) << "hidden objects still get frames";

    int later = 0;
    hidden->on<KeyboardEvent>(Event::KEY_DOWN, [&](KeyboardEvent& e) {
        if (e.keyCode() == Keyboard::BACK) {
            e.preventDefault();
            // This keeps the key from the sibling listening further on in the tree, not just from
            // parents.
            e.stopPropagation();
        }
    });
    stage.make<Sprite>()->addEventListener(Event::KEY_DOWN, [&](Event&) { ++later; });
    // The result tells whether a listener prevented the default: true for BACK, false for ENTER,
    // which also gets through to the later sibling.
    EXPECT_TRUE(stage.dispatchKeyDown(Keyboard::BACK));
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(stage.dispatchKeyDown(Keyboard::ENTER));
    EXPECT_EQ(later, 1);
}
