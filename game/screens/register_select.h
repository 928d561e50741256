#pragma once
// Registers the script class of the flight selection screen.
namespace orvanta {

void register_select_classes();

}  // namespace orvanta
