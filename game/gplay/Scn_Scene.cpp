/*
 * Passes property reads and writes straight to the Control base and hands out the bound check list
 * through its link interface. The frame callbacks and flight operations have empty bodies, so
 * calling them changes no state.
 */
#include "game/gplay/Scn_Scene.h"

#include "orv/scene3d/camera3d.h"

#include "game/gplay/CheckList.h"
#include "game/plane/FS.h"

namespace orvanta {

Scn_Scene::Scn_Scene() = default;
Scn_Scene::~Scn_Scene() = default;
void Scn_Scene::keySound() {}
void Scn_Scene::time2X() {}
void Scn_Scene::set_stable() {}
void Scn_Scene::camera_cycle() {}
void Scn_Scene::traffic_cycle() {}
void Scn_Scene::map_toggle() {}
void Scn_Scene::copilot_toggle() {}
void Scn_Scene::call_destruct(bool) {}
// Converting to the link type needs CheckList's full definition, hence its include;
// Chegada::gate_event tests the result for null.
CheckListLink* Scn_Scene::check_list_link() { return check_list.get(); }
void Scn_Scene::_callMSSG(bool, double, double) {}
void Scn_Scene::_callMSSGcopilot(const std::string&) {}
bool Scn_Scene::set_property(std::string_view name, const orv::Value& value) {
    return orv::Control::set_property(name, value);
}
orv::Value Scn_Scene::get_property(std::string_view name) const { return orv::Control::get_property(name); }
void Scn_Scene::_ready() {}
void Scn_Scene::_process(double) {}
void Scn_Scene::_physics_process(double) {}

}  // namespace orvanta
