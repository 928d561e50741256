#include "game/gplay/hud/rules/manual_pages.h"

#include <iterator>

#include "game/text/rules/palette.h"

namespace orvanta::manual {

int Pager::next(int children) {
    const int pages = children - 1;
    const int shown = counter < pages ? counter : -1;
    ++counter;
    if (counter >= pages) counter = 0;
    return shown;
}

namespace {

struct Section {
    const char* heading;
    const char* paragraph;
};

const Section kSections[] = {
    {"NAVIGATION",
     "Turn the plane until the radio-compass pointer (the yellow one) points straight up. When you reach a "
     "waypoint the pointer turns by itself to the next one."},
    {"ADF",
     "You can also enter the ADF frequency and course by hand on the NAV panel. The frequencies of the "
     "beacons are on the map."},
    {"CO-PILOT",
     "Once airborne, the CP button hands the controls to the co-pilot. He flies through all the waypoints "
     "and hands them back to you when the destination is near."},
    {"LANDING", "Once the destination runway is in sight, forget the ADF pointer and land by sight."},
    {"FINISHING THE FLIGHT", "After landing, taxi to the highlighted area at the terminal."},
};

}  // namespace

std::vector<Segment> navigation_help() {
    const glm::vec4 heading = hex_color("#750000");
    const glm::vec4 paragraph = hex_color("#646464");
    std::vector<Segment> out;
    const size_t n = std::size(kSections);
    for (size_t i = 0; i < n; ++i) {
        out.push_back({heading, std::string(kSections[i].heading) + "\n\n"});
        out.push_back({paragraph, std::string(kSections[i].paragraph) + (i + 1 < n ? "\n\n" : "")});
    }
    return out;
}

}  // namespace orvanta::manual
