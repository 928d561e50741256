// The other JSON content a mod can ship: animation clips (*.anim.json),
// curves (*.curve.json), materials (*.material.json) and the input map. The
// first byte picks the loader; the rest is the file's text. Each loaded
// value is also used once (sampled, written back) as the game would.
#include "fuzz_support.h"
#include "orv/animation/animation.h"
#include "orv/animation/curve.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/scene3d/material.h"
#include "orv/scene_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvfuzz::quiet_log();
    static const bool ready = [] {
        orv::content().set_roots({});
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const uint8_t pick = data[0] % 4;
    const std::string text = orvfuzz::text_of(data + 1, size - 1);
    if (pick == 3) {
        static orv::FrameClock clock;
        orv::Input input(clock);
        input.load_map_json(text, "fuzz input map");
        for (const std::string& name : input.action_names()) input.get_action_strength(name);
        return 0;
    }
    orv::Value v = orv::parse_json(text);
    if (v.is_discarded()) return 0;
    if (pick == 0) {
        if (auto clip = orv::Animation::from_value(v, "fuzz.anim.json")) clip->to_value();
    } else if (pick == 1) {
        if (auto curve = orv::Curve::from_value(v, "fuzz.curve.json")) {
            for (float x : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.0f}) curve->sample(x);
            curve->to_value();
        }
    } else {
        orv::Material3D::from_value(v);
    }
    return 0;
}
