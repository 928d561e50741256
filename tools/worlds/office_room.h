#pragma once
// The office room of the office screen: a low-poly room of coloured blocks in
// metres, floor at y = 0, the back wall at z = -3 with the window, the desk
// with the terminal facing the room, shelves, a filing cabinet, a plant, the
// airline poster, a clock and a ceiling lamp. Two compound meshes:
//   Assets/Rooms/Office/room.mesh.json  everything the sun and ambient light
//   Assets/Rooms/Office/glow.mesh.json  what shines by itself (window sky,
//                                       lamp, terminal screen), drawn unshaded
#include <string>

#include "gen_common.h"
#include "orv/value.h"

namespace worldgen {

orv::Value office_room_mesh();
orv::Value office_glow_mesh();
bool write_office_room(const Output& out);

}  // namespace worldgen
