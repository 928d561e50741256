/*
 * Turns plane and route data into the strings of one list row, and copies a row's layout out of a
 * scene file. livery_for yields the number that side_view_path turns into a file name, with 0 for
 * the plain picture. copy_layout_node reads the scene's data, not a live node, so changes made to
 * a row on screen do not reach the copies.
 */
#include "game/screens/flight_select_rows.h"

#include <cmath>

#include "game/panels/rules/text_page.h"
#include "game/screens/rules/flight_select_rules.h"
#include "orv/log.h"
#include "orv/resource.h"
#include "orv/scene_file.h"

namespace orvanta::flight_select {

std::string side_view_path(const std::string& plane_name, int livery) {
    const std::string thumbs = "Assets/Fabs/Airliners/" + plane_name + "/thumb/";
    if (livery >= 1 && livery <= 7) return thumbs + "SView_" + std::to_string(livery) + ".png";
    return thumbs + "SView.png";
}

int livery_for(const orv::Value& data, bool is_private) {
    if (is_private || !data.is_object() || !data.contains("company_ID")) return 0;
    int company = 0;
    // A company_ID of 3 gives 3; 0, 9 or a value that is no integer gives 0.
    if (!orv::value_to_int(data["company_ID"], company) || company < 1 || company > 7) return 0;
    return company;
}

RouteRow route_row(const Route* route, double km, const std::string& plane_name, const orv::Value& prefix,
                   double engine, double avionics, double hydraulics, int livery) {
    RouteRow row;
    row.thumb = side_view_path(plane_name, livery);
    row.prefix = prefix.is_null() ? std::string() : plain_value_text(prefix);
    if (route) {
        row.route = route->START + " --> " + route->END;
        row.dist = std::to_string(std::llround(km)) + " km";
    }
    row.cond = std::to_string(plane_condition(engine, avionics, hydraulics)) + "%";
    return row;
}

std::unique_ptr<orv::Node> copy_layout_node(const std::string& scene_path, const std::string& node_path) {
    auto scene = orv::resources().load<orv::PackedScene>(scene_path);
    if (!scene) return nullptr;
    const orv::Value* node = &scene->data();
    size_t from = 0;
    while (from < node_path.size()) {
        size_t to = node_path.find('/', from);
        if (to == std::string::npos) to = node_path.size();
        const std::string name = node_path.substr(from, to - from);
        // Steps over the slash. After the last name this lies past the end and the loop stops:
        // "C1/Rows/1" visits C1, Rows and 1. An empty path copies the whole scene.
        from = to + 1;
        const orv::Value* next = nullptr;
        auto kids = node->find("children");
        if (kids != node->end() && kids->is_array())
            for (const orv::Value& c : *kids)
                if (c.is_object() && c.value("name", std::string()) == name) {
                    next = &c;
                    break;
                }
        if (!next) {
            orv::log_warn("no node '" + node_path + "' in the layout of '" + scene_path + "'");
            return nullptr;
        }
        node = next;
    }
    // The subtree is written out as text and read back as a scene of its own, which can then be
    // instantiated.
    auto copy = orv::PackedScene::from_text(node->dump(), scene_path + "#" + node_path);
    return copy ? copy->instantiate() : nullptr;
}

}  // namespace orvanta::flight_select
