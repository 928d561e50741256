#include "game/gplay/hud/rules/hud_message.h"

#include <cmath>

namespace orvanta {

namespace {
long long rounded(double v) {
    if (!std::isfinite(v)) return 0;
    return std::llround(v);  // halves away from zero
}
}  // namespace

std::string pad3(long long value) {
    std::string s = std::to_string(value);
    if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
    return s;
}

std::string heading_text(double degrees) {
    long long h = rounded(degrees) % 360;
    if (h <= 0) h += 360;
    return pad3(h);
}

std::string altitude_text(double feet) { return pad3(rounded(feet)); }

bool is_copilot_message(int n) { return (n >= 1 && n <= 4) || (n >= 6 && n <= 8); }

std::vector<MsgSegment> atc_message(std::string_view player, std::string_view heading,
                                    std::string_view altitude, const Translate& tr) {
    return {
        {"ATC :\n\n", MsgTone::Info},
        {std::string(player), MsgTone::Info},
        {tr("K_GP_MSSG_TURN"), MsgTone::Item},
        {std::string(heading), MsgTone::Info},
        {tr("K_GP_MSSG_GOTO"), MsgTone::Item},
        {std::string(altitude), MsgTone::Info},
        {" ft.", MsgTone::Info},
    };
}

std::vector<MsgSegment> copilot_message(int n, const Translate& tr) {
    if (!is_copilot_message(n)) return {};
    std::vector<MsgSegment> out{{tr("K_POS_CP") + ":\n\n", MsgTone::Info}};
    const auto item = [&](const char* key) { out.push_back({tr(key), MsgTone::Item}); };
    switch (n) {
        case 1:
            out.push_back({tr("K_GP_MSSG_CP1A"), MsgTone::Vibe});
            item("K_GP_MSSG_CP1B");
            break;
        case 2:
            item("K_GP_MSSG_CP2");
            break;
        case 3:
            item("K_GP_MSSG_CP3");
            break;
        case 4:
            item("K_GP_MSSG_CP4");
            break;
        case 6:
            out.push_back({tr("K_GP_MSSG_CP5A") + " ", MsgTone::Item});
            out.push_back({tr("K_GP_MSSG_CP2"), MsgTone::Info});
            item("K_GP_MSSG_CP6");
            break;
        case 7:
            item("K_GP_MSSG_CP7");
            break;
        case 8:
            item("K_GP_MSSG_CP8");
            break;
        default:
            break;
    }
    return out;
}

}  // namespace orvanta
