/*
 * Each physics step either lets the hold steer the plane or records the plane's attitude, so a
 * later hand-over starts without a jump. The steering rules work on the inherited hold state, and
 * this code feeds them the plane's readings and writes the resulting angles back. A separate timer
 * re-aims the heading. CoPilot_Mode, shared through GameManager, is the switch, and it is cleared
 * here when the beacon is missing or the avionics fail.
 */
#include "game/plane/parts/CoPilot.h"

#include <cmath>

#include "game/data/exact_cast.h"
#include "game/data/game_manager.h"
#include "game/gplay/route/rules/waypoint_rules.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/plane_parts_util.h"

namespace orvanta {

namespace {
constexpr double kCoursePeriod = 12.0;
}

CoPilot::CoPilot() = default;
CoPilot::~CoPilot() = default;

orv::Node3D* CoPilot::plane() const { return exact_or_dynamic_cast<orv::Node3D, FS>(parent()); }

// Null when the parent is not an FS; the stall and avionics checks are then skipped.
FS* CoPilot::flight_model() const { return exact_or_dynamic_cast<FS, FS>(parent()); }

double CoPilot::altitude_ft() const {
    double sea = 0.0;
    // Without a world or a SeaLevel node, sea stays 0 and height counts from the global origin.
    if (orv::Node* w = parts::world_of(this))
        if (auto* s = dynamic_cast<orv::Node3D*>(w->find_child("SeaLevel"))) sea = s->global_position().y;
    return copilot_altitude_ft(global_position().y - sea);
}

void CoPilot::_physics_process(double delta) {
    Base::_physics_process(delta);
    GameManager* g = gm(this);
    orv::Node3D* p = plane();
    if (!g || !p) return;
    FS* fs = flight_model();

    if (g->currentSCN == 2) {
        if (g->RadioCompassMode && !g->adf.valid() && g->CoPilot_Mode) {
            if (auto* scene = dynamic_cast<Scn_Scene*>(parts::screen_of(this)))
                scene->_callMSSGcopilot("adfNotFound");
            // Clearing the mode makes the message play once per hand-over, and the branch below
            // records the attitude in this same step.
            g->CoPilot_Mode = false;
        }
        if (g->CoPilot_Mode) {
            const bool stalling = fs && fs->timerstall != 0.0;
            if (g->RadioCompassMode && !stalling) hold(delta);
        } else {
            // The hold starts from the attitude the pilot left.
            const glm::vec3 r = p->rotation_degrees();
            rotX = r.x;
            ry = r.y;
            rotZ = r.z;
        }
    }

    timer += delta;
    if (timer > kCoursePeriod) {
        adjustCourse();
        timer = 0;
    }

    if (fs && fs->avionicsFail) g->CoPilot_Mode = false;
}

void CoPilot::hold(double dt) {
    GameManager* g = gm(this);
    orv::Node3D* p = plane();
    const glm::vec3 r = p->rotation_degrees();
    CoPilotInputs in;
    in.setHDG = g->setHDG;
    in.setAlt = g->setAlt;
    in.plane_yaw = r.y;
    in.plane_roll = r.z;
    in.altitude_ft = altitude_ft();
    copilot_hold_step(*this, in, dt);
    // During arrivePause the hold state still advances, but the plane is not turned.
    if (!g->arrivePause)
        p->set_rotation_degrees(
            glm::vec3(static_cast<float>(rotX), static_cast<float>(ry), static_cast<float>(rotZ)));
}

void CoPilot::adjustCourse() {
    GameManager* g = gm(this);
    orv::Node3D* p = plane();
    if (!g || !p || g->freeFlightMode || !g->CoPilot_Mode) return;
    // The plane's place in the world's own coordinates: it is a child of the world.
    const glm::vec3 pos = p->position();
    // The cast drops the fraction: a bearing of 89.9 is used as 89.
    const int bearing = static_cast<int>(compass_bearing({pos.x, pos.z}, g->nextWP));
    const CourseAdjust a = copilot_adjust_course(bearing, g->setHDG, g->ajusteON);
    if (a.restart_period) timer = 0;
    if (a.setHDG) g->setHDG = *a.setHDG;
}

}  // namespace orvanta
