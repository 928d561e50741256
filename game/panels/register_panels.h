#pragma once
// Registers the panels the screens and the result sheet host: terminals, cards, hiring and passports.
namespace orvanta {

void register_panels_classes();

}  // namespace orvanta
