#pragma once
// Buyers' offers for the planes listed for sale, node-free: how long the next
// offer takes, what a buyer offers, who writes, the letter's text, and the
// sale itself on the save dictionary.
//
// An offer is made for one listing: the fleet slot and the plane it held
// (aircraft ID and registration) when the offer was drawn. It can only be
// accepted while that listing still stands, so a listing withdrawn (or a
// slot that came to hold another plane) is never sold, and no other listing
// is ever touched. A plane too worn to be worth anything draws no offer, so
// an accepted offer always adds cash.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/crew_records.h"
#include "game/data/rng.h"
#include "orv/value.h"

namespace orvanta {

class FleetView;

// The wait for the next offer in seconds: p uniform in [15, 40), then the
// wait uniform in [3, p); short waits are likelier, and it never reaches 40 s.
double offer_wait(Rng& rng);

// The offer before the buyer's haggling: PRICE x (1 - (100 - m) / 70), for a
// plane whose rounded mean condition is m. It is 0 at m = 30 and below 0 under it.
double offer_ceiling(double price, int mean_condition);
// The buyer's factor applied to the ceiling, uniform in [0.7, 1).
inline constexpr double kHaggleMin = 0.7;
inline constexpr double kHaggleMax = 1.0;
// The offer in whole dollars for a factor in [0.7, 1); nullopt when it would
// not be above 0 (the plane is too worn to draw an offer).
std::optional<int64_t> offer_amount(double price, int mean_condition, double factor);

// Looks up a key of the plane part of an aircraft record (null when missing).
using AircraftKey = std::function<orv::Value(int64_t id, std::string_view key)>;

// One offer on screen.
struct Offer {
    int idxSale = 0;    // position of the listing drawn in "for_sale"
    int idPos = 0;      // the fleet slot offered for
    int64_t id = 0;     // the aircraft ID at that slot when the offer was made
    orv::Value prefix;  // and its registration
    std::string name;   // the aircraft's NAME
    int64_t offer = 0;  // whole dollars, above 0
};

// Draws an offer for one of the listed planes: a random entry of "for_sale";
// its slot must be a plane of the fleet with a record, a NAME and a PRICE
// above 0, and the offer above 0. Nullopt when the drawn listing draws no
// offer (or nothing is listed).
std::optional<Offer> draw_offer(const FleetView& fleet, const AircraftKey& aircraft, Rng& rng);

// True while the listing the offer was made for still stands: the slot is
// listed and holds the same aircraft ID and registration.
bool listing_stands(const FleetView& fleet, const Offer& offer);

// Sells the offered plane: its slot leaves every per-slot list and "for_sale"
// (whose later entries move down by one), and the offer is added to the
// cash. False, changing nothing, when the listing no longer stands or the
// offer is not above 0.
bool sell_on_offer(orv::Value& data, const Offer& offer);

// The buyer who writes: a portrait (look type 1-3, face 1-3, hair 1-48,
// glasses 1-4 for about half of them) and a surname index 0-11.
struct Buyer {
    PortraitFields looks;
    int surname = 0;
};
Buyer draw_buyer(Rng& rng);

// The mail domain of every buyer's address.
inline constexpr const char* kBuyerMailDomain = "aerobrokers.net";

// The translated words of the letter.
struct LetterWords {
    std::string from;   // K_FROM
    std::string body;   // K_OFFR_TXT
    std::string plane;  // K_PLANE
    std::string offer;  // K_OFFER
};
// Four paragraphs with an empty line between them: the sender's address
// (the surname as the pool holds it, with its leading blank), the body, the
// plane's NAME, and the offer ("$ 812,345").
std::string offer_letter(const LetterWords& words, int surname, const std::string& plane_name, int64_t offer);

}  // namespace orvanta
