#pragma once
// Which fleet slots the older hangar browses, without nodes.
#include <cstddef>
#include <vector>

namespace orvanta {

// GameManager's `fleetList` as the main menu left it, without the entries
// that no longer name a slot of a fleet of `fleet_size` planes; when nothing
// is left (the hangar was opened without the main menu, or the list went
// stale), the airliner slots of the save as it stands (`airliners_now`).
std::vector<int> older_hangar_slots(const std::vector<int>& fleetList, size_t fleet_size,
                                    const std::vector<int>& airliners_now);

}  // namespace orvanta
