/*
 * Works out a route flight's money, wear and experience on plain values, and the figures of the
 * achievement card. settle_route_flight builds one row per plane and taxes the sum;
 * book_route_flight then adds that result to the career. Both change the save: settling already
 * writes the wear, booking the totals, so each must run once per flight. The order of the draws is
 * part of the behaviour, since scripted draws depend on it.
 */
#include "game/gplay/arrival/rules/flight_accounting.h"

#include <algorithm>
#include <cmath>

#include "game/data/career.h"
#include "game/data/fleet.h"
#include "game/data/person_records.h"
#include "game/panels/rules/text_page.h"

namespace orvanta {

namespace {

// Missing or non-numeric values count as 0, which lets the sums below run on an incomplete save.
double number_of(const orv::Value& v) { return v.is_number() ? v.get<double>() : 0.0; }

// Whole amounts stay whole numbers in the save; a half dollar stays a real.
orv::Value amount_value(double v) {
    // The bound lies just under 2^53, where a double still holds each whole number exactly, so the
    // cast neither overflows nor loses digits. 1250.0 is stored as 1250, while 1250.5, infinities
    // and NaN stay real.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15) return static_cast<int64_t>(v);
    return v;
}

// A fleet entry as plain text, or "" when there is none.
std::string entry_text(const orv::Value* v) { return v ? plain_value_text(*v) : std::string(); }

// Engine, avionics and hydraulics of one slot fall by f x their own draw.
void wear_slot(orv::Value& save, int slot, double degradation, const Draw& draw) {
    const double f = wear_factor(degradation);
    Fleet fleet(save);
    for (PlaneSystem system : kPlaneSystems) {
        // Drawn before the entry is looked up, so a slot missing from one list still uses its draw
        // and later draws do not shift. With degradation 90 the factor is 0.8, and a draw of 1.5
        // lowers the condition by 1.2.
        const double r = draw(kWearDrawMin, kWearDrawMax);
        orv::Value* c = fleet.entry_mut(condition_key(system), slot);
        if (!c) continue;
        *c = number_of(*c) - f * r;
    }
}

int slot_crew_cost(const orv::Value& save, int slot) {
    const FleetView fleet(save);
    return crew_cost(entry_text(fleet.crew_entry(slot, CrewPost::Pilot)),
                     entry_text(fleet.crew_entry(slot, CrewPost::Copilot)),
                     entry_text(fleet.crew_entry(slot, CrewPost::Steward)),
                     entry_text(fleet.crew_entry(slot, CrewPost::Stewardess)));
}

// One row of the sheet: the operating cost is drawn first, then the wear.
ResultRow settle_row(orv::Value& save, int64_t plane_id, int slot, const std::string& destination,
                     int passengers, double earnings, const AirlinerKey& airliner, const Draw& draw) {
    const double ticket = save.is_object() ? number_of(save.value("ticket_price", orv::Value())) : 0.0;
    ResultRow row;
    row.name = plain_value_text(airliner(plane_id, "NAME"));
    row.prefix = entry_text(FleetView(save).entry(prefix_key(), slot));
    row.destination = destination;
    row.passengers = passengers;
    row.earnings = earnings;
    // A ticket of 100, a capacity of 180 and a draw of 0.2 cost 3600. The capacity counts here,
    // not the passengers carried, so empty seats cost as much as full ones.
    row.cost = operating_cost(ticket, number_of(airliner(plane_id, "PASSGRCAPACITY")),
                              draw(kCostDrawMin, kCostDrawMax));
    row.crew_cost = slot_crew_cost(save, slot);
    row.net = flight_net(row.earnings, row.cost, row.crew_cost);
    // Must stay after the cost draw, because scripted draws expect cost first and then the three
    // wear values.
    wear_slot(save, slot, number_of(airliner(plane_id, "DEGRADATION")), draw);
    return row;
}

}  // namespace

// --- single figures -----------------------------------------------------------------

double player_earnings(double preflight_estimate) { return preflight_estimate * 2.5; }

double fleet_earnings(int passengers, double ticket) { return std::round(passengers * ticket) * 2.0; }

double operating_cost(double ticket, double capacity, double r) { return std::round(ticket * capacity * r); }

int crew_cost(std::string_view pilot, std::string_view copilot, std::string_view steward,
              std::string_view stewardess) {
    int sum = 0;
    for (std::string_view record : {pilot, copilot, steward, stewardess})
        sum += crew_score(record) * kCrewCostPerPoint;
    return sum;
}

double wear_factor(double degradation) { return 3.5 - 0.03 * degradation; }

int tax_rate(size_t fleet_size) {
    if (fleet_size <= 1) return 10;
    if (fleet_size == 2) return 25;
    if (fleet_size == 3) return 32;
    return 50;
}

// The rate applies to the whole total, not in brackets. A total of 10000 with three planes is
// taxed 3200 and leaves 6800; a zero or negative total passes through unchanged with taken left
// false.
Tax apply_tax(double total, size_t fleet_size) {
    Tax t;
    t.net = total;
    if (total <= 0) return t;
    t.taken = true;
    t.amount = std::round(total * tax_rate(fleet_size) / 100.0);
    t.net = total - t.amount;
    return t;
}

int contentment(double crew_att, double r) { return static_cast<int>(std::round(crew_att * r)); }

bool promotion_test(double old_xp, double gain) {
    const double now = old_xp + gain;
    if (old_xp == 0) return now > 0;
    // Relies on kRankBkts being in ascending order: the first threshold above the old XP is the
    // next rank, and it alone decides. Past the last one the loop ends without a match and there
    // is no promotion.
    for (int threshold : kRankBkts)
        if (threshold > old_xp) return now >= threshold;
    return false;
}

std::string rival_with_gain(std::string_view record, int64_t gain) {
    std::vector<std::string_view> fields = split_fields(record);
    // Field 6 is the seventh, so at least seven fields are needed.
    if (fields.size() < 7) return std::string(record);
    // An unreadable XP counts as 0, and a fraction is rounded before the gain is added: 120.6 with
    // a gain of 45 gives 166.
    const double xp = field_number(fields[6]).value_or(0.0);
    const std::string new_xp = plain_value_text(orv::Value(static_cast<int64_t>(std::llround(xp)) + gain));
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += '/';
        // The fields are views into the record, and the new XP is viewed too, so new_xp has to
        // outlive the loop.
        out += i == 6 ? std::string_view(new_xp) : fields[i];
    }
    return out;
}

// --- the route flight's sheet -----------------------------------------------------------

RouteFlightResult settle_route_flight(orv::Value& save, const RouteFlightInput& in,
                                      const AirlinerKey& airliner, const Draw& draw) {
    RouteFlightResult r;
    // The player's row goes in first, as the totals below start from front(). It uses the
    // pre-flight estimate, whereas the other rows earn from passengers and ticket price.
    r.rows.push_back(settle_row(save, in.plane_id, in.player_slot, in.player_destination, in.passengers,
                                player_earnings(in.preflight_earnings), airliner, draw));
    r.total_passengers = in.passengers;
    r.total_before_tax = r.rows.front().net;

    const double ticket = save.is_object() ? number_of(save.value("ticket_price", orv::Value())) : 0.0;
    for (const FleetFlight& f : in.others) {
        // A slot without a plane id is looked up as -1, so the row is still made from whatever the
        // lookup returns, with values that are not numbers counting as 0.
        const int64_t plane_id = FleetView(save).plane_id_number(f.slot).value_or(-1);
        r.rows.push_back(settle_row(save, plane_id, f.slot, f.destination, f.passengers,
                                    fleet_earnings(f.passengers, ticket), airliner, draw));
        r.total_passengers += f.passengers;
        r.total_before_tax += r.rows.back().net;
    }
    // Tax is taken once on the summed nets, so one plane's loss reduces the tax on another's
    // profit: 5000 and -1000 are taxed as 4000. The rate follows fleet_size from the input, not
    // the number of rows.
    r.tax = apply_tax(r.total_before_tax, in.fleet_size);
    r.total_net = r.tax.net;
    return r;
}

void book_route_flight(orv::Value& save, const RouteFlightResult& result, double xpoints, const Draw& draw) {
    if (!save.is_object()) return;
    save["passagers_transported"] =
        amount_value(number_of(save.value("passagers_transported", orv::Value())) +
                     static_cast<double>(result.total_passengers));
    orv::Value& player = save["player"];
    // A missing or malformed player entry is replaced by an empty object, so the sums below start
    // from 0.
    if (!player.is_object()) player = orv::Value::object();
    // total_net may be negative, in which case the flight lowers the cash.
    player["cash"] = amount_value(number_of(player.value("cash", orv::Value())) + result.total_net);
    const int64_t xp = std::llround(number_of(player.value("xpPoints", orv::Value())));
    player["xpPoints"] = xp_after(xp, std::llround(xpoints));
    player["hours"] = std::llround(number_of(player.value("hours", orv::Value()))) + 1;

    orv::Value& npcs = save["npcs"];
    if (!npcs.is_array()) return;
    for (orv::Value& rival : npcs) {
        // Drawn for each entry, even one that is not text and stays unchanged, so the rivals after
        // it keep their draws.
        const int64_t gain = std::llround(draw(kRivalDrawMin, kRivalDrawMax));
        if (rival.is_string()) rival = rival_with_gain(rival.get<std::string>(), gain);
    }
}

std::string money_text(double amount) { return "$ " + format_number(amount); }

// --- the achievement card -----------------------------------------------------------------

double card_xp(const CardXpInput& in) {
    if (in.mode == "rota") return in.xpoints;
    if (in.mode == "follow") return in.xp_from_follow;
    if (in.mode == "firefight") return in.fire_is_out ? in.xp_from_follow + 100 : 0;
    if (in.mode == "treino") return in.player_xp < 260 ? 200 : 10;
    if (in.mode == "cargo") return 350;
    // A mode not listed above, such as "livre", earns nothing.
    return 0;
}

double fire_reward(int64_t fireflights, bool fire_is_out) {
    if (!fire_is_out) return 0;
    // One fire flight gives 1000, raised to 1600; two give 2000; sixty are held at 50000.
    return static_cast<double>(std::clamp<int64_t>(fireflights * 1000, 1600, 50000));
}

namespace {
// Badge pictures of the ranks, Cadet to Master Captain.
constexpr std::array<const char*, 6> kRankBadges = {"Assets/UI/Icons2/Rnk0", "Assets/UI/Icons2/Rnk1",
                                                    "Assets/UI/Icons2/Rnk2", "Assets/UI/Icons2/Rnk3",
                                                    "Assets/UI/Icons2/Rnk5", "Assets/UI/Icons2/Rnk4"};
// The index serves both kRankNames and kRankBadges, so the two must keep the same order. Badge
// file numbers do not follow it: index 4 uses Rnk5 and index 5 uses Rnk4. An unknown rank gives
// -1.
int rank_index(std::string_view rank) {
    for (size_t i = 0; i < kRankNames.size(); ++i)
        if (rank == kRankNames[i]) return static_cast<int>(i);
    return -1;
}
}  // namespace

RankBadge promoted_badge(std::string_view prior_rank) {
    const int i = rank_index(prior_rank);
    // The first promotion (no rank yet) shows the old Cadet badge of the first icon set.
    if (i < 0) return {kRankNames[0], "Assets/UI/Icons/Rnk0"};
    // Held to the last index, so index 2 moves on to 3 while the top rank stays and the arrays are
    // not overrun.
    const int next = std::min<int>(i + 1, static_cast<int>(kRankNames.size()) - 1);
    return {kRankNames[next], kRankBadges[next]};
}

RankBadge training_badge(std::string_view rank) {
    const int i = rank_index(rank);
    // Unlike a promotion, training shows the rank itself and not its successor; without a known
    // rank the card gets a blank label and the empty picture.
    if (i < 0) return {" ", "Assets/UI/Icons/empty"};
    return {kRankNames[i], kRankBadges[i]};
}

}  // namespace orvanta
