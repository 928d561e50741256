#pragma once
// The career screens by content path: the table lives with the game data, so
// that the managers and the flight scenes share it with the screens.
#include "game/data/scene_paths.h"
