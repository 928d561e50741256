/*
 * Walks every level below the manual for typing labels, either to set their visible characters to
 * 0 or to count them.
 */
#include "game/panels/ControlsManual.h"

#include "game/text/typed_text.h"

namespace orvanta {

namespace {

template <class F>
void each_label(orv::Node* n, F&& f) {
    for (const auto& child : n->children()) {
        orv::Node* c = child.get();
        if (auto* l = dynamic_cast<TypeWriterLabel*>(c)) f(*l);
        each_label(c, f);
    }
}

}  // namespace

void ControlsManual::_call_menu() {
    each_label(this, [](TypeWriterLabel& l) { l.set_visible_characters(0); });
}

int ControlsManual::labels() const {
    int n = 0;
    // The cast only satisfies each_label's parameter; the lambda counts and changes nothing.
    each_label(const_cast<ControlsManual*>(this), [&n](TypeWriterLabel&) { ++n; });
    return n;
}

}  // namespace orvanta
