#pragma once
// Registers every script class of the game with the engine's class registry,
// so that scene files can name them.
namespace orvanta {
void register_game_classes();
}
