#pragma once
// PagedManual: a framed manual whose pages are shown one at a time. Its
// children are the pages, except the last one (the button bar), which shows
// with every page. The next-page button `ppl_btn` turns the page; the link
// button `link_btn` opens the tutorial video in the system's web browser
// through the OS layer's link opener (web links only, never a shell).
//
// Scene-file properties: "tutorial_url" (the video's web address) and
// "navigation" (the path of a rich text box that takes the navigation help).
#include <string>

#include "game/gplay/hud/rules/manual_pages.h"
#include "orv/ui/control.h"

namespace orvanta {

class PagedManual : public orv::Control {
    ORV_CLASS(PagedManual, orv::Control)
public:
    std::string tutorial_url = "https://www.youtube.com/results?search_query=orvanta+airline+pilot+tutorial";
    std::string navigation = "";
    manual::Pager pager;

    // Shows the next page.
    void next_page();
    // Opens the tutorial video; false when the link was refused.
    bool open_link();
    int page_counter() const { return pager.counter; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
};

}  // namespace orvanta
