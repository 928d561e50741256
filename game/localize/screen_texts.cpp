/*
 * Turns tables of translation keys into text on a screen's elements. When a ScreenLocalizer
 * becomes ready, it hands its parent, its table and its path overrides to localize_screen, which
 * finds each element, builds the string and writes it according to the element's type. The
 * properties of both node classes feed that one pass, so they have to be set before the node is
 * ready.
 */
#include "game/localize/screen_texts.h"

#include "game/localize/language.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"

namespace orvanta {

bool write_text(orv::Node* element, const std::string& text) {
    if (auto* l = dynamic_cast<orv::Label*>(element))
        l->set_text(text);
    else if (auto* b = dynamic_cast<orv::Button*>(element))
        b->set_text(text);
    else if (auto* r = dynamic_cast<orv::RichTextLabel*>(element)) {
        r->clear();
        r->add_text(text);
    } else if (auto* e = dynamic_cast<orv::LineEdit*>(element))
        e->set_text(text);
    else
        return false;
    return true;
}

// Only the key is translated; the other two parts are joined as they stand. With before "== " and
// after " ==", a key translated as "Map" gives "== Map ==".
std::string localized_text(const ScreenText& entry) {
    return std::string(entry.before) + orv::tr(entry.key) + entry.after;
}

int localize_screen(orv::Node* screen, std::span<const ScreenText> table, const orv::Value& paths,
                    const std::string& who) {
    if (!screen) return 0;
    int written = 0;
    for (const ScreenText& entry : table) {
        std::string path = entry.path;
        // Overrides are looked up by role, not by path: {"Title": "Top/Title"} sends the role
        // Title to Top/Title. A role that is absent, or whose value is not a string, keeps the
        // table's own path.
        if (paths.is_object()) {
            auto it = paths.find(entry.role);
            if (it != paths.end() && it->is_string()) path = it->get<std::string>();
        }
        orv::Node* element = screen->get_node(path);
        if (!element) {
            orv::log_warn(who + ": no element '" + path + "' for " + entry.key);
            continue;
        }
        if (!write_text(element, localized_text(entry))) {
            orv::log_warn(who + ": '" + path + "' is not a text element (" + element->class_name() + ")");
            continue;
        }
        ++written;
    }
    return written;
}

void ScreenLocalizer::_ready() {
    // The language has to be current before the table is written, because the keys are translated
    // during the write and the elements keep the finished strings.
    if (applies_language()) apply_saved_language(this);
    written_ = localize_screen(parent(), texts(), paths_, class_name());
}

const orv::PropertyTable<orv::Node>& ScreenLocalizer::properties() const {
    using P = orv::Props<ScreenLocalizer>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::make(
                                     "paths", [](const ScreenLocalizer& s) { return s.paths_; },
                                     [](ScreenLocalizer& s, const orv::Value& value) {
                                         if (!value.is_object()) return false;
                                         s.paths_ = value;
                                         return true;
                                     }),
                             });
    return table;
}

const orv::PropertyTable<orv::Node>& LocalizeLabels::properties() const {
    using P = orv::Props<LocalizeLabels>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            // Read back in the form the scene file writes, entries that lack a
            // path or a key left out (they were skipped when set).
            P::make(
                "texts",
                [](const LocalizeLabels& l) {
                    orv::Value out = orv::Value::array();
                    for (const ScreenText& e : l.entries_) {
                        orv::Value entry = {{"path", e.path}, {"key", e.key}};
                        if (*e.before) entry["before"] = e.before;
                        if (*e.after) entry["after"] = e.after;
                        out.push_back(std::move(entry));
                    }
                    return out;
                },
                [](LocalizeLabels& l, const orv::Value& value) {
                    // Anything but an array is refused before the clearing, so the former table
                    // survives. The two containers are then emptied together, since the entries
                    // hold bare pointers into the strings.
                    if (!value.is_array()) return false;
                    l.strings_.clear();
                    l.entries_.clear();
                    // Stores one field and returns a pointer to the stored characters. Adding at
                    // the end of a deque leaves its elements in place, so earlier pointers stay
                    // valid; a growing vector could move them. A missing or non-string field
                    // becomes an empty string, never a null pointer.
                    auto keep = [&](const orv::Value& v, const char* field) -> const char* {
                        auto it = v.find(field);
                        l.strings_.push_back(it != v.end() && it->is_string() ? it->get<std::string>()
                                                                              : std::string());
                        return l.strings_.back().c_str();
                    };
                    for (const auto& v : value) {
                        if (!v.is_object() || !v.contains("path") || !v.contains("key")) {
                            orv::log_warn("LocalizeLabels: an entry needs \"path\" and \"key\"");
                            continue;
                        }
                        const char* path = keep(v, "path");
                        const char* key = keep(v, "key");
                        const char* before = keep(v, "before");
                        const char* after = keep(v, "after");
                        // The path doubles as the role, so an override in "paths" for such an
                        // entry is keyed by the path given here.
                        l.entries_.push_back(ScreenText{path, path, key, before, after});
                    }
                    return true;
                }),
        });
    return table;
}

}  // namespace orvanta
