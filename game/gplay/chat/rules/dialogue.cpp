/*
 * Turns the JSON text of a chat into a checked tree of entries and holds the small rules a chat
 * applies to it. parse_dialogue parses the text and hands the value to read_dialogue, which builds
 * the tree entry by entry and gives it up at the first failed check. The DialogueForm passed in
 * sets the entry size and the accepted actions, so one reader serves the different chats.
 * sort_pick and ReplyCountdown stand apart from the reading and take their value or frame time
 * from the caller.
 */
#include "game/gplay/chat/rules/dialogue.h"

#include <algorithm>
#include <cmath>

#include "orv/value.h"

namespace orvanta {

namespace {

// A null `error` is allowed. read_dialogue drops the false through the comma operator and returns
// nullopt, so message and refusal stay in one statement.
bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

std::string where(size_t entry, size_t element) {
    return "entry " + std::to_string(entry) + " element " + std::to_string(element);
}

// A whole-number position of the tree (an integer, or a real with no fraction).
std::optional<int> position_of(const orv::Value& v, size_t entries) {
    double d = 0.0;
    if (v.is_number_integer()) {
        // Unsigned is tested first because is_number_integer holds for it too, and a huge value
        // read as int64_t could turn negative.
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u >= entries) return std::nullopt;
            return static_cast<int>(u);
        }
        const auto i = v.get<int64_t>();
        if (i < 0 || static_cast<uint64_t>(i) >= entries) return std::nullopt;
        return static_cast<int>(i);
    }
    if (!v.is_number_float()) return std::nullopt;
    d = v.get<double>();
    // The range is tested before the cast, since converting an out-of-range double to int is
    // undefined. With 5 entries, 4.0 gives 4, while 4.5 and 5.0 are refused.
    if (!std::isfinite(d) || d != std::floor(d) || d < 0.0 || d >= static_cast<double>(entries))
        return std::nullopt;
    return static_cast<int>(d);
}

bool text_of(const orv::Value& element, std::string& out) {
    if (!element.is_object()) return false;
    auto it = element.find("text");
    if (it == element.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

DialogueForm copilot_dialogue_form() { return {4, {"close_dialogue", "do_NAV"}}; }
DialogueForm stewardess_dialogue_form() { return {4, {"close_dialogue", "do_NAV", "sort"}}; }
DialogueForm passenger_dialogue_form() { return {2, {"close_dialogue"}}; }

const DialogueEntry* Dialogue::entry(int position) const {
    // The -1 that an action reply keeps in `next` ends here as nullptr.
    if (position < 0 || static_cast<size_t>(position) >= entries.size()) return nullptr;
    return &entries[static_cast<size_t>(position)];
}

std::optional<Dialogue> read_dialogue(const orv::Value& file, const DialogueForm& form, std::string* error) {
    if (!file.is_array()) return fail(error, "the file is not a JSON array of entries"), std::nullopt;
    if (file.empty()) return fail(error, "the file has no entry"), std::nullopt;
    if (file.size() > kMaxDialogueEntries)
        return fail(error, "the file has more than " + std::to_string(kMaxDialogueEntries) + " entries"),
               std::nullopt;
    // The count is known before any entry is built, so a "goto" may point forward, back or at its
    // own entry.
    const size_t n = file.size();
    const size_t elements = static_cast<size_t>(form.replies) + 1;
    Dialogue d;
    d.entries.reserve(n);
    for (size_t e = 0; e < n; ++e) {
        const orv::Value& entry = file[e];
        if (!entry.is_array() || entry.size() != elements)
            return fail(error, "entry " + std::to_string(e) + " is not an array of " +
                                   std::to_string(elements) + " objects"),
                   std::nullopt;
        DialogueEntry out;
        if (!text_of(entry[0], out.line))
            return fail(error, where(e, 0) + " has no \"text\" string"), std::nullopt;
        for (size_t r = 1; r < elements; ++r) {
            DialogueReply reply;
            if (!text_of(entry[r], reply.text))
                return fail(error, where(e, r) + " has no \"text\" string"), std::nullopt;
            // text_of has just proved this element to be an object, which the lookup by key relies
            // on.
            auto go = entry[r].find("goto");
            if (go == entry[r].end()) return fail(error, where(e, r) + " has no \"goto\""), std::nullopt;
            // The JSON type decides: "3" in quotes is looked up as an action, not as position 3. A
            // null or boolean falls through to position_of and is refused.
            if (go->is_string()) {
                reply.action = go->get<std::string>();
                if (std::find(form.actions.begin(), form.actions.end(), reply.action) == form.actions.end())
                    return fail(error, where(e, r) + " goes to the unknown action \"" + reply.action + "\""),
                           std::nullopt;
                if (reply.action == "sort") {
                    auto ops = entry[r].find("ops");
                    if (ops == entry[r].end() || !ops->is_array() || ops->size() != kSortOps)
                        return fail(error, where(e, r) + " sorts without an \"ops\" array of four positions"),
                               std::nullopt;
                    // Repeated positions are accepted: with [2, 2, 5, 7] an evenly spread v picks
                    // entry 2 half of the time.
                    for (const orv::Value& op : *ops) {
                        auto p = position_of(op, n);
                        if (!p)
                            return fail(error,
                                        where(e, r) + " has an \"ops\" position the file does not have"),
                                   std::nullopt;
                        reply.ops.push_back(*p);
                    }
                }
            } else {
                auto p = position_of(*go, n);
                if (!p)
                    return fail(error, where(e, r) + " has a \"goto\" that is no entry of the file (" +
                                           std::to_string(n) + " entries)"),
                           std::nullopt;
                reply.next = *p;
            }
            out.replies.push_back(std::move(reply));
        }
        d.entries.push_back(std::move(out));
    }
    return d;
}

std::optional<Dialogue> parse_dialogue(const std::string& text, const DialogueForm& form,
                                       std::string* error) {
    bool deep = false;
    const orv::Value v = orv::parse_json(text, orv::kMaxJsonDepth, &deep);
    if (v.is_discarded()) {
        fail(error, deep ? "the file nests too deep" : "the file is not valid JSON");
        return std::nullopt;
    }
    return read_dialogue(v, form, error);
}

int sort_pick(double v, const std::vector<int>& ops) {
    if (ops.empty()) return -1;
    // A bound belongs to the lower step: 25.0 takes index 0, 25.1 index 1. A shorter list ends on
    // its last element: with two positions, v = 90 gives index 3, cut to 1.
    size_t i = v <= 25.0 ? 0 : v <= 50.0 ? 1 : v <= 75.0 ? 2 : 3;
    return ops[std::min(i, ops.size() - 1)];
}

bool ReplyCountdown::update(double dt) {
    if (!armed) return false;
    sum += dt;
    // The delay must be exceeded: with a dt of 0.5 the sixth frame makes exactly 3.0 and waits,
    // and the seventh fires at 3.5.
    if (sum <= kDelay) return false;
    sum = 0.0;
    armed = false;
    return true;
}

}  // namespace orvanta
