#pragma once
// The paged manual's page order and the navigation help's text, free of
// nodes.
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace orvanta::manual {

// The manual's children are its pages, but the last child, which shows with
// every page. next() gives the page to show now (-1 for none) and moves on:
// the pages cycle 0, 1, ..., last page, 0, ...
struct Pager {
    int counter = 0;
    int next(int children);
};

// One coloured piece of the navigation help.
struct Segment {
    glm::vec4 color;
    std::string text;
};
// The navigation help: five headings with their paragraphs, fixed English.
// Each heading and each paragraph but the last is followed by a blank line.
std::vector<Segment> navigation_help();

}  // namespace orvanta::manual
