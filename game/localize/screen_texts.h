#pragma once
// Screen localisation: a screen's fixed texts (titles, column headers, button
// captions) are translation keys written into its elements once, at set-up,
// in the current language. Each screen has one localisation node, a direct
// child of its root, holding the table of its elements.
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "orv/node.h"
#include "orv/value.h"

namespace orvanta {

// One element of a screen's table: its role (the element's name as the
// screen knows it), its path from the screen's root, the key, and literal
// characters written before and after the translation.
struct ScreenText {
    const char* role;
    const char* path;
    const char* key;
    const char* before = "";
    const char* after = "";
};

// Writes a text into a text element: a Label, Button, RichTextLabel or
// LineEdit. False for any other node.
bool write_text(orv::Node* element, const std::string& text);

// The text an entry writes in the current language.
std::string localized_text(const ScreenText& entry);

// Writes every entry of `table` into the elements under `screen`. A layout
// may move an element: `paths` maps a role to another path. A missing element
// is logged and skipped. Returns how many elements were written.
int localize_screen(orv::Node* screen, std::span<const ScreenText> table, const orv::Value& paths,
                    const std::string& who);

// The base of the localisation nodes: at set-up, optionally makes the saved
// language current first, then writes its table into the screen it sits in
// (its parent). Property "paths": {"role": "path", ...} moves elements.
class ScreenLocalizer : public orv::Node {
    ORV_CLASS(ScreenLocalizer, orv::Node)
public:
    // The elements this node writes.
    virtual std::span<const ScreenText> texts() const { return {}; }
    // The hangar's and the plane shop's localisation make the saved language current themselves.
    virtual bool applies_language() const { return false; }
    int written() const { return written_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;

private:
    orv::Value paths_ = orv::Value::object();
    int written_ = 0;
};

// A localisation node whose table comes from the scene file:
// "texts": [{"path": "Panel/Title", "key": "K_MAP", "before": "== ", "after": " =="}, ...]
class LocalizeLabels : public ScreenLocalizer {
    ORV_CLASS(LocalizeLabels, ScreenLocalizer)
public:
    std::span<const ScreenText> texts() const override { return entries_; }
    const orv::PropertyTable<orv::Node>& properties() const override;

private:
    std::deque<std::string> strings_;  // owns the texts the entries point at (never moved)
    std::vector<ScreenText> entries_;
};

}  // namespace orvanta
