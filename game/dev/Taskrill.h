#pragma once
// Taskrill: the developer's to-do notepad, a scene of its own. One-line
// commands typed into the command field (read while Enter is held) add,
// list, remove and tick off tasks; each is echoed on the list display. The
// tasks live in the notepad's own file in the user data folder, never in the
// career save.
//
// Layout it expects (the scene's root is its parent):
//   <scene root>
//     Taskrill (Control, this node)
//     Panel
//       Command (TextEdit: only its first line is read)
//       List    (RichTextLabel: the echoes, as plain text)
#include <memory>
#include <string>

#include "orv/ui/control.h"

namespace orv {
class RichTextLabel;
class TextEdit;
}  // namespace orv

namespace orvanta {

class TaskStore;

class Taskrill : public orv::Control {
    ORV_CLASS(Taskrill, orv::Control)
public:
    Taskrill();
    ~Taskrill() override;

    // Runs one command line (what Enter does with the field's first line).
    void run_command(const std::string& line);
    // The store file; tests set it before the set-up (default: the
    // notepad's file in the user data folder).
    std::string store_path;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _input(orv::InputEvent& event) override;

private:
    orv::RichTextLabel* display() const;
    orv::TextEdit* field() const;
    std::unique_ptr<TaskStore> store_;
    bool enter_held_ = false;
    bool keypad_enter_held_ = false;
};

}  // namespace orvanta
