#pragma once
// The phones' scroll check: coloured text boxes whose text does not fit step
// their shared font one size down.
#include "orv/node.h"

namespace orvanta {

// Walks `root` and every node below it, each before its children; every
// RichTextLabel whose vertical scroll bar shows and whose own font is one of
// Pix28, Pix22, Pix20 or Pix18 gets the next smaller one. Boxes with another
// font or none of their own are left alone. Returns how many boxes changed.
int shrink_overflowing_boxes(orv::Node* root);

// Whether the device is a phone or tablet: GameManager's `mobile`, or the
// platform profile when there is no GameManager.
bool is_mobile(const orv::Node* anywhere);

// The window size in pixels.
void window_size(int& width, int& height);

}  // namespace orvanta
