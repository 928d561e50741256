#pragma once
// The rankings board's rules: the competitors (the six rivals of the save and
// the player), their order by XP with the ties kept in list order, and what a
// row shows of its XP. Node-free, so the unit tests call them without a tree.
#include <cstddef>
#include <string>
#include <vector>

#include "orv/value.h"

namespace orvanta::rankings {

// One competitor: a rival of the save's list, or the player.
struct Competitor {
    bool player = false;
    size_t rival = 0;    // position in the save's rival list (rivals only)
    std::string record;  // the rival record (rivals only)
    double xp = 0;       // never negative, always finite
};

// The rivals of `npcs` (the save's list; entries that are no text are left
// out) in save order, then the player with `player_xp`. A non-finite or
// negative XP counts as 0.
std::vector<Competitor> competitors(const orv::Value& npcs, double player_xp);

// The board's order, worked out one comparison at a time (the board takes one
// step a frame). For each XP value from the highest down, the competitors are
// walked from the first, skipping those already placed, until one has that
// XP; so equal XP keep the order of the list: rivals in save order, then the player.
class RankingSort {
public:
    explicit RankingSort(std::vector<Competitor> list);
    // One comparison. False once the order is complete.
    bool step();
    bool done() const { return position_ >= xps_.size(); }
    // Positions into the competitor list, highest XP first (complete once done()).
    const std::vector<size_t>& order() const { return order_; }
    // The sorted XP values, highest first.
    const std::vector<double>& xps() const { return xps_; }
    const std::vector<Competitor>& list() const { return list_; }

private:
    std::vector<Competitor> list_;
    std::vector<double> xps_;
    std::vector<bool> placed_;
    std::vector<size_t> order_;
    size_t position_ = 0;  // the board position being filled
    size_t walk_ = 0;      // the competitor compared next
};

// The complete order of `list` (RankingSort run to its end).
std::vector<size_t> ranking_order(const std::vector<Competitor>& list);

// The XP label: plain digits, no group separators (a fraction, which only an
// edited save holds, keeps up to six digits after the point).
std::string xp_text(double xp);
// The rank icon of an XP: the rank of the XP taken as a whole number
// (fraction dropped), with Senior Captain on Rnk5 and Master Captain on Rnk4.
std::string rank_icon_for_xp(double xp);

}  // namespace orvanta::rankings
