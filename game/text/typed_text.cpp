/*
 * Joins a TypeWriter to a label or rich text box that is both the node it starts from and the text
 * it types. _ready() sets the writer up, one of the two update callbacks then drives it, and the
 * property table lets scene files change its parameters.
 */
#include "game/text/typed_text.h"

#include "orv/properties.h"
#include "orv/value.h"

namespace orvanta {

namespace {

// An unknown name or a value that does not convert returns false and leaves `out` untouched, so
// the gate keeps its earlier setting.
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
    // The gate, owner path, click player, click ancestor and hide_at_setup must be set before this
    // call, because the lookups and the hiding happen only here. The timing values are read at
    // each update and can change later.
    writer.ready(*this, this);
}

template <class Box>
void TypedText<Box>::_process(double delta) {
    if (!writer.setup.physics) writer.update(delta, this);
}

template <class Box>
void TypedText<Box>::_physics_process(double delta) {
    // The same flag, tested the opposite way in _process(), lets just one callback step the
    // clocks; stepping in both would run the typing too fast.
    if (writer.setup.physics) writer.update(delta, this);
}

// The table is static and shared by all objects of one Box type, so each accessor works on the
// object passed to it and captures nothing.
template <class Box>
const orv::PropertyTable<orv::Node>& TypedText<Box>::properties() const {
    using T = TypedText<Box>;
    using P = orv::Props<T>;
    // The typing parameters live in the writer's set-up; each entry reads and
    // sets its member there.
    static const orv::PropertyTable<orv::Node> table(
        &Box::properties(),
        {
            P::accessor(
                "tick", [](const T& t) { return t.writer.setup.timing.tick; },
                [](T& t, double v) { t.writer.setup.timing.tick = v; }),
            P::accessor(
                "tick_factor", [](const T& t) { return t.writer.setup.timing.tick_factor; },
                [](T& t, double v) { t.writer.setup.timing.tick_factor = v; }),
            P::accessor(
                "typing_factor", [](const T& t) { return t.writer.setup.timing.typing_factor; },
                [](T& t, double v) { t.writer.setup.timing.typing_factor = v; }),
            P::accessor(
                "pauses", [](const T& t) { return t.writer.setup.timing.pauses; },
                [](T& t, bool v) { t.writer.setup.timing.pauses = v; }),
            P::accessor(
                "physics_clock", [](const T& t) { return t.writer.setup.physics; },
                [](T& t, bool v) { t.writer.setup.physics = v; }),
            P::accessor(
                "hide_at_setup", [](const T& t) { return t.writer.setup.hide_at_setup; },
                [](T& t, bool v) { t.writer.setup.hide_at_setup = v; }),
            P::accessor(
                "click_ancestor", [](const T& t) { return t.writer.setup.click_ancestor; },
                [](T& t, int v) { t.writer.setup.click_ancestor = v; }),
            P::accessor(
                "click_player", [](const T& t) { return t.writer.click_player_name; },
                [](T& t, std::string v) { t.writer.click_player_name = std::move(v); }),
            P::make(
                "gate", [](const T& t) { return std::string(gate_name(t.writer.setup.gate)); },
                [](T& t, const orv::Value& v) { return gate_from(v, t.writer.setup.gate); }),
            P::accessor(
                "path_to_Owner", [](const T& t) { return t.writer.path_to_Owner; },
                [](T& t, std::string v) { t.writer.path_to_Owner = std::move(v); }),
            P::accessor(
                "canGO", [](const T& t) { return t.writer.canGO; }, [](T& t, bool v) { t.writer.canGO = v; }),
        });
    return table;
}

// The header declares these instances extern, so their member bodies come from here. Another Box
// type would also need a branch in the reveal helpers, which report a total of 0 for other
// controls.
template class TypedText<orv::Label>;
template class TypedText<orv::RichTextLabel>;

// The count must go to 0 along with the text: if 40 characters were showing, the first 40 of the
// new text would otherwise appear at once. A pause already running still has to end before the
// first character shows.
void TypeWriterRich::begin_fill() {
    clear();
    set_visible_characters(0);
}

}  // namespace orvanta
