#include "game/text/SimpleMssg.h"

#include "orv/log.h"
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
    orv::RichTextLabel* box = box_.get();
    if (!box) return;
    box->clear();
    box->set_visible_characters(0);
    box->append_text(mssg, palette.textItem);
}

bool SimpleMssg::set_property(std::string_view name, const orv::Value& value) {
    if (name == "mssg") return orv::value_to_string(value, mssg);
    if (name == "idx") return orv::value_to_int(value, idx);
    return Base::set_property(name, value);
}

orv::Value SimpleMssg::get_property(std::string_view name) const {
    if (name == "mssg") return mssg;
    if (name == "idx") return idx;
    return Base::get_property(name);
}

}  // namespace orvanta
