// The chats' dialogue files, which a player or a mod can replace. The first
// byte picks the chat's form (co-pilot, stewardess, passenger); the rest is
// the file's text. A file that is read must keep the reader's promise: every
// entry has its line and the form's replies, every reply goes to an entry of
// the file or to an action the form knows, and every "sort" has four entry
// positions. The target then walks the tree the way a player would.
#include <algorithm>

#include "fuzz_support.h"
#include "game/gplay/chat/rules/dialogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvfuzz::quiet_log();
    if (size == 0) return 0;
    using namespace orvanta;
    const DialogueForm forms[] = {copilot_dialogue_form(), stewardess_dialogue_form(),
                                  passenger_dialogue_form()};
    const DialogueForm& form = forms[data[0] % 3];
    std::string why;
    const auto d = parse_dialogue(orvfuzz::text_of(data + 1, size - 1), form, &why);
    if (!d) {
        if (why.empty()) orvfuzz::broken("a refused file without a reason");
        return 0;
    }
    if (d->size() == 0 || d->size() > kMaxDialogueEntries) orvfuzz::broken("entry count out of bounds");
    for (const DialogueEntry& e : d->entries) {
        if (e.replies.size() != static_cast<size_t>(form.replies)) orvfuzz::broken("wrong reply count");
        for (const DialogueReply& r : e.replies) {
            if (r.goes_to_entry()) {
                if (!d->entry(r.next)) orvfuzz::broken("a goto outside the file");
                continue;
            }
            if (std::find(form.actions.begin(), form.actions.end(), r.action) == form.actions.end())
                orvfuzz::broken("an action the chat does not know");
            if (r.action == "sort") {
                if (r.ops.size() != static_cast<size_t>(kSortOps)) orvfuzz::broken("sort without four ops");
                for (int op : r.ops)
                    if (!d->entry(op)) orvfuzz::broken("an ops position outside the file");
            } else if (!r.ops.empty()) {
                orvfuzz::broken("ops on a reply that does not sort");
            }
        }
    }
    // A player's walk: each step presses the reply the next input byte names.
    int at = 0;
    for (size_t i = 1; i < std::min<size_t>(size, 256); ++i) {
        const DialogueEntry* e = d->entry(at);
        if (!e) orvfuzz::broken("the walk left the tree");
        const DialogueReply& r = e->replies[data[i] % e->replies.size()];
        if (r.goes_to_entry())
            at = r.next;
        else if (r.action == "sort")
            at = sort_pick(static_cast<double>(data[i] % 100), r.ops);
        else
            at = 0;
    }
    return 0;
}
