/*
 * Puts a training page into the text box in one go with no character visible, then lets the writer
 * advance it in the physics update.
 */
#include "game/panels/GoTraining.h"

#include "game/panels/rules/result_pages.h"
#include "orv/log.h"

namespace orvanta {

GoTraining::GoTraining() {
    writer.setup.physics = true;
    writer.setup.click_ancestor = 2;
}

void GoTraining::_ready() {
    palette = Palette::from_game_manager();
    auto* box = get_node_as<orv::RichTextLabel>("InstructorLabel");
    // A missing box is logged, not fatal: the handle stays empty, and fill and the physics update
    // then skip their work on the text.
    if (!box) orv::log_warn("GoTraining '" + name() + "': no text box InstructorLabel");
    box_ = box ? box->handle_as<orv::RichTextLabel>() : orv::Handle<orv::RichTextLabel>();
    writer.ready(*this, box);
    if (auto* cancel = get_node_as<orv::Button>("btn_cancel"))
        cancel->button_up.connect(this, [this] { hide(); });
}

void GoTraining::_physics_process(double delta) {
    if (orv::RichTextLabel* box = box_.get()) writer.update(delta, box);
}

void GoTraining::fill(int page) {
    // Stored before the box is checked, so page() reports the last page asked for even without a
    // box.
    page_ = page;
    orv::RichTextLabel* box = box_.get();
    if (!box) return;
    box->clear();
    box->set_visible_characters(0);
    const TextPage text = training_page(page, palette);
    for (const PageSegment& s : text.segments()) box->append_text(s.text, s.color);
}

void GoTraining::_call_menu0() { fill(0); }
void GoTraining::_call_menu1() { fill(1); }

}  // namespace orvanta
