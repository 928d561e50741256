/*
 * Declares the single call that registers the scenery node classes.
 */
#pragma once

namespace orvanta {
void register_scenery_classes();
}
