#include "game/node_helpers.h"

#include "orv/scene3d/node3d.h"
#include "orv/ui/control.h"
#include "orv/ui/controls.h"
#include "orv/value.h"

namespace orvanta {

void set_shown(orv::Node* n, bool on) {
    if (auto* c = dynamic_cast<orv::CanvasItem*>(n))
        c->set_visible(on);
    else if (auto* l = dynamic_cast<orv::CanvasLayer*>(n))
        l->set_visible(on);
    else if (auto* d = dynamic_cast<orv::Node3D*>(n))
        d->set_visible(on);
}

bool is_shown(const orv::Node* n) {
    if (auto* c = dynamic_cast<const orv::CanvasItem*>(n)) return c->visible();
    if (auto* l = dynamic_cast<const orv::CanvasLayer*>(n)) return l->visible();
    if (auto* d = dynamic_cast<const orv::Node3D*>(n)) return d->visible();
    return false;
}

void set_alpha(orv::Node* n, float alpha) {
    if (auto* c = dynamic_cast<orv::CanvasItem*>(n)) {
        glm::vec4 m = c->modulate();
        m.a = alpha;
        c->set_modulate(m);
    }
}

void set_text(orv::Node* n, const std::string& text) {
    if (auto* l = dynamic_cast<orv::Label*>(n))
        l->set_text(text);
    else if (auto* b = dynamic_cast<orv::Button*>(n))
        b->set_text(text);
    else if (n)
        n->set_property("text", text);
}

}  // namespace orvanta
