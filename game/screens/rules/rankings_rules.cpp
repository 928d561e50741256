#include "game/screens/rules/rankings_rules.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/data/career.h"
#include "game/data/crew_records.h"
#include "game/screens/rules/menu_rules.h"

namespace orvanta::rankings {

namespace {

double sane_xp(double xp) { return std::isfinite(xp) && xp > 0 ? xp : 0.0; }

}  // namespace

std::vector<Competitor> competitors(const orv::Value& npcs, double player_xp) {
    std::vector<Competitor> out;
    if (npcs.is_array()) {
        for (size_t i = 0; i < npcs.size(); ++i) {
            if (!npcs[i].is_string()) continue;
            Competitor c;
            c.rival = i;
            c.record = npcs[i].get<std::string>();
            // The record reader keeps the XP finite and not negative.
            c.xp = sane_xp(read_rival(c.record).xp);
            out.push_back(std::move(c));
        }
    }
    Competitor me;
    me.player = true;
    me.xp = sane_xp(player_xp);
    out.push_back(std::move(me));
    return out;
}

RankingSort::RankingSort(std::vector<Competitor> list) : list_(std::move(list)) {
    for (const Competitor& c : list_) xps_.push_back(c.xp);
    std::stable_sort(xps_.begin(), xps_.end(), std::greater<double>());
    placed_.assign(list_.size(), false);
}

bool RankingSort::step() {
    if (done()) return false;
    while (walk_ < list_.size() && placed_[walk_]) ++walk_;
    if (walk_ >= list_.size()) {
        // Every value of the list belongs to one competitor, so the walk
        // always finds one; should it not, the position is left out rather
        // than walked for ever.
        ++position_;
        walk_ = 0;
        return !done();
    }
    if (list_[walk_].xp == xps_[position_]) {
        placed_[walk_] = true;
        order_.push_back(walk_);
        ++position_;
        walk_ = 0;
    } else {
        ++walk_;
    }
    return !done();
}

std::vector<size_t> ranking_order(const std::vector<Competitor>& list) {
    RankingSort sort(list);
    while (sort.step()) {
    }
    return sort.order();
}

std::string xp_text(double xp) { return attribute_text(sane_xp(xp)); }

std::string rank_icon_for_xp(double xp) {
    // Whole XP beyond the top threshold all share the top rank.
    const double whole = std::trunc(std::min(sane_xp(xp), 1e15));
    return rank_icon_path(rank_name(whole));
}

}  // namespace orvanta::rankings
