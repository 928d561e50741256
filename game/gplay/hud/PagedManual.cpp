#include "game/gplay/hud/PagedManual.h"

#include "game/gplay/arrival/flight_end.h"
#include "game/node_helpers.h"
#include "orv/log.h"
#include "orv/os.h"
#include "orv/properties.h"
#include "orv/ui/controls.h"

namespace orvanta {

const orv::PropertyTable<orv::Node>& PagedManual::properties() const {
    using P = orv::Props<PagedManual>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::field("tutorial_url", &PagedManual::tutorial_url),
            P::field("navigation", &PagedManual::navigation),
            P::read_only("page_counter", [](const PagedManual& m) { return m.pager.counter; }),
        });
    return table;
}

void PagedManual::_ready() {
    Base::_ready();
    if (!navigation.empty())
        if (auto* text = get_node_as<orv::RichTextLabel>(navigation)) {
            text->clear();
            for (const manual::Segment& s : manual::navigation_help()) text->append_text(s.text, s.color);
        }
    if (auto* next = dynamic_cast<orv::Button*>(find_node("ppl_btn")))
        next->pressed.connect(this, [this] {
            flight_key_sound(this);
            next_page();
        });
    if (auto* link = dynamic_cast<orv::Button*>(find_node("link_btn")))
        link->pressed.connect(this, [this] {
            flight_key_sound(this);
            open_link();
        });
    next_page();
}

void PagedManual::next_page() {
    const auto& kids = children();
    const int n = static_cast<int>(kids.size());
    const int shown = pager.next(n);
    if (shown < 0) return;
    for (int i = 0; i < n; ++i) set_shown(kids[static_cast<size_t>(i)].get(), i == shown || i == n - 1);
}

bool PagedManual::open_link() {
    if (orv::os().open_url(tutorial_url)) return true;
    orv::log_warn("manual: the tutorial link was not opened: " + tutorial_url);
    return false;
}

}  // namespace orvanta
