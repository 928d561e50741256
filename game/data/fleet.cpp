/*
 * Reads and edits the per-slot fleet lists inside a save document that the views point to but do
 * not own. The readers go through list_of() and entry(), so a wrong type, a missing list or a slot
 * past the end comes out as absent. Fleet inherits them and changes the same document through a
 * second pointer, so an edit shows in the next read. The key helpers tie the enums to positions in
 * kSlotLists, and the last functions handle the figures under "player".
 */
#include "game/data/fleet.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

// Fixed positions of the lists in kSlotLists.
constexpr size_t kPlaneIndex = 0;
constexpr size_t kFirstCondition = 1;
constexpr size_t kFirstCrew = 4;
constexpr size_t kPrefixIndex = 8;

// The offsets above are plain numbers, so these checks stop the build when a reordered table no
// longer has the expected kind at the plane list, the last condition, the last crew post or the
// prefix.
static_assert(kSlotLists[kPlaneIndex].kind == SlotListKind::Plane);
static_assert(kSlotLists[kFirstCondition + 2].kind == SlotListKind::Condition);
static_assert(kSlotLists[kFirstCrew + 3].kind == SlotListKind::Crew);
static_assert(kSlotLists[kPrefixIndex].kind == SlotListKind::Prefix);

const orv::Value* list_of(const orv::Value& data, const char* key) {
    if (!data.is_object()) return nullptr;
    auto it = data.find(key);
    return it != data.end() && it->is_array() ? &*it : nullptr;
}

}  // namespace

const char* plane_ids_key() { return kSlotLists[kPlaneIndex].key; }
// Adds the enum's number to the first condition's position, so PlaneSystem has to keep the table's
// order: Hydraulics is 2, and 1 + 2 = 3 gives "planes_conditionHD".
const char* condition_key(PlaneSystem system) {
    return kSlotLists[kFirstCondition + static_cast<size_t>(system)].key;
}
const char* crew_key(CrewPost post) { return kSlotLists[kFirstCrew + static_cast<size_t>(post)].key; }
const char* prefix_key() { return kSlotLists[kPrefixIndex].key; }

// "planes_owned" alone decides how many slots exist; the length of the other lists does not count.
size_t FleetView::size() const {
    const orv::Value* planes = list_of(*data_, plane_ids_key());
    return planes ? planes->size() : 0;
}

const orv::Value* FleetView::plane_ids() const { return list_of(*data_, plane_ids_key()); }

// The result points into the save itself, so take it again after an edit that adds or removes
// entries.
const orv::Value* FleetView::entry(const char* key, int slot) const {
    const orv::Value* list = list_of(*data_, key);
    if (!list || slot < 0 || static_cast<size_t>(slot) >= list->size()) return nullptr;
    return &(*list)[static_cast<size_t>(slot)];
}

orv::Value FleetView::plane_id(int slot) const {
    const orv::Value* v = entry(plane_ids_key(), slot);
    return v ? *v : orv::Value();
}

std::optional<int64_t> FleetView::plane_id_number(int slot) const {
    const orv::Value* v = entry(plane_ids_key(), slot);
    if (!v || !v->is_number()) return std::nullopt;
    return std::llround(v->get<double>());
}

std::optional<int> flown_slot(const orv::Value& data, const std::vector<int>& fleet_list, int in_fleet,
                              int last_slot, int64_t plane_id) {
    const FleetView fleet(data);
    // Slots can come from older selections, so both candidates are tested against the present
    // fleet before use.
    const auto exists = [&](int slot) { return slot >= 0 && static_cast<size_t>(slot) < fleet.size(); };
    // `in_fleet` is a position, not a slot: with fleet_list {0, 2, 5} and in_fleet 1 the answer is
    // slot 2, provided the fleet has at least three planes. The aircraft ID is not compared on
    // this path.
    if (in_fleet >= 0 && static_cast<size_t>(in_fleet) < fleet_list.size() &&
        exists(fleet_list[static_cast<size_t>(in_fleet)]))
        return fleet_list[static_cast<size_t>(in_fleet)];
    // An entry that is no number gives nullopt, which equals no plane_id, so such a slot is not
    // taken.
    if (exists(last_slot) && fleet.plane_id_number(last_slot) == plane_id) return last_slot;
    return std::nullopt;
}

orv::Value FleetView::prefix(int slot) const {
    const orv::Value* v = entry(prefix_key(), slot);
    return v ? *v : orv::Value();
}

orv::Value FleetView::condition_value(int slot, PlaneSystem system) const {
    const orv::Value* v = entry(condition_key(system), slot);
    return v ? *v : orv::Value();
}

std::optional<double> FleetView::condition(int slot, PlaneSystem system) const {
    const orv::Value* v = entry(condition_key(system), slot);
    if (!v || !v->is_number()) return std::nullopt;
    return v->get<double>();
}

const orv::Value* FleetView::crew_entry(int slot, CrewPost post) const { return entry(crew_key(post), slot); }

std::string FleetView::crew_record(int slot, CrewPost post) const {
    const orv::Value* v = crew_entry(slot, post);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

const orv::Value* FleetView::for_sale() const { return list_of(*data_, kForSaleKey); }

namespace {
// A "for_sale" entry as a slot: a whole number; nullopt for anything else.
std::optional<int64_t> sale_entry(const orv::Value& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // 2.0 passes and 2.5 does not. The 1e9 limit keeps the value within a 32-bit int, which
    // sale_slots() relies on when it narrows the number.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1e9) return std::nullopt;
    return static_cast<int64_t>(d);
}
}  // namespace

// With three planes, a list of 2, 2.5, 7, 2, 0 gives {2, 0}: 2.5 is not whole, 7 names no slot and
// the second 2 is a repeat.
std::vector<int> FleetView::sale_slots() const {
    std::vector<int> out;
    const orv::Value* list = for_sale();
    if (!list) return out;
    const size_t n = size();
    for (const orv::Value& v : *list) {
        const std::optional<int64_t> s = sale_entry(v);
        if (!s || *s < 0 || static_cast<size_t>(*s) >= n) continue;
        const int slot = static_cast<int>(*s);
        if (std::find(out.begin(), out.end(), slot) == out.end()) out.push_back(slot);
    }
    return out;
}

bool FleetView::listed(int slot) const {
    const std::vector<int> slots = sale_slots();
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

bool Fleet::list_for_sale(int slot) {
    // A slot below size() also proves that the save is an object holding "planes_owned", so the
    // key can be added below.
    if (slot < 0 || static_cast<size_t>(slot) >= size() || listed(slot)) return false;
    orv::Value& list = (*mut_)[kForSaleKey];
    if (!list.is_array()) list = orv::Value::array();
    list.push_back(slot);
    return true;
}

// Works on the raw entries instead of sale_slots(), so repeats and numbers past the fleet's end
// can be taken out too. Entries that do not name the slot, even malformed ones, are kept as they
// are.
bool Fleet::withdraw(int slot) {
    if (!for_sale()) return false;
    orv::Value kept = orv::Value::array();
    bool removed = false;
    for (const orv::Value& v : (*mut_)[kForSaleKey]) {
        const std::optional<int64_t> s = sale_entry(v);
        if (s && *s == slot) {
            removed = true;
            continue;
        }
        kept.push_back(v);
    }
    if (removed) (*mut_)[kForSaleKey] = kept;
    return removed;
}

void Fleet::add(const FleetSlot& slot) {
    if (!mut_->is_object()) *mut_ = orv::Value::object();
    for (size_t i = 0; i < kSlotLists.size(); ++i) {
        orv::Value& list = (*mut_)[kSlotLists[i].key];
        if (!list.is_array()) list = orv::Value::array();
        switch (kSlotLists[i].kind) {
            case SlotListKind::Plane:
                list.push_back(slot.id);
                break;
            case SlotListKind::Condition:
                // The table index less the group's first index gives the place in the slot's
                // array: i = 3 takes condition[2], the hydraulics, and i = 4 takes crew[0], the
                // pilot.
                list.push_back(slot.condition[i - kFirstCondition]);
                break;
            case SlotListKind::Crew:
                list.push_back(slot.crew[i - kFirstCrew]);
                break;
            case SlotListKind::Prefix:
                list.push_back(slot.prefix);
                break;
        }
    }
}

bool Fleet::remove(size_t slot) {
    // Tested before the loop, because erasing from "planes_owned" changes what size() returns.
    if (slot >= size()) return false;
    for (const SlotList& l : kSlotLists) {
        if (!mut_->contains(l.key)) continue;
        orv::Value& list = (*mut_)[l.key];
        if (list.is_array() && list.size() > slot) list.erase(slot);
    }
    if (mut_->contains(kForSaleKey) && (*mut_)[kForSaleKey].is_array()) {
        orv::Value renumbered = orv::Value::array();
        for (const auto& f : (*mut_)[kForSaleKey]) {
            if (!f.is_number()) continue;
            const int64_t s = std::llround(f.get<double>());
            if (s == static_cast<int64_t>(slot)) continue;
            // Later planes have moved down one place, so their numbers follow: taking out slot 2
            // turns 0, 2, 3 into 0, 2.
            renumbered.push_back(s > static_cast<int64_t>(slot) ? s - 1 : s);
        }
        (*mut_)[kForSaleKey] = renumbered;
    }
    return true;
}

// Looks the key up with find(), so asking for a missing list does not create one in the save.
orv::Value* Fleet::entry_mut(const char* key, int slot) {
    if (!mut_->is_object() || slot < 0) return nullptr;
    auto it = mut_->find(key);
    if (it == mut_->end() || !it->is_array() || static_cast<size_t>(slot) >= it->size()) return nullptr;
    return &(*it)[static_cast<size_t>(slot)];
}

orv::Value* Fleet::crew_mut(int slot, CrewPost post) { return entry_mut(crew_key(post), slot); }

bool Fleet::set_condition(int slot, PlaneSystem system, const orv::Value& value) {
    orv::Value* v = entry_mut(condition_key(system), slot);
    if (!v) return false;
    *v = value;
    return true;
}

namespace {
double player_figure(const orv::Value& data, const char* key) {
    if (!data.is_object() || !data.contains("player")) return 0.0;
    const orv::Value& player = data["player"];
    return player.is_object() && player.contains(key) && player[key].is_number() ? player[key].get<double>()
                                                                                 : 0.0;
}
}  // namespace

double player_cash(const orv::Value& data) { return player_figure(data, "cash"); }
double player_xp(const orv::Value& data) { return player_figure(data, "xpPoints"); }
double player_fireflights(const orv::Value& data) { return player_figure(data, "fireflights"); }

void add_player_fireflight(orv::Value& data) {
    // The count is made whole and not negative first: 2.7 becomes 2 and is stored as 3, while -4
    // becomes 0 and is stored as 1.
    const double won = std::max(0.0, std::floor(player_fireflights(data)));
    orv::Value& player = data["player"];
    if (!player.is_object()) player = orv::Value::object();
    // The 9e15 cap lies below 2^53, where a double still holds each whole number exactly, and well
    // inside int64_t.
    player["fireflights"] = static_cast<int64_t>(std::min(won, 9e15)) + 1;
}

void set_player_cash(orv::Value& data, double cash) {
    orv::Value& player = data["player"];
    if (!player.is_object()) player = orv::Value::object();
    // 1500.0 is stored as the integer 1500 and 1500.5 as a double. The size test comes first so
    // that the cast stays within int64_t.
    if (std::fabs(cash) < 1e15 && cash == std::floor(cash))
        player["cash"] = static_cast<int64_t>(cash);
    else
        player["cash"] = cash;
}

}  // namespace orvanta
