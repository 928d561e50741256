/*
 * Steps through the passenger records on a timer that runs only while the panel is visible, then
 * hides the panel and marks it finished.
 */
#include "game/panels/PanelPassport.h"

#include "game/data/game_manager.h"
#include "game/localize/language.h"
#include "game/panels/passenger_view.h"
#include "orv/properties.h"

namespace orvanta {

void PanelPassport::_process(double delta) {
    if (!visible()) return;
    timer += delta;
    const GameManager* gm = game_manager_of(this);
    if (!gm || gm->ris <= 0 || gm->pssgrs_array.empty()) return;
    if (timer <= kPerPassport) return;
    if (count < gm->ris) {
        // A passport count above the records (never made so by the briefing) shows the last one again.
        const size_t at = std::min(static_cast<size_t>(count), gm->pssgrs_array.size() - 1);
        // With ris at 5 and three records, the counts 0 to 4 show records 0, 1, 2, 2 and 2.
        show_passenger(this, passenger_view(gm->pssgrs_array[at]));
        ++count;
        // Restarts from zero without carrying the excess over: at 0.1 s a frame, the next passport
        // comes on the third frame, at 0.3 s.
        timer = 0;
    } else if (count == gm->ris) {
        hide();
        finished_ = true;
    }
}

const orv::PropertyTable<orv::Node>& PanelPassport::properties() const {
    using P = orv::Props<PanelPassport>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("timer", &PanelPassport::timer),
                                                         P::field("count", &PanelPassport::count),
                                                     });
    return table;
}

}  // namespace orvanta
