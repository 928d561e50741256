/*
 * Each frame this compares the pilot's focus mark and the use of the orbit rig's camera with what
 * the engine loop is doing, and starts or stops the loop. canplay is the latch between frames: it
 * is cleared when both conditions hold and set again when either fails, so play is called once per
 * spell of focus.
 */
#include "game/plane/parts/Sounds_AI.h"

#include "game/gplay/cameras/camera_view.h"
#include "game/gplay/cameras/orbit.h"
#include "orv/audio/audio_playback.h"
#include "orv/properties.h"
#include "orv/scene3d/camera3d.h"
#include "orv/value.h"

namespace orvanta {

Sounds_AI::Sounds_AI() = default;
Sounds_AI::~Sounds_AI() = default;

void Sounds_AI::stress(bool) {}

orv::AudioPlayback* Sounds_AI::engine() const {
    for (const auto& c : children())
        if (auto* p = dynamic_cast<orv::AudioPlayback*>(c.get())) return p;
    return nullptr;
}

bool Sounds_AI::pilot_on_focus() const {
    const orv::Node* plane = parent();
    const orv::Node* pilot = plane ? plane->find_child("AIComander") : nullptr;
    if (!pilot) return false;
    // The pilot script may know the property; otherwise it is a plain value on the node.
    orv::Value v = pilot->get_property("onFocus");
    // A result that is not a boolean sends the lookup to the node's extra properties; a mark
    // missing there too counts as no focus.
    if (!v.is_boolean()) {
        const orv::Value& extra = pilot->extra_properties();
        auto it = extra.find("onFocus");
        v = it == extra.end() ? orv::Value() : *it;
    }
    return v.is_boolean() && v.get<bool>();
}

const orv::PropertyTable<orv::Node>& Sounds_AI::properties() const {
    using P = orv::Props<Sounds_AI>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("canplay", &Sounds_AI::canplay),
                                                     });
    return table;
}

void Sounds_AI::_process(double) {
    orv::AudioPlayback* loop = engine();
    const bool focused = pilot_on_focus();
    const orbit* rig = orbit_rig_near(this);
    const bool outside_view = rig && camera_in_use(rig->camera());
    if (focused && outside_view) {
        // The latch is cleared even without a player, so one added during the focus stays silent
        // until the focus is lost and regained.
        if (canplay) {
            if (loop) loop->play();
            canplay = false;
        }
    } else {
        if (loop && loop->is_playing()) loop->stop();
        canplay = true;
    }
}

}  // namespace orvanta
