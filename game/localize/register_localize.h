#pragma once
// Registers the scripts that put each screen's texts in the player's language.
namespace orvanta {

void register_localize_classes();

}  // namespace orvanta
