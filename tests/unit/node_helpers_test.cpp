// The shared node chores: show and hide reach every kind of node that can be
// shown, texts land on labels, buttons and text properties, fading keeps the
// colour, and a handle to a missing or foreign node is empty.
#include "game/node_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "orv/scene3d/node3d.h"
#include "orv/ui/control.h"
#include "orv/ui/controls.h"

namespace {

using namespace orvanta;

TEST(NodeHelpers, ShowAndHideEveryKindOfShownNode) {
    auto item = std::make_unique<orv::Label>();
    auto layer = std::make_unique<orv::CanvasLayer>();
    auto spatial = std::make_unique<orv::Node3D>();
    // The table holds plain pointers taken with get(); the three unique_ptrs above keep ownership
    // and must outlive the loop.
    const std::pair<const char*, orv::Node*> cases[] = {
        {"canvas item", item.get()}, {"canvas layer", layer.get()}, {"3D node", spatial.get()}};
    for (const auto& [kind, n] : cases) {
        // Hiding comes first, so the result does not depend on whether a new node starts out
        // shown.
        hide(n);
        EXPECT_FALSE(is_shown(n)) << kind;
        show(n);
        EXPECT_TRUE(is_shown(n)) << kind;
        set_shown(n, false);
        EXPECT_FALSE(is_shown(n)) << kind;
    }
}

TEST(NodeHelpers, NodesThatCannotBeShownAreLeftAlone) {
    orv::Node plain;
    // A bare Node has nothing to show or hide, so even after set_shown(true) it must still report
    // false.
    set_shown(&plain, true);
    EXPECT_FALSE(is_shown(&plain));
    set_shown(nullptr, true);
    EXPECT_FALSE(is_shown(nullptr));
    // These two calls have no expectation after them: the test passes if they return without
    // crashing on a null node.
    set_text(nullptr, "x");
    set_alpha(nullptr, 0.5f);
}

TEST(NodeHelpers, TextLandsOnLabelsButtonsAndTextProperties) {
    orv::Label label;
    orv::Button button;
    orv::LineEdit line;
    set_text(&label, "Cash");
    set_text(&button, "Buy");
    set_text(&line, "Ana");
    EXPECT_EQ(label.text(), "Cash");
    EXPECT_EQ(button.text(), "Buy");
    EXPECT_EQ(line.text(), "Ana");
}

TEST(NodeHelpers, AlphaChangesOnlyTheAlphaOfTheModulate) {
    orv::Label label;
    // Four different channel values, so a swapped or overwritten channel would show up below.
    label.set_modulate({0.2f, 0.4f, 0.6f, 1.0f});
    set_alpha(&label, 0.3f);
    EXPECT_FLOAT_EQ(label.modulate().a, 0.3f);
    EXPECT_FLOAT_EQ(label.modulate().r, 0.2f);
    EXPECT_FLOAT_EQ(label.modulate().g, 0.4f);
    EXPECT_FLOAT_EQ(label.modulate().b, 0.6f);
}

TEST(NodeHelpers, HandleToIsEmptyForNullForeignAndFreedNodes) {
    EXPECT_FALSE(handle_to<orv::Label>(nullptr).valid());
    auto spatial = std::make_unique<orv::Node3D>();
    // The node is alive but is a Node3D, not a Label, so the failed type match alone must empty
    // the handle.
    EXPECT_FALSE(handle_to<orv::Label>(spatial.get()).valid());
    orv::Handle<orv::Node3D> h = handle_to<orv::Node3D>(spatial.get());
    ASSERT_TRUE(h.valid());
    EXPECT_EQ(h.get(), spatial.get());
    // Destroys the node while h still refers to it; the handle has to notice this by itself, since
    // nothing resets h.
    spatial.reset();
    EXPECT_FALSE(h.valid());
}

TEST(NodeHelpers, NoGameManagerOutsideAGameTree) {
    orv::Label label;
    EXPECT_EQ(gm(&label), nullptr);
    EXPECT_EQ(gm(nullptr), nullptr);
}

}  // namespace
