#pragma once
// Registers the script classes of the pre-flight briefing: the screen, its
// expected-results text, the boarding-pass panel and the cabin's seat figures.
namespace orvanta {

void register_preflight_classes();

}  // namespace orvanta
