#pragma once
// Registers the scripts of the screens: start, loading and the career screens.
namespace orvanta {

void register_screens_classes();

}  // namespace orvanta
