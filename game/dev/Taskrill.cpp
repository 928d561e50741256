#include "game/dev/Taskrill.h"

#include "game/dev/rules/notepad_rules.h"
#include "game/screens/rules/menu_commands.h"
#include "orv/input_event.h"
#include "orv/log.h"
#include "orv/os.h"
#include "orv/render/color.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"
#include "orv/ui/text_edit.h"

namespace orvanta {

namespace {

// From the scene's root: the panel and its two controls.
constexpr const char* kDisplay = "Panel/List";
constexpr const char* kField = "Panel/Command";

// The echoes on the rich-text label, each run in the colour last chosen.
class LabelDisplay : public NotepadDisplay {
public:
    explicit LabelDisplay(orv::RichTextLabel& l) : label_(l) {}
    void clear() override { label_.clear(); }
    void set_colour(std::string_view hex) override { colour_ = orv::Color::from_hex(std::string(hex)); }
    void add(std::string_view text) override { label_.append_text(std::string(text), colour_); }

private:
    orv::RichTextLabel& label_;
    glm::vec4 colour_ = orv::Color::from_hex(kNoteHeader);
};

}  // namespace

Taskrill::Taskrill() = default;
Taskrill::~Taskrill() = default;

orv::RichTextLabel* Taskrill::display() const {
    const orv::Node* root = owner() ? owner() : parent();
    return root ? dynamic_cast<orv::RichTextLabel*>(root->get_node(kDisplay)) : nullptr;
}

orv::TextEdit* Taskrill::field() const {
    const orv::Node* root = owner() ? owner() : parent();
    return root ? dynamic_cast<orv::TextEdit*>(root->get_node(kField)) : nullptr;
}

void Taskrill::_ready() {
    if (store_path.empty()) store_path = orv::OS::get().user_path(kTaskFileName);
    store_ = std::make_unique<TaskStore>(store_path);
    orv::RichTextLabel* list = display();
    if (!list) {
        orv::log_error("Taskrill: no list display at " + std::string(kDisplay));
        return;
    }
    if (!field()) orv::log_error("Taskrill: no command field at " + std::string(kField));
    list->set_default_color(orv::Color::from_hex(kNoteHeader));
    list->set_visible_characters(-1);  // the display always shows all of its text
}

void Taskrill::_process(double /*delta*/) {
    orv::TextEdit* f = field();
    if (!f) return;
    if (!f->has_focus()) f->grab_focus();
    // The caret goes back to the first line (Enter may have started a second).
    if (f->caret_line() > 0) f->set_caret(static_cast<int>(first_line(f->text()).size()));
}

void Taskrill::_input(orv::InputEvent& event) {
    static const int kReturn = orv::key_from_name("Return");
    static const int kKeypadEnter = orv::key_from_name("Keypad Enter");
    if (event.type == orv::InputEventType::Key && !event.echo) {
        if (event.keycode == kReturn) enter_held_ = event.pressed;
        if (event.keycode == kKeypadEnter) keypad_enter_held_ = event.pressed;
    }
    if (!enter_held_ && !keypad_enter_held_) return;
    orv::TextEdit* f = field();
    if (!f) return;
    const std::string line(first_line(f->text()));
    run_command(line);
    f->set_text("");
    f->set_caret(0);
    // The Enter that ran the command starts no new line in the emptied field.
    event.handled = true;
}

void Taskrill::run_command(const std::string& line) {
    orv::RichTextLabel* list = display();
    if (!store_ || !list) return;
    LabelDisplay out(*list);
    run_notepad_command(line, *store_, out);
}

}  // namespace orvanta
