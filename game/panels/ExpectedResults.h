#pragma once
// ExpectedResults: the briefing's expected-results text in the map page's
// notebook. It types the expected figures of the flight, or the crew
// summary, and types only while its canGO is set (the map page sets it when
// it opens and clears it when it closes).
#include <string>

#include "game/text/typed_text.h"

namespace orvanta {

class ExpectedResults : public TypeWriterRich {
    ORV_CLASS(ExpectedResults, TypeWriterRich)
public:
    ExpectedResults();
    bool canGO() const { return writer.canGO; }
    void set_canGO(bool on) { writer.canGO = on; }

    void _call_menu(double passengers, double ticket, double earnings, double cost, double net,
                    double crewCost, double xpoints);
    void _call_menu_overall(const std::string& copilot, double copilot_att, const std::string& steward,
                            double steward_att, const std::string& stewardess, double stewardess_att,
                            double crewCost);
};

}  // namespace orvanta
