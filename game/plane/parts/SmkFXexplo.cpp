#include "game/plane/parts/SmkFXexplo.h"

#include "game/data/game_manager.h"
#include "game/data/rng.h"
#include "game/plane/parts/plane_parts_util.h"

namespace orvanta {

using namespace parts;

SmkFXexplo::SmkFXexplo() = default;
SmkFXexplo::~SmkFXexplo() = default;

bool SmkFXexplo::set_property(std::string_view name, const orv::Value& value) {
    if (name == "seed") {
        if (!value.is_number_integer()) return false;
        seed_ = value.get<int64_t>();
        seed_given_ = true;
        return true;
    }
    return Base::set_property(name, value);
}

orv::Value SmkFXexplo::get_property(std::string_view name) const {
    if (name == "seed") return seed_;
    return Base::get_property(name);
}

void SmkFXexplo::_ready() {
    Base::_ready();
    start_particles(this, "Fx");
    double yaw = 0;
    if (seed_given_) {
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
