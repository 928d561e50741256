#pragma once
// Registers the script classes of text, language and screen presentation:
// the typewriter panels, the message panel, the font adjusters, the screen
// localisation nodes, the screen styles and the screen-fit helpers.
namespace orvanta {

void register_text_classes();

}  // namespace orvanta
