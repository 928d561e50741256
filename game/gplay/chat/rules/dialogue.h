#pragma once
// Dialogue trees of the cockpit chats, read from JSON files a player or a mod
// can edit. A file is one array of entries; entry N is addressed by its
// position. Element 0 of an entry is the speaker's line ({"text": ...}), the
// further elements are the player's replies ({"text": ..., "goto": ...}): a
// whole-number "goto" is the position of the next entry, a text names an
// action. A reply going to "sort" carries "ops", four entry positions of which
// one is picked at random.
//
// The whole file is checked when it is read: the entry form, every reply's
// "goto" (a position the file has, or an action the chat knows) and every
// "ops" position. A file that fails any check is refused as a whole with one
// message naming the entry and element, so a chat never follows a reply out
// of its tree.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orv/value_fwd.h"

namespace orvanta {

// A reply of the player: its text, and either the next entry or an action.
struct DialogueReply {
    std::string text;
    int next = -1;         // the next entry's position; -1 when the reply runs an action
    std::string action;    // the action's name when next is -1
    std::vector<int> ops;  // the four positions of a "sort" reply (empty otherwise)
    bool goes_to_entry() const { return next >= 0; }
};

struct DialogueEntry {
    std::string line;                    // element 0's text
    std::vector<DialogueReply> replies;  // elements 1..N
};

// What a chat accepts: how many replies each entry has and the action names its replies may run.
struct DialogueForm {
    int replies = 4;
    std::vector<std::string> actions;
};

// The crew chats: four replies; the co-pilot knows "close_dialogue" and
// "do_NAV", the stewardess also "sort". The passenger chat: two replies, "close_dialogue".
DialogueForm copilot_dialogue_form();
DialogueForm stewardess_dialogue_form();
DialogueForm passenger_dialogue_form();

inline constexpr int kSortOps = 4;
// Entries a file may hold; a larger array is refused rather than built.
inline constexpr size_t kMaxDialogueEntries = 4096;

struct Dialogue {
    std::vector<DialogueEntry> entries;
    size_t size() const { return entries.size(); }
    // The entry at a position, or nullptr when the tree has none there.
    const DialogueEntry* entry(int position) const;
};

// Reads a parsed file. nullopt, with the reason in *error, when it is not a dialogue of that form.
std::optional<Dialogue> read_dialogue(const orv::Value& file, const DialogueForm& form, std::string* error);
// Parses and reads a file's text.
std::optional<Dialogue> parse_dialogue(const std::string& text, const DialogueForm& form, std::string* error);

// "sort": a real v in [0, 100) picks ops[0] up to 25, ops[1] up to 50, ops[2] up to 75, else ops[3].
int sort_pick(double v, const std::vector<int>& ops);

// The reply countdown of a chat panel: armed, it counts frame time and fires
// once the sum passes the delay; arming a running countdown does not restart it.
struct ReplyCountdown {
    static constexpr double kDelay = 3.0;
    bool armed = false;
    double sum = 0.0;
    void arm() { armed = true; }
    // Adds a frame's time; true on the frame the replies are due (then disarmed, sum 0).
    bool update(double dt);
};

}  // namespace orvanta
