#pragma once
// The fleet as the save holds it: "planes_owned" and the lists that run
// parallel to it, one entry per fleet slot (a plane's position in the fleet),
// plus "for_sale", which names slots. Every screen and rule reads and edits
// the fleet through these views, so the per-slot keys live in one table and
// every list stays the same length through a purchase, a sale or a repair.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/crew_records.h"
#include "orv/value.h"

namespace orvanta {

// What a per-slot list holds.
enum class SlotListKind { Plane, Condition, Crew, Prefix };

struct SlotList {
    const char* key;
    SlotListKind kind;
};

// Every per-slot list, in the order a new slot is written: the aircraft ID
// first, then the three conditions, the four crew posts, the registration.
inline constexpr std::array<SlotList, 9> kSlotLists = {{
    {"planes_owned", SlotListKind::Plane},
    {"planes_condition", SlotListKind::Condition},
    {"planes_conditionAV", SlotListKind::Condition},
    {"planes_conditionHD", SlotListKind::Condition},
    {"pilots", SlotListKind::Crew},
    {"copilots", SlotListKind::Crew},
    {"stewards", SlotListKind::Crew},
    {"stewardesses", SlotListKind::Crew},
    {"prefix", SlotListKind::Prefix},
}};
inline constexpr const char* kForSaleKey = "for_sale";

// The lists that run parallel to the aircraft IDs, in the same order.
inline constexpr std::array<const char*, kSlotLists.size() - 1> kPerSlotLists = [] {
    std::array<const char*, kSlotLists.size() - 1> keys{};
    for (size_t i = 1; i < kSlotLists.size(); ++i) keys[i - 1] = kSlotLists[i].key;
    return keys;
}();

// The three systems whose condition is kept per slot.
enum class PlaneSystem { Engine, Avionics, Hydraulics };
inline constexpr std::array<PlaneSystem, 3> kPlaneSystems = {PlaneSystem::Engine, PlaneSystem::Avionics,
                                                             PlaneSystem::Hydraulics};

const char* plane_ids_key();
const char* condition_key(PlaneSystem system);
const char* crew_key(CrewPost post);
const char* prefix_key();

// One new fleet slot: what a purchase appends to every per-slot list.
struct FleetSlot {
    orv::Value id;                        // aircraft ID
    std::array<orv::Value, 3> condition;  // engine, avionics, hydraulics
    std::array<orv::Value, 4> crew;       // pilot, co-pilot, steward, stewardess records
    orv::Value prefix;                    // registration
};

// Read-only view over a save dictionary. A missing list, a value that is no
// list or a slot past its end reads as absent; nothing is ever indexed past a list.
class FleetView {
public:
    explicit FleetView(const orv::Value& data) : data_(&data) {}

    // The number of planes: the length of "planes_owned" (0 when it is no list).
    size_t size() const;
    // The list of aircraft IDs, or nullptr when the save has no such list.
    const orv::Value* plane_ids() const;
    // The entry of one per-slot list at a slot, or nullptr.
    const orv::Value* entry(const char* key, int slot) const;
    // The aircraft ID entry of a slot (null when absent).
    orv::Value plane_id(int slot) const;
    // The aircraft ID as a whole number when it is a number.
    std::optional<int64_t> plane_id_number(int slot) const;
    // The registration entry of a slot (null when absent).
    orv::Value prefix(int slot) const;
    // A condition entry (null when absent) and its number (nullopt when no number).
    orv::Value condition_value(int slot, PlaneSystem system) const;
    std::optional<double> condition(int slot, PlaneSystem system) const;
    // The crew record of a post at a slot, or nullptr.
    const orv::Value* crew_entry(int slot, CrewPost post) const;
    // The crew record of a post at a slot as text ("" when absent or no text).
    std::string crew_record(int slot, CrewPost post) const;
    // The list of slots on sale, or nullptr when the save has none.
    const orv::Value* for_sale() const;
    // The slots on sale that the fleet has, in the order of listing, each once:
    // entries that are no whole number, name no slot or repeat one are left out.
    std::vector<int> sale_slots() const;
    // True when "for_sale" names the slot (and the fleet has it).
    bool listed(int slot) const;

protected:
    const orv::Value* data_;
};

// Editing view: adds and removes whole slots and edits the entries of one.
class Fleet : public FleetView {
public:
    explicit Fleet(orv::Value& data) : FleetView(data), mut_(&data) {}

    // Appends one slot to every per-slot list (a list that is missing or no
    // list becomes a list first), in the order of kSlotLists.
    void add(const FleetSlot& slot);
    // Takes a slot out of every per-slot list that reaches it, and out of
    // "for_sale", whose later positions move down by one. False when the
    // fleet has no such slot.
    bool remove(size_t slot);
    // Appends a slot to "for_sale" (made a list first when it is none). False,
    // changing nothing, when the fleet has no such slot or it is listed already.
    bool list_for_sale(int slot);
    // Takes every entry that names the slot out of "for_sale". False when none did.
    bool withdraw(int slot);
    // Sets a condition; false when the slot has no such entry.
    bool set_condition(int slot, PlaneSystem system, const orv::Value& value);
    // The editable entry of a per-slot list at a slot, or nullptr.
    orv::Value* entry_mut(const char* key, int slot);
    // The editable crew record of a post at a slot, or nullptr.
    orv::Value* crew_mut(int slot, CrewPost post);

private:
    orv::Value* mut_;
};

// The fleet slot of the plane being flown, the one slot every flight rule
// (failures, crash wear, arrival accounting) charges: the slot at position
// `in_fleet` of `fleet_list` (the airliners walked on the selection screen)
// when that position and slot exist; otherwise `last_slot` (the slot the
// selection last recorded) when it holds the flown aircraft `plane_id`.
// nullopt when neither does.
std::optional<int> flown_slot(const orv::Value& data, const std::vector<int>& fleet_list, int in_fleet,
                              int last_slot, int64_t plane_id);

// The player's figures the screens show and change. Missing or non-number
// values read as 0.
double player_cash(const orv::Value& data);
// A whole amount stays a whole number in the file.
void set_player_cash(orv::Value& data, double cash);
double player_xp(const orv::Value& data);
// Fire-fighting flights flown (the rent price grows with them).
double player_fireflights(const orv::Value& data);
// One more fire-fighting flight won (a missing or broken count starts from 0).
void add_player_fireflight(orv::Value& data);

}  // namespace orvanta
