// Mesh descriptions (*.mesh.json and the same objects inline in scenes).
#include "fuzz_support.h"
#include "orv/content.h"
#include "orv/scene3d/mesh.h"
#include "orv/value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvfuzz::quiet_log();
    static const bool ready = [] {
        orv::content().set_roots({});
        return true;
    }();
    (void)ready;
    orv::Value v = orv::parse_json(orvfuzz::text_of(data, size));
    if (v.is_discarded()) return 0;
    orv::Mesh::from_value(v, "fuzz.mesh.json");
    return 0;
}
