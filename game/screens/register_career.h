#pragma once
// Registers the script classes of the career screens and their panels: the
// main menu, the airline choice, the plane shop with its spec sheet and about
// text, the crew hiring panel, the terminal texts and the information cards.
namespace orvanta {

void register_career_classes();

}  // namespace orvanta
