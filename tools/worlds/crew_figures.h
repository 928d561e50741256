#pragma once
// The crew figures seated in the cockpits (the aircraft scenes' `CG/pilots`):
// low-poly people of coloured blocks, one compound mesh per seating, in
// metres with the cockpit view's eye at the origin and the nose along +z
// (+x is the left wing):
//   pilots_side_NNN  the captain in the eye's seat, the first officer
//                    NNN centimetres to the right (100, 085, 070, 055)
//   pilots_tandem    the captain, and behind and raised the rear seat
//   pilots_single    the captain alone
// The captain's head sits just behind the eye, so the cockpit view looks out
// over the cap. Each aircraft scene places and scales its seating to fit its
// fuselage.
#include <string>
#include <vector>

#include "gen_common.h"
#include "orv/value.h"

namespace worldgen {

std::vector<std::string> crew_seatings();
// The compound mesh of a seating ("CompoundMesh" with one box part per block).
orv::Value crew_mesh(const std::string& seating);
std::string crew_mesh_path(const std::string& seating);
bool write_crew_figures(const Output& out);

}  // namespace worldgen
