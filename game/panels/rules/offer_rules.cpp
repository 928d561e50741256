/*
 * Draws a random offer for a listed plane, checks later that it still applies, and carries out the
 * sale. draw_offer goes from the listing to the aircraft record, then through mean_condition and
 * offer_amount to a price, and returns a snapshot of the plane. sell_on_offer compares that
 * snapshot with the current save through listing_stands before it removes the plane and pays.
 */
#include "game/panels/rules/offer_rules.h"

#include <cmath>

#include "game/data/career.h"
#include "game/data/fleet.h"
#include "game/panels/rules/fleet_card_rules.h"

namespace orvanta {

double offer_wait(Rng& rng) {
    const double p = rng.randf_range(15.0, 40.0);
    return rng.randf_range(3.0, p);
}

double offer_ceiling(double price, int mean_condition) {
    // A mean of 65 gives 35 / 70 = 0.5, which leaves half the price. Below 30 the decay exceeds 1
    // and the ceiling turns negative for a positive price; offer_amount turns that into no offer.
    const double decay = (100.0 - mean_condition) / 70.0;
    return price * (1.0 - decay);
}

std::optional<int64_t> offer_amount(double price, int mean_condition, double factor) {
    const double v = offer_ceiling(price, mean_condition) * factor;
    // llround has no defined result for a NaN or an infinity, so these leave first; the cap keeps
    // large positive values within int64_t.
    if (!std::isfinite(v) || v > 1e15) return std::nullopt;
    const int64_t whole = std::llround(v);
    // The test follows the rounding, so 0.4 becomes 0 and draws no offer, while 0.5 becomes 1.
    if (whole <= 0) return std::nullopt;
    return whole;
}

std::optional<Offer> draw_offer(const FleetView& fleet, const AircraftKey& aircraft, Rng& rng) {
    const orv::Value* list = fleet.for_sale();
    if (!list || list->empty()) return std::nullopt;
    Offer o;
    // The empty list has already returned, so the upper bound, the last valid index, is at least
    // 0.
    o.idxSale = static_cast<int>(rng.randi_range(0, static_cast<int64_t>(list->size()) - 1));
    // The entry must name a slot of the fleet: the save is a file the player can edit.
    const orv::Value& entry = (*list)[static_cast<size_t>(o.idxSale)];
    if (!entry.is_number()) return std::nullopt;
    const double slot = entry.get<double>();
    // The test runs on the double, before the cast: 2.5 fails against its floor, a NaN fails
    // because it differs from itself, and the bounds keep the index inside the fleet.
    if (slot != std::floor(slot) || slot < 0 || slot >= static_cast<double>(fleet.size()))
        return std::nullopt;
    o.idPos = static_cast<int>(slot);
    const std::optional<int64_t> id = fleet.plane_id_number(o.idPos);
    if (!id) return std::nullopt;
    o.id = *id;
    o.prefix = fleet.prefix(o.idPos);
    const orv::Value name = aircraft(o.id, "NAME");
    const orv::Value price = aircraft(o.id, "PRICE");
    if (!name.is_string() || !price.is_number()) return std::nullopt;
    o.name = name.get<std::string>();
    const double factor = rng.randf_range(kHaggleMin, kHaggleMax);
    const std::optional<int64_t> amount =
        offer_amount(price.get<double>(), mean_condition(fleet, o.idPos), factor);
    if (!amount) return std::nullopt;
    o.offer = *amount;
    return o;
}

// idxSale is not compared, so a changed position within the sale list does not void the offer.
bool listing_stands(const FleetView& fleet, const Offer& offer) {
    if (!fleet.listed(offer.idPos)) return false;
    const std::optional<int64_t> id = fleet.plane_id_number(offer.idPos);
    return id && *id == offer.id && fleet.prefix(offer.idPos) == offer.prefix;
}

bool sell_on_offer(orv::Value& data, const Offer& offer) {
    if (offer.offer <= 0 || !listing_stands(FleetView(data), offer)) return false;
    if (!Fleet(data).remove(static_cast<size_t>(offer.idPos))) return false;
    // The cash is added after the removal has succeeded, so a failed removal pays nothing.
    set_player_cash(data, player_cash(data) + static_cast<double>(offer.offer));
    return true;
}

Buyer draw_buyer(Rng& rng) {
    Buyer b;
    b.looks.look_type = static_cast<int>(rng.randi_range(1, 3));
    b.looks.face = static_cast<int>(rng.randi_range(1, 3));
    b.looks.hair = static_cast<int>(rng.randi_range(1, 48));
    // The style is drawn only when the first draw is above 50; otherwise 0 stands for no glasses.
    b.looks.glasses = rng.randf_range(1.0, 100.0) > 50.0 ? static_cast<int>(rng.randi_range(1, 4)) : 0;
    b.surname = static_cast<int>(rng.randi_range(0, 11));
    return b;
}

std::string offer_letter(const LetterWords& words, int surname, const std::string& plane_name,
                         int64_t offer) {
    // An index outside the pool falls back to the first surname. The sign is tested before the
    // cast, since -1 as a size_t would become a huge number.
    const size_t s =
        surname >= 0 && static_cast<size_t>(surname) < kSobrenome.size() ? static_cast<size_t>(surname) : 0;
    std::string text = words.from + ": " + kSobrenome[s] + "@" + kBuyerMailDomain;
    text += "\n\n" + words.body;
    text += "\n\n" + words.plane + ": " + plane_name;
    text += "\n\n" + words.offer + ": $ " + format_number(offer);
    return text;
}

}  // namespace orvanta
