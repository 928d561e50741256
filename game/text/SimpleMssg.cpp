/*
 * Types one message at a time into a child text box. _ready finds the box and hands it to the
 * writer, _call_menu refills it with the characters hidden, and _process lets the writer reveal
 * them frame by frame.
 */
#include "game/text/SimpleMssg.h"

#include "orv/log.h"
#include "orv/properties.h"
#include "orv/value.h"

namespace orvanta {

SimpleMssg::SimpleMssg() { writer.setup.click_ancestor = 3; }

void SimpleMssg::_ready() {
    palette = Palette::from_game_manager();
    orv::RichTextLabel* box = find_of_type<orv::RichTextLabel>(false);
    if (!box) orv::log_warn("SimpleMssg '" + name() + "': no text box among its children");
    box_ = box ? box->handle_as<orv::RichTextLabel>() : orv::Handle<orv::RichTextLabel>();
    writer.ready(*this, box);
}

void SimpleMssg::_process(double delta) {
    if (orv::RichTextLabel* box = box_.get()) writer.update(delta, box);
}

void SimpleMssg::_call_menu() {
    // Before _ready, or with no text box found, this returns at once, and the message is not kept
    // for later typing.
    orv::RichTextLabel* box = box_.get();
    if (!box) return;
    box->clear();
    // Hiding comes before the append, so the new message does not show whole before the writer
    // reveals it.
    box->set_visible_characters(0);
    box->append_text(mssg, palette.textItem);
}

const orv::PropertyTable<orv::Node>& SimpleMssg::properties() const {
    using P = orv::Props<SimpleMssg>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("mssg", &SimpleMssg::mssg),
                                                         P::field("idx", &SimpleMssg::idx),
                                                     });
    return table;
}

}  // namespace orvanta
