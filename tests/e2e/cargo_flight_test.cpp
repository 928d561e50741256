// A cargo flight end to end, headless, through the real screens and the real
// flight: the career opens flight selection with the cargo mode open, the
// offer is rolled and taken, the airliner picked and GO pressed; in the
// flight scene the pilot reads the runway's beacon off the cargo info box,
// tunes it on the NAV keypad, and a scripted test pilot that only presses
// the game's input actions flies to the beacon-only strip (take-off, out to
// the strip's approach line, the approach, the landing); the delivery is
// detected on the ground and the card pays the offer's prize.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <string>

#include "../scene/flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/plane/model/flight_attitude.h"
#include "game/plane/parts/FS.h"
#include "game/screens/Scn_Slct_Plane.h"
#include "game/screens/rules/menu_rules.h"
#include "orv/scene3d/node3d.h"
#include "orv/ui/controls.h"
#include "route_pilot.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

constexpr const char* kCard = "CanvasTop/AchievePanel";
constexpr const char* kNav = "CanvasTop/UIControl/ADFPanel/";
constexpr const char* kKeys = "CanvasTop/UIControl/KeyBoard/";

class CargoFlightE2E : public flighttest::FlightTest {
protected:
    // A career at 2000 XP (cargo opens) owning one airliner, as the main menu
    // leaves it before the flight button.
    void career() {
        gm->data["planes_owned"] = orv::Value::parse("[1]");
        gm->data["prefix"] = orv::Value::parse(R"(["PR-100"])");
        for (const char* key : {"planes_condition", "planes_conditionAV", "planes_conditionHD"})
            gm->data[key] = orv::Value::parse("[95]");
        for (const char* key : {"pilots", "copilots", "stewards", "stewardesses"})
            gm->data[key] = orv::Value::parse(R"(["1/1/1/1/1/50/50/50/50"])");
        gm->data["player"]["xpPoints"] = 2000;
        gm->default_();
        gm->fleetList = airliner_slots(*gm);
        gm->save_game();
    }
    bool visible(const std::string& path) const {
        auto* c = dynamic_cast<orv::CanvasItem*>(tree.current_scene()->get_node(path));
        return c && c->is_visible_in_tree();
    }
    // The beacon text of the cargo info box ("175.47").
    std::string shown_beacon() const {
        auto* box = dynamic_cast<orv::RichTextLabel*>(scn->find_node("Cargo"));
        if (!box) return "";
        const std::string t = box->text();
        const auto at = t.find("ADF: ");
        return at == std::string::npos ? "" : t.substr(at + 5, t.find('\n', at) - at - 5);
    }
    bool tune(const std::string& beacon) {
        ui.tap_key("N");
        if (!ui.click(std::string(kNav) + "btn_ADF")) return false;
        for (char c : beacon)
            if (!ui.click(std::string(kKeys) + (c == '.' ? std::string("point") : std::string(1, c))))
                return false;
        return ui.click(std::string(kKeys) + "Enter") && ui.click(std::string(kNav) + "acccept");
    }
};

TEST_F(CargoFlightE2E, ACargoJobTakenOnTheSelectionScreenIsFlownToItsStripAndPaid) {
    career();
    const double cash = gm->data["player"]["cash"].get<double>();
    const double xp = gm->data["player"]["xpPoints"].get<double>();
    ASSERT_TRUE(tree.change_scene_now(scenes::kSelectPlane));
    auto* select = dynamic_cast<Scn_Slct_Plane*>(tree.current_scene());
    ASSERT_NE(select, nullptr);
    ui.frames(2);
    // The offer rolled, then taken; the airliner on show is flown.
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kCargo));
    ASSERT_TRUE(visible(Scn_Slct_Plane::kCargoPanel));
    const double prize = gm->cargoPrize;
    EXPECT_GE(prize, 16000);
    EXPECT_LT(prize, 56000);
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kGoCargo));
    EXPECT_TRUE(gm->cargo);
    EXPECT_TRUE(gm->freeFlightMode);
    EXPECT_EQ(gm->plane_selected, 1);
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kGO));
    // Through the loading screen into the map's flight scene.
    for (int i = 0; i < 120 && !dynamic_cast<Scn_Scene*>(tree.current_scene()); ++i) ui.frames();
    scn = dynamic_cast<Scn_Scene*>(tree.current_scene());
    ASSERT_NE(scn, nullptr) << "the cargo flight's scene";
    auto* plane = dynamic_cast<FS*>(scn->player_node());
    ASSERT_NE(plane, nullptr);
    ui.frames(30);
    EXPECT_DOUBLE_EQ(gm->cargoPrize, prize) << "the offer's prize is carried into the flight";

    // The pilot tunes the beacon the info box names.
    const std::string beacon = shown_beacon();
    const std::string runway = std::to_string(static_cast<int>(scn->adfCargo));
    ASSERT_EQ(beacon.substr(0, 3), runway);
    ASSERT_TRUE(tune(beacon));
    ASSERT_TRUE(gm->adf.valid());

    // The strip as the pilot sees it: along its own z axis, landed on from -z.
    orv::Node3D* world = scn->world_node();
    auto* strip = world->get_node_as<orv::Node3D>("CargoRNWS/" + runway);
    ASSERT_NE(strip, nullptr);
    orvtest::Airfield field;
    field.to_world = world->global_transform().affine_inverse() * strip->global_transform();
    field.to_world.basis = orv::orthonormalized(field.to_world.basis);
    field.ground_alt = field.to_world.origin.y * 25.0;
    // The strip is flown from whichever end keeps the approach over the map,
    // nearer the world's middle.
    const glm::vec3 axis = field.to_world.basis[2];
    if (glm::length(field.to_world.origin - 4000.0f * axis) >
        glm::length(field.to_world.origin + 4000.0f * axis))
        field.to_world.basis =
            field.to_world.basis * orv::basis_from_euler({0.0f, static_cast<float>(M_PI), 0.0f});
    // The pilot flies an airport's runway, whose paved strip begins 170 units
    // before its middle; this strip is 180 units long, so the frame the pilot
    // lands by is moved 170 units on, putting the touch-down on the strip.
    field.to_world.origin += field.to_world.basis[2] * 170.0f;
    // The plan: out to a point far down the strip's approach line at a safe
    // height, then to the approach fix, then the final leg to the strip.
    struct Fix {
        float z;
        double above_ft;
    };
    const Fix plan[] = {{-4500.0f, 9000}, {-2400.0f, 2200}};
    size_t fix = 0;
    orvtest::RoutePilot pilot(1500);
    orvtest::StrengthHands hands;
    int tick = 0;
    for (; tick < 60 * 60 * 120 && !visible(kCard); ++tick) {
        orvtest::RoutePilot::Leg leg;
        if (fix < std::size(plan)) {
            leg.to = field.point({0.0f, 0.0f, plan[fix].z});
            leg.alt_ft = field.ground_alt + plan[fix].above_ft;
            const glm::vec2 at{plane->xform.origin.x, plane->xform.origin.z};
            if (pilot.phase == orvtest::RoutePilot::Legs && glm::distance(at, leg.to) < 250.0f) ++fix;
        } else {
            leg.to = field.point({0.0f, 0.0f, -300.0f});
            leg.alt_ft = field.ground_alt + 1000;
            leg.final_leg = true;
        }
        leg.arrived = gm->cargoArrived;
        hands.act(*plane, pilot.decide(*plane, leg, field), tree);
        ui.frames();
        if (plane->destroyed) {
            const glm::vec3 att = attitude_degrees(plane->xform);
            ADD_FAILURE() << "crashed in phase " << pilot.phase << " at tick " << tick << ", " << plane->alt
                          << " ft, strip at " << field.ground_alt << " ft, pitch " << att.x << ", roll "
                          << att.z << ", at the strip's (" << field.local(plane->xform.origin).x << ", "
                          << field.local(plane->xform.origin).z << ")";
            break;
        }
    }
    ASSERT_FALSE(plane->destroyed);
    ASSERT_TRUE(gm->cargoArrived) << "phase " << pilot.phase << ", " << plane->adfdistance
                                  << " km from the beacon";
    ASSERT_TRUE(visible(kCard));
    ui.frames(3);
    EXPECT_LT(plane->adfdistance, 8.0) << "delivered near the tuned beacon";
    EXPECT_DOUBLE_EQ(gm->data["player"]["cash"].get<double>(), cash + prize) << "the prize paid";
    EXPECT_DOUBLE_EQ(gm->data["player"]["xpPoints"].get<double>(), xp + 350);
    std::printf("[ cargo to %s: %.1f min of flight, $ %.0f ]\n", beacon.c_str(), tick / 3600.0, prize);
}

}  // namespace
