#pragma once
// CrewChat: a chat panel of the flight HUD with one crew member of the flown
// plane, the co-pilot (`ChatCP`) or the stewardess (`ChatSTWDS`). It shows the
// member's portrait and first name, the present line of its dialogue tree and,
// 3 s after each line, four replies; a reply leads to another entry or runs an
// action. The co-pilot replaces keyword lines by reports of the flight and can
// take over entering ATC instructions into the NAV panel.
//
// A dialogue file that is missing or refused leaves the chat closed: the
// panel stays hidden, `can_open()` is false and one log line names the file
// and the reason.
//
// Layout children found by name: "Portrait" (picture layers base, apl, hair,
// glss), "Name", "Line", and the buttons "Reply1".."Reply4", each with a
// label child "Label". While the chat shows, the keys of the actions
// `chat_reply1`..`chat_reply4` press the reply buttons (the HUD keeps the
// keyboard's focus on its sink for flying, so the keys stand in for it).
#include <array>
#include <optional>
#include <string>

#include "game/gplay/chat/rules/copilot_lines.h"
#include "game/gplay/chat/rules/dialogue.h"
#include "orv/handle.h"
#include "orv/ui/controls.h"

namespace orvanta {

class CrewChat : public orv::Panel {
    ORV_CLASS(CrewChat, orv::Panel)
public:
    enum class Member { Copilot, Stewardess };
    static constexpr int kReplies = 4;

    Member member = Member::Copilot;
    std::string dialogue_path;  // content path of the dialogue file

    int current = 0;  // the entry on show
    ReplyCountdown countdown;

    // Shows the line of entry `e` (and, on the co-pilot's "DO_NAV" line, hands him the NAV).
    void set_SimpleMan(int e);
    // Shows the four replies of entry `e`.
    void set_Response(int e);
    // Back to the HUD: focus to its sink, UI mode off, panel hidden.
    void close_dialogue();
    // The NAV line, without handing over the NAV.
    void do_NAV();
    // Goes to one of four entries at random.
    void sort(const std::vector<int>& ops);
    // The crew panel's button: restarts the chat at entry 0 and shows it. False,
    // changing nothing, when the chat cannot open (no usable dialogue file).
    bool open();
    // Reply button i (1..4): the key click, then that reply's "goto".
    void press_reply(int i);

    bool can_open() const { return dialogue_.has_value(); }
    const Dialogue* dialogue() const { return dialogue_ ? &*dialogue_ : nullptr; }
    // Reads the dialogue file again (the set-up does it once).
    bool load_dialogue();
    // The texts on show, for the HUD's tests and the developer tool.
    std::string line_text() const;
    std::string reply_text(int i) const;
    // What the co-pilot's reports read from the flight right now.
    CopilotReport report() const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void bind();
    void show_member();
    void follow_entry(int e);
    void clear_replies();
    orv::Label* reply_label(int i) const;
    bool copilot_flying() const;
    void click();

    std::optional<Dialogue> dialogue_;
    orv::Handle<orv::Label> line_, name_;
    orv::Handle<orv::Node> portrait_;
    std::array<orv::Handle<orv::Button>, kReplies> buttons_;
};

}  // namespace orvanta
