#pragma once
// The statistics page's rules over the save: the texts of its data and planes
// columns, and which fleet slot a fleet row opens. Node-free, so the unit
// tests call them without a tree.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orv/value.h"

namespace orvanta::stats {

// The translated labels of the data column.
struct DataLabels {
    std::string airline;     // K_BUYPL_AIRLINE, shown with ":" after it
    std::string cash;        // K_CASH
    std::string flights;     // K_STS_FLIGHTS, the route flights follow it
    std::string passengers;  // K_STS_PSSGRS
    std::string fire;        // K_STS_FIRE
};

// The career figures the data column shows.
struct DataFigures {
    std::string airline;  // the airline's NAME ("" when the save names none)
    double cash = 0;
    double xp = 0;
    double flights = 0;  // route flights completed ("hours")
    double passengers = 0;
    double fireflights = 0;
};

// The colours that tell labels and values apart ("#rrggbb").
struct ColumnColours {
    std::string label = "#8ec07c";
    std::string value = "#ebdbb2";
    std::string heading = "#d39439";
};

// The figures of the career in `data` (the save); `airline` is the NAME of
// the player's airline. Missing or non-number figures read as 0.
DataFigures figures_of(const orv::Value& data, const std::string& airline);

// A count or amount as plain digits: rounded to the nearest whole number
// (halves away from zero), no group separators, never an exponent.
std::string whole_text(double v);

// The data column, one item a line (13 lines), as tagged text for a
// rich-text box: the airline, cash ("$ " and the grouped whole dollars), XP,
// route flights, passengers and fire-fighting flights.
std::string data_column(const DataLabels& labels, const DataFigures& f, const ColumnColours& c = {});
// The same lines without colour tags (what the player reads).
std::vector<std::string> data_lines(const DataLabels& labels, const DataFigures& f);

// The planes column: the heading, a line break and an empty line, then one
// line per plane name.
std::string planes_column(const std::string& heading, const std::vector<std::string>& names,
                          const ColumnColours& c = {});

// The fleet slot that the detail button of the fleet row named `row_name`
// opens: the k-th entry of `fleet_list` for the row "k" (k from 1), when that
// entry is a slot of a fleet of `fleet_size` planes. nullopt for a row name
// that is no whole number from 1, a row past the list, or a slot outside the fleet.
std::optional<int> row_slot(std::string_view row_name, const std::vector<int>& fleet_list, size_t fleet_size);

// The airline ID of the save's "company_ID" when it is a whole number 1 to 7.
std::optional<int> airline_id(const orv::Value& data);

}  // namespace orvanta::stats
