#include "game/gplay/hud/CheckList.h"

#include <algorithm>

#include "game/data/game_manager.h"
#include "game/gplay/hud/rules/hud_checklist.h"
#include "orv/log.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"

namespace orvanta {

namespace {

// The list the flight mode shows; the route list without a GameManager.
CheckListKind current_list(const orv::Node* n) {
    const GameManager* gm = game_manager_of(n);
    return gm ? check_list_for(gm->followPathMode, gm->trainingSession) : CheckListKind::Route;
}

// A row shows its state with the first picture among its children.
orv::TextureRect* row_icon(orv::Node* row) {
    return row ? row->find_of_type<orv::TextureRect>(false) : nullptr;
}

void set_font_everywhere(orv::Node* n, const char* font) {
    for (const auto& c : n->children()) {
        if (dynamic_cast<orv::Label*>(c.get()) || dynamic_cast<orv::RichTextLabel*>(c.get()))
            c->set_property("font", font);
        set_font_everywhere(c.get(), font);
    }
}

}  // namespace

CheckList::CheckList() = default;
CheckList::~CheckList() = default;

void CheckList::_ready() {
    const CheckListKind shown = current_list(this);
    for (CheckListKind k : {CheckListKind::Route, CheckListKind::Training, CheckListKind::Circuit}) {
        auto* list = dynamic_cast<orv::CanvasItem*>(find_child(check_list_node(k)));
        if (list)
            list->set_visible(k == shown);
        else
            orv::log_warn("check list: no list '" + std::string(check_list_node(k)) + "'");
    }
    // The phone's small screen reads better in the smallest pixel font.
    const GameManager* gm = game_manager_of(this);
    if (gm && gm->mobile) set_font_everywhere(this, kPhoneFont);
}

orv::Node* CheckList::row_of(const std::string& step) const {
    const CheckListKind kind = current_list(this);
    const char* row = check_list_row(kind, step);
    if (!row) return nullptr;
    orv::Node* list = find_child(check_list_node(kind));
    return list ? list->find_child(row) : nullptr;
}

void CheckList::set_param(const std::string& step) {
    // A tick is for the whole flight: ticking again changes nothing.
    if (std::find(ticked_.begin(), ticked_.end(), step) != ticked_.end()) return;
    orv::TextureRect* icon = row_icon(row_of(step));
    if (!icon) return;
    ticked_.push_back(step);
    if (icon->get_property("texture") == orv::Value(kCheckedIcon)) return;
    icon->set_texture_path(kCheckedIcon);
}

bool CheckList::is_ticked(const std::string& step) const {
    orv::TextureRect* icon = row_icon(row_of(step));
    return icon && icon->get_property("texture") == orv::Value(kCheckedIcon);
}

}  // namespace orvanta
