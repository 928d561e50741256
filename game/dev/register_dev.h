#pragma once
// Registers the developer and scratch scripts: the map viewer, the notepad
// and the scratch tests. Nothing on the career road opens their scenes;
// orvanta-dev does.
namespace orvanta {

void register_dev_classes();

}  // namespace orvanta
