#include "game/text/typed_text.h"

#include "orv/value.h"

namespace orvanta {

namespace {

bool gate_from(const orv::Value& v, TypeGate& out) {
    std::string s;
    if (!orv::value_to_string(v, s)) return false;
    if (s == "none")
        out = TypeGate::None;
    else if (s == "owner")
        out = TypeGate::Owner;
    else if (s == "flag")
        out = TypeGate::Flag;
    else
        return false;
    return true;
}

const char* gate_name(TypeGate g) {
    return g == TypeGate::None ? "none" : g == TypeGate::Owner ? "owner" : "flag";
}

}  // namespace

template <class Box>
void TypedText<Box>::_ready() {
    palette = Palette::from_game_manager();
    writer.ready(*this, this);
}

template <class Box>
void TypedText<Box>::_process(double delta) {
    if (!writer.setup.physics) writer.update(delta, this);
}

template <class Box>
void TypedText<Box>::_physics_process(double delta) {
    if (writer.setup.physics) writer.update(delta, this);
}

template <class Box>
bool TypedText<Box>::set_property(std::string_view name, const orv::Value& value) {
    TypeSetup& s = writer.setup;
    if (name == "tick") return orv::value_to_double(value, s.timing.tick);
    if (name == "tick_factor") return orv::value_to_double(value, s.timing.tick_factor);
    if (name == "typing_factor") return orv::value_to_double(value, s.timing.typing_factor);
    if (name == "pauses") return orv::value_to_bool(value, s.timing.pauses);
    if (name == "physics_clock") return orv::value_to_bool(value, s.physics);
    if (name == "hide_at_setup") return orv::value_to_bool(value, s.hide_at_setup);
    if (name == "click_ancestor") return orv::value_to_int(value, s.click_ancestor);
    if (name == "click_player") return orv::value_to_string(value, writer.click_player_name);
    if (name == "gate") return gate_from(value, s.gate);
    if (name == "path_to_Owner") return orv::value_to_string(value, writer.path_to_Owner);
    if (name == "canGO") return orv::value_to_bool(value, writer.canGO);
    return Box::set_property(name, value);
}

template <class Box>
orv::Value TypedText<Box>::get_property(std::string_view name) const {
    const TypeSetup& s = writer.setup;
    if (name == "tick") return s.timing.tick;
    if (name == "tick_factor") return s.timing.tick_factor;
    if (name == "typing_factor") return s.timing.typing_factor;
    if (name == "pauses") return s.timing.pauses;
    if (name == "physics_clock") return s.physics;
    if (name == "hide_at_setup") return s.hide_at_setup;
    if (name == "click_ancestor") return s.click_ancestor;
    if (name == "click_player") return writer.click_player_name;
    if (name == "gate") return gate_name(s.gate);
    if (name == "path_to_Owner") return writer.path_to_Owner;
    if (name == "canGO") return writer.canGO;
    return Box::get_property(name);
}

template class TypedText<orv::Label>;
template class TypedText<orv::RichTextLabel>;

void TypeWriterRich::begin_fill() {
    clear();
    set_visible_characters(0);
}

}  // namespace orvanta
