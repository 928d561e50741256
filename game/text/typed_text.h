#pragma once
// TypedText<Box>: a Label or a RichTextLabel that types itself out with a
// TypeWriter. The typing members of the game's screens derive from the two
// instances, TypeWriterLabel and TypeWriterRich, and set their row of the
// typewriter family (tick, factors, pauses, gate, clock, click player) in their
// constructors. Scene files may set the same parameters as properties:
//   "tick", "tick_factor", "typing_factor", "pauses", "physics_clock",
//   "hide_at_setup", "click_ancestor", "click_player", "gate" ("none", "owner",
//   "flag"), "path_to_Owner", "canGO".
#include "game/text/rules/palette.h"
#include "game/text/type_writer.h"
#include "orv/ui/controls.h"

namespace orvanta {

template <class Box>
class TypedText : public Box {
public:
    TypeWriter writer;
    // GameManager's colours, copied at set-up.
    Palette palette;

    TypeClock& clock() { return writer.clock; }
    TypeSetup& setup() { return writer.setup; }
    void set_random(TypeRandom r) { writer.random = std::move(r); }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;
};

extern template class TypedText<orv::Label>;
extern template class TypedText<orv::RichTextLabel>;

// A plain typing label: one colour, its text from the layout.
class TypeWriterLabel : public TypedText<orv::Label> {
    ORV_CLASS(TypeWriterLabel, orv::Label)
};

// A typing coloured text box. Fills clear it, hide it and append segments;
// the reveal then types the new text from its first character.
class TypeWriterRich : public TypedText<orv::RichTextLabel> {
    ORV_CLASS(TypeWriterRich, orv::RichTextLabel)
public:
    // Starts a fill: no text, no visible character. The clocks carry on.
    void begin_fill();
    // Appends one coloured segment of the fill.
    void add(const glm::vec4& color, const std::string& text) { append_text(text, color); }
};

}  // namespace orvanta
