/*
 * Finds out what kind of node it was given by trying casts in turn and acts on the first that
 * fits, so a node of another kind falls through without an error.
 */
#include "game/node_helpers.h"

#include "game/data/exact_cast.h"
#include "orv/scene3d/node3d.h"
#include "orv/ui/control.h"
#include "orv/ui/controls.h"
#include "orv/value.h"

namespace orvanta {

void set_shown(orv::Node* n, bool on) {
    if (auto* c = class_cast<orv::CanvasItem>(n))
        c->set_visible(on);
    else if (auto* l = class_cast<orv::CanvasLayer>(n))
        l->set_visible(on);
    else if (auto* d = class_cast<orv::Node3D>(n))
        d->set_visible(on);
}

bool is_shown(const orv::Node* n) {
    if (auto* c = class_cast<const orv::CanvasItem>(n)) return c->visible();
    if (auto* l = class_cast<const orv::CanvasLayer>(n)) return l->visible();
    if (auto* d = class_cast<const orv::Node3D>(n)) return d->visible();
    return false;
}

void set_alpha(orv::Node* n, float alpha) {
    if (auto* c = class_cast<orv::CanvasItem>(n)) {
        // The whole modulate is read back and only its alpha replaced, so a colour tint set
        // elsewhere survives the fade.
        glm::vec4 m = c->modulate();
        m.a = alpha;
        c->set_modulate(m);
    }
}

void set_text(orv::Node* n, const std::string& text) {
    if (auto* l = class_cast<orv::Label>(n))
        l->set_text(text);
    else if (auto* b = class_cast<orv::Button>(n))
        b->set_text(text);
    else if (n)
        n->set_property("text", text);
}

}  // namespace orvanta
