/*
 * Starts the Fx emitter when the node becomes ready and draws one yaw from the first source
 * available: the given seed, the game's generator, or a freshly randomized one.
 */
#include "game/plane/parts/SmkFXexplo.h"

#include "game/data/game_manager.h"
#include "game/data/rng.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/properties.h"

namespace orvanta {

using namespace parts;

SmkFXexplo::SmkFXexplo() = default;
SmkFXexplo::~SmkFXexplo() = default;

const orv::PropertyTable<orv::Node>& SmkFXexplo::properties() const {
    using P = orv::Props<SmkFXexplo>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::make(
                                     "seed", [](const SmkFXexplo& s) { return s.seed_; },
                                     [](SmkFXexplo& s, const orv::Value& v) {
                                         if (!v.is_number_integer()) return false;
                                         s.seed_ = v.get<int64_t>();
                                         // A separate flag marks the seed as given, so 0 works as
                                         // a seed like any other number.
                                         s.seed_given_ = true;
                                         return true;
                                     }),
                             });
    return table;
}

void SmkFXexplo::_ready() {
    Base::_ready();
    start_particles(this, "Fx");
    double yaw = 0;
    if (seed_given_) {
        // A local generator gives the same yaw for the same seed on every load and leaves the
        // game's stream untouched.
        Rng rng(static_cast<uint64_t>(seed_));
        yaw = rng.randf_range(0.0, 360.0);
    } else if (GameManager* gm = game_manager_of(this)) {
        yaw = gm->rng.randf_range(0.0, 360.0);
    } else {
        Rng rng;
        rng.randomize();
        yaw = rng.randf_range(0.0, 360.0);
    }
    set_rotation_axis_deg(this, 1, yaw);
}

}  // namespace orvanta
