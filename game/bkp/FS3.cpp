/*
 * Turns six held actions into motion. Each rendered frame test_flyer_frame works on a copy of the
 * transform and on the velocity kept from the frame before; the transform is written back and the
 * body then slides by the velocity that came out.
 */
#include "game/bkp/FS3.h"

#include "orv/input.h"
#include "orv/properties.h"

namespace orvanta {

const orv::PropertyTable<orv::Node>& FS3::properties() const {
    using P = orv::Props<FS3>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("gravity", &FS3::gravity),
                                                         P::field("speed", &FS3::speed),
                                                         P::field("rot_speed", &FS3::rot_speed),
                                                     });
    return table;
}

void FS3::_process(double delta) {
    Base::_process(delta);
    if (!tree()) return;
    const orv::Input* in = input();
    TestFlyerKeys keys;
    keys.acel = in->is_action_pressed("acel");
    keys.desacel = in->is_action_pressed("desacel");
    keys.up = in->is_action_pressed("up");
    keys.down = in->is_action_pressed("down");
    keys.right = in->is_action_pressed("right");
    keys.left = in->is_action_pressed("left");
    orv::Transform3D t = transform();
    const glm::vec3 v = test_flyer_frame(t, velocity, keys, {gravity, speed, rot_speed}, delta);
    set_transform(t);
    // What the slide returns, not v, is carried into the next frame. set_transform has to come
    // first, so that the slide starts from the updated transform.
    velocity = move_and_slide_delta(delta, v, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace orvanta
