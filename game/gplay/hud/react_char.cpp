/*
 * Runs one passenger reaction balloon, from its animation to its own removal. _ready starts the
 * animation, and its end frees the node. The content is filled separately by _process, on the
 * first frame where content_Idx is not zero, so the index may be set after the node has entered
 * the tree.
 */
#include "game/gplay/hud/react_char.h"

#include "game/data/crew_records.h"
#include "game/data/game_manager.h"
#include "game/data/rng.h"
#include "game/managers/rules/passenger_reactions.h"
#include "game/node_helpers.h"
#include "orv/animation/animation_player.h"
#include "orv/properties.h"
#include "orv/ui/controls.h"

namespace orvanta {

const orv::PropertyTable<orv::Node>& react_char::properties() const {
    using P = orv::Props<react_char>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("content_Idx", &react_char::content_Idx),
                                 P::read_only("phrase", [](const react_char& r) { return r.phrase; }),
                                 P::read_only("passenger", [](const react_char& r) { return r.passenger; }),
                             });
    return table;
}

void react_char::_ready() {
    Base::_ready();
    auto* anim = get_node_as<orv::AnimationPlayer>("react_anim");
    if (!anim) return;
    // Connected before play so that the end of the animation cannot be missed; this signal is the
    // only thing here that frees the node.
    anim->animation_finished.connect(this, [this](const std::string&) { queue_free(); });
    anim->play("react");
}

void react_char::_process(double /*delta*/) {
    if (!filled && content_Idx != 0) fill();
}

void react_char::fill() {
    // Set before the early returns, so an index without phrases is not looked up again every
    // frame. Later changes of content_Idx have no effect.
    filled = true;
    const auto* list = reactions::phrases(content_Idx);
    if (!list) return;
    GameManager* g = gm(this);
    Rng fallback;
    // Draws advance the game's shared generator; the local one serves only when there is no
    // GameManager.
    Rng& rng = g ? g->rng : fallback;
    phrase = (*list)[static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(list->size()) - 1))];
    set_text(get_node("Baloon/Label"), phrase);
    // A good reaction keeps the icon the scene already has.
    if (content_Idx != reactions::kGood)
        if (auto* icon = get_node_as<orv::TextureRect>("Baloon/moji"))
            icon->set_texture_path(content_Idx == reactions::kBad ? kAngryIcon : kNeutralIcon);
    // Without passengers the phrase and icon stay, and only the portrait is skipped.
    if (!g || g->pssgrs_array.empty()) return;
    passenger = static_cast<int>(rng.randi_range(0, static_cast<int64_t>(g->pssgrs_array.size()) - 1));
    const Portrait p = portrait_of(RecordKind::Passenger, g->pssgrs_array[static_cast<size_t>(passenger)]);
    const std::pair<const char*, const std::string*> layers[] = {
        {"base", &p.base}, {"apl", &p.apl}, {"hair", &p.hair}, {"glass", &p.glss}};
    // A layer with no picture keeps its current texture.
    for (const auto& [name, picture] : layers)
        if (auto* t = get_node_as<orv::TextureRect>(name))
            if (!picture->empty()) t->set_texture_path(*picture);
}

}  // namespace orvanta
