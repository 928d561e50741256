/*
 * Both constructors fill the inherited writer's setup through one helper, so the two labels differ
 * in tick length alone.
 */
#include "game/text/LabelStandAlone.h"

namespace orvanta {

namespace {
void stand_alone(TypeSetup& s, double tick) {
    s.timing.tick = tick;
    s.gate = TypeGate::Owner;
    s.owner_resets_tick = true;
    s.hide_at_setup = true;
}
}  // namespace

LabelStandAlone::LabelStandAlone() { stand_alone(writer.setup, 0.01); }

LabelStdAloneLocal::LabelStdAloneLocal() { stand_alone(writer.setup, 0.05); }

}  // namespace orvanta
