#include "game/localize/screen_texts.h"

#include "game/localize/language.h"
#include "orv/log.h"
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

std::string localized_text(const ScreenText& entry) {
    return std::string(entry.before) + orv::tr(entry.key) + entry.after;
}

int localize_screen(orv::Node* screen, std::span<const ScreenText> table, const orv::Value& paths,
                    const std::string& who) {
    if (!screen) return 0;
    int written = 0;
    for (const ScreenText& entry : table) {
        std::string path = entry.path;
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
    if (applies_language()) apply_saved_language(this);
    written_ = localize_screen(parent(), texts(), paths_, class_name());
}

bool ScreenLocalizer::set_property(std::string_view name, const orv::Value& value) {
    if (name == "paths") {
        if (!value.is_object()) return false;
        paths_ = value;
        return true;
    }
    return Base::set_property(name, value);
}

orv::Value ScreenLocalizer::get_property(std::string_view name) const {
    if (name == "paths") return paths_;
    return Base::get_property(name);
}

bool LocalizeLabels::set_property(std::string_view name, const orv::Value& value) {
    if (name != "texts") return Base::set_property(name, value);
    if (!value.is_array()) return false;
    strings_.clear();
    entries_.clear();
    auto keep = [&](const orv::Value& v, const char* field) -> const char* {
        auto it = v.find(field);
        strings_.push_back(it != v.end() && it->is_string() ? it->get<std::string>() : std::string());
        return strings_.back().c_str();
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
        entries_.push_back(ScreenText{path, path, key, before, after});
    }
    return true;
}

}  // namespace orvanta
