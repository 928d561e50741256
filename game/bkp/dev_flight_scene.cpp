/*
 * Sets up and follows a developer flight. _ready marks the run as flying, has plane_with_script
 * build the aircraft from edited scene data, places it and hands it to the World; _process keeps
 * the camera behind it and _exit_tree puts the earlier currentSCN back. The World owns the plane
 * while this scene keeps a handle, tested each frame before use.
 */
#include "game/bkp/dev_flight_scene.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/data/game_manager.h"
#include "game/managers/world_viewer.h"
#include "game/node_helpers.h"
#include "orv/class_db.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/resource.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene_file.h"
#include "orv/value.h"

namespace orvanta {

namespace {

// The aircraft scene with its root script replaced; nullptr (logged) when
// the scene is missing or the script is no flight model.
std::unique_ptr<orv::Node> plane_with_script(const std::string& plane, const std::string& script) {
    // The name comes from a scene-file property, so it is checked before anything is loaded or
    // built with it.
    if (!orv::ClassDB::get().inherits(script, "FS")) {
        orv::log_error("developer flight: '" + script + "' is no flight model");
        return nullptr;
    }
    const std::string path = "Assets/Fabs/Airliners/" + plane + "/" + plane;
    auto packed = orv::resources().load<orv::PackedScene>(path);
    if (!packed || !packed->data().is_object()) {
        orv::log_error("developer flight: no aircraft scene " + path);
        return nullptr;
    }
    // The script is swapped in a local value rather than in the loaded scene. Dumping and parsing
    // that value gives a second PackedScene to instantiate, under the same path.
    orv::Value scene = packed->data();
    scene["script"] = script;
    auto patched = orv::PackedScene::from_text(scene.dump(), path);
    return patched ? patched->instantiate() : nullptr;
}

}  // namespace

const orv::PropertyTable<orv::Node>& DevFlightScene::properties() const {
    using P = orv::Props<DevFlightScene>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("plane_script", &DevFlightScene::plane_script),
                                 P::field("plane", &DevFlightScene::plane),
                                 P::field("plane_id", &DevFlightScene::plane_id),
                                 P::field("start", &DevFlightScene::start),
                                 P::field("heading", &DevFlightScene::heading),
                             });
    return table;
}

void DevFlightScene::_ready() {
    Base::_ready();
    if (GameManager* gm = game_manager_of(this)) {
        // Saved before it is overwritten; set_scene_ records that there is a value to put back.
        previous_scn_ = static_cast<int>(gm->currentSCN);
        set_scene_ = true;
        gm->currentSCN = 2;
        // Set before the plane is built and added, because the model reads its values by this ID.
        gm->plane_selected = plane_id;
    }
    orv::Node* world = find_node("World");
    if (!world) {
        orv::log_error("developer flight: the scene has no World");
        return;
    }
    std::unique_ptr<orv::Node> body = plane_with_script(plane, plane_script);
    auto* as3d = dynamic_cast<orv::Node3D*>(body.get());
    // Covers both a failed build, where body is null, and a root that is no Node3D.
    if (!as3d) return;
    // The factor stays 1 unless the aircraft has a numeric "escala"; a value of 1.5 makes the
    // plane half as large again as kFlightPlaneScale alone.
    float escala = 1.0f;
    const orv::Value e = body->get_property("escala");
    if (e.is_number()) escala = e.get<float>();
    body->set_name("player");
    orv::Transform3D t;
    t.basis = orv::basis_from_axis_angle({0, 1, 0}, glm::radians(static_cast<float>(heading))) *
              (kFlightPlaneScale * escala);
    t.origin = start;
    // Placed before add_child, so the plane enters the World at its start position. as3d still
    // points into body here; the move below hands over ownership.
    as3d->set_transform(t);
    plane_ = static_cast<orv::Node3D*>(world->add_child(std::move(body)))->handle_as<orv::Node3D>();
    if (auto* cam = world->get_node_as<orv::Camera3D>("ChaseCam")) cam->make_current();
    // The HUD's ready curtain lifts once the plane stands on the ground.
    if (orv::Node* curtain = find_node("readyscreen")) curtain->set_property("canfind", true);
}

void DevFlightScene::_exit_tree() {
    // Without the flag, a scene that never changed currentSCN would write previous_scn_'s initial
    // 0 into it.
    if (set_scene_)
        if (GameManager* gm = game_manager_of(this)) gm->currentSCN = previous_scn_;
    Base::_exit_tree();
}

void DevFlightScene::_process(double delta) {
    Base::_process(delta);
    orv::Node3D* p = plane_.get();
    orv::Node* world = find_node("World");
    auto* cam = world ? world->get_node_as<orv::Camera3D>("ChaseCam") : nullptr;
    if (!p || !cam) return;
    // Behind and above the plane, looking at it.
    const orv::Transform3D& g = p->global_transform();
    // The axis carries the plane's scale, so it is normalised to keep the camera distance at 14
    // units for any aircraft. A level plane at (0, 2, 0) with heading 0, in an unrotated World,
    // puts the camera at (0, 6, -14).
    const glm::vec3 fwd = glm::normalize(g.basis[2]);
    cam->set_global_position(g.origin - fwd * 14.0f + glm::vec3(0.0f, 4.0f, 0.0f));
    cam->look_at(g.origin);
}

void DevFlightScene::call_destruct(bool hitwater) {
    crashes.push_back(hitwater);
    // Every call is recorded in crashes, but only the first is logged.
    if (crashes.size() == 1)
        orv::log_info(std::string("developer flight: the plane crashed ") +
                      (hitwater ? "into water" : "on land"));
}

void DevFlightScene::set_param(const std::string& step) {
    ticks.push_back(step);
    orv::log_info("developer flight: check list " + step);
}

}  // namespace orvanta
