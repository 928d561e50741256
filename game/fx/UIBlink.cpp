/*
 * Polls the tutorial panel each frame and turns two of its counters into this control's opacity.
 * The counters are read as properties by name, so this code does not depend on the panel's class.
 * Until the panel is found the opacity from _ready stands.
 */
#include "game/fx/UIBlink.h"

#include <algorithm>

#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/value.h"

namespace orvanta {

namespace {
int int_property(const orv::Node* n, const char* name) {
    orv::Value v = n->get_property(name);
    // A null result sends the lookup on to the node's extra properties. A value missing from both,
    // or not a number, becomes -1.
    if (v.is_null()) {
        const orv::Value& extra = n->extra_properties();
        auto it = extra.find(name);
        if (it != extra.end()) v = *it;
    }
    return v.is_number() ? v.get<int>() : -1;
}
}  // namespace

void UIBlink::_ready() { set_opacity(0.0); }

void UIBlink::set_opacity(double a) {
    glm::vec4 m = modulate();
    m.a = static_cast<float>(a);
    set_modulate(m);
}

void UIBlink::_process(double delta) {
    if (!tutorial_) {
        orv::Node* screen = tree() ? tree()->current_scene() : nullptr;
        orv::Node* t = screen ? screen->find_node("TuTorialPanel") : nullptr;
        if (!t) return;
        tutorial_ = t->handle();
    }
    const orv::Node* t = tutorial_.get();
    const int step = int_property(t, "instruct_STEP");
    // Both counters must match: with steps 1 and 3 and subCounter 0, step 3 lights the control
    // only while the panel's own subCounter is 0.
    const bool on = std::find(steps.begin(), steps.end(), step) != steps.end() &&
                    int_property(t, "subCounter") == subCounter;
    if (!on) {
        set_opacity(0.0);
        return;
    }
    // fade_ starts at 0, so the first lit frame jumps to 0.7; frames of 0.1 s then give about 0.6,
    // 0.5 and so on. It is not reset while off, so the next highlight goes on from there.
    fade_ -= delta;
    if (fade_ <= 0.0) fade_ = kFadeTop;
    set_opacity(fade_);
}

const orv::PropertyTable<orv::Node>& UIBlink::properties() const {
    using P = orv::Props<UIBlink>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 // A list of whole numbers; anything else leaves the steps as they were.
                                 P::make(
                                     "steps", [](const UIBlink& b) { return orv::Value(b.steps); },
                                     [](UIBlink& b, const orv::Value& value) {
                                         if (!value.is_array()) return false;
                                         // Collected apart from steps, so a list such as 1, 2.5 is
                                         // refused with the old steps intact.
                                         std::vector<int> s;
                                         for (const auto& v : value) {
                                             if (!v.is_number_integer()) return false;
                                             s.push_back(v.get<int>());
                                         }
                                         b.steps = std::move(s);
                                         return true;
                                     }),
                                 P::field("subCounter", &UIBlink::subCounter),
                             });
    return table;
}

}  // namespace orvanta
