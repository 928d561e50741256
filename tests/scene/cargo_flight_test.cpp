// A cargo flight in the real flight scene: the cargo runway drawn and its
// beacon shown in the info box, the runways on the in-flight map, the beacon
// tuned from the NAV keypad as a player types it, the delivery detected on
// the ground near it, and the card that pays the prize.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/gplay/map/CargoRNWS.h"
#include "game/gplay/map/MAPA.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/managers/world_maps.h"
#include "game/plane/parts/FS.h"
#include "orv/scene3d/node3d.h"
#include "orv/ui/controls.h"
#include "orv/ui/node2d.h"

namespace {

using namespace orvanta;

constexpr const char* kCard = "CanvasTop/AchievePanel";
constexpr const char* kNav = "CanvasTop/UIControl/ADFPanel/";
constexpr const char* kKeys = "CanvasTop/UIControl/KeyBoard/";

class CargoFlight : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        if (HasFatalFailure()) return;
        gm->run_route_generator();
        gm->cargoPrize = 31234;
        ASSERT_NE(fly("cargo", "A319", "Scena_SEA"), nullptr);
        plane_ = dynamic_cast<FS*>(scn->player_node());
        ASSERT_NE(plane_, nullptr);
        ui.frames(3);
    }
    bool visible(const std::string& path) const {
        auto* c = dynamic_cast<orv::CanvasItem*>(scn->get_node(path));
        return c && c->is_visible_in_tree();
    }
    // The beacon text the info box shows ("175.47").
    std::string shown_beacon() const {
        auto* box = dynamic_cast<orv::RichTextLabel*>(hud("Cargo"));
        if (!box) return "";
        const std::string t = box->text();
        const auto at = t.find("ADF: ");
        return at == std::string::npos ? "" : t.substr(at + 5, t.find('\n', at) - at - 5);
    }
    // Types the beacon into the NAV keypad's ADF field and accepts it.
    bool tune(const std::string& beacon) {
        ui.tap_key("N");
        if (!ui.click(std::string(kNav) + "btn_ADF")) return false;
        for (char c : beacon)
            if (!ui.click(std::string(kKeys) + (c == '.' ? std::string("point") : std::string(1, c))))
                return false;
        return ui.click(std::string(kKeys) + "Enter") && ui.click(std::string(kNav) + "acccept");
    }
    // The plane set down on the cargo runway `name`, at rest.
    void land_on(const std::string& name) {
        auto* strip = scn->world_node()->get_node_as<orv::Node3D>("CargoRNWS/" + name);
        ASSERT_NE(strip, nullptr);
        const orv::Transform3D to_world = scn->world_node()->global_transform().affine_inverse();
        orv::Transform3D t = plane_->transform();
        t.origin = to_world.xform(strip->global_position()) + glm::vec3(0, 1.5f, 0);
        plane_->set_transform(t);
        plane_->speed = 0;
        plane_->push = 0;
        // A parked plane is held where it stopped: it stops here now.
        plane_->holdRecording = true;
    }

    FS* plane_ = nullptr;
};

TEST_F(CargoFlight, TheDrawnRunwaysBeaconTunedAndTheGoodsDeliveredOnTheGround) {
    // The drawn runway is one of the five, and the box names its beacon.
    const std::string runway = std::to_string(static_cast<int>(scn->adfCargo));
    EXPECT_TRUE(std::find(std::begin(kCargoRunwayNames), std::end(kCargoRunwayNames), runway) !=
                std::end(kCargoRunwayNames));
    EXPECT_TRUE(visible("HUD/ContainerPOS/VBox/HBox/VBoxCenter/InfoCargo"));
    const std::string beacon = shown_beacon();
    ASSERT_EQ(beacon.substr(0, 3), runway) << beacon;
    EXPECT_FALSE(gm->adf.valid()) << "the flight starts with no beacon tuned";
    // Every cargo runway on the map picture, where its place in the world puts it.
    auto* group = dynamic_cast<CargoRNWS*>(scn->world_node()->find_child("CargoRNWS"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->icons(), 5);
    auto* map = dynamic_cast<MAPA*>(hud("MAPA"));
    ASSERT_NE(map, nullptr);
    for (const char* name : kCargoRunwayNames) {
        auto* icon = dynamic_cast<orv::Node2D*>(map->picture()->find_child(std::string("cargo_") + name));
        ASSERT_NE(icon, nullptr) << name;
        const glm::vec3 p = group->get_node_as<orv::Node3D>(name)->position();
        EXPECT_NEAR(icon->position.x, p.x / 100.0f, 1e-3f) << name;
        EXPECT_NEAR(icon->position.y, p.z / 100.0f, 1e-3f) << name;
    }
    // Far from the beacon nothing is delivered, tuned or not.
    ASSERT_TRUE(tune(beacon));
    ASSERT_TRUE(gm->adf.valid()) << "setADF " << gm->setADF;
    EXPECT_EQ(gm->setADF, runway);
    ui.frames(120);
    ASSERT_FALSE(gm->cargoArrived) << "still at the start airport";
    // On the ground at the cargo runway: delivered, and the card 12 s later pays the prize.
    const double cash = gm->data["player"]["cash"].get<double>();
    const double xp = gm->data["player"]["xpPoints"].get<double>();
    land_on(runway);
    for (int i = 0; i < 60 * 5 && !gm->cargoArrived; ++i) ui.frames();
    ASSERT_TRUE(gm->cargoArrived) << plane_->adfdistance << " km, " << plane_->timer_onAir
                                  << " s in the air, pause " << gm->arrivePause << " at "
                                  << plane_->xform.origin.x << "," << plane_->xform.origin.z << " adf "
                                  << gm->adfPosition.x << "," << gm->adfPosition.y;
    EXPECT_FALSE(visible(kCard));
    for (int i = 0; i < 60 * 14 && !visible(kCard); ++i) ui.frames();
    ASSERT_TRUE(visible(kCard));
    ui.frames(3);
    EXPECT_DOUBLE_EQ(gm->data["player"]["cash"].get<double>(), cash + 31234);
    EXPECT_DOUBLE_EQ(gm->data["player"]["xpPoints"].get<double>(), xp + 350);
    auto* text = dynamic_cast<orv::RichTextLabel*>(scn->get_node(std::string(kCard) + "/InstructorLabel"));
    if (!text) text = dynamic_cast<orv::RichTextLabel*>(scn->get_node(kCard)->find_node("InstructorLabel"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text().find("$ 31,234"), std::string::npos) << text->text();
}

TEST_F(CargoFlight, ALandingAtAnotherCargoRunwayWithItsBeaconTunedCounts) {
    // The gauges deliver wherever the tuned beacon is: the pilot who tunes the
    // wrong strip's beacon and lands there is paid too, as the flight was built.
    const std::string drawn = std::to_string(static_cast<int>(scn->adfCargo));
    std::string other;
    for (const char* name : kCargoRunwayNames)
        if (name != drawn && other.empty()) other = name;
    ASSERT_TRUE(tune(other + ".50"));
    land_on(other);
    for (int i = 0; i < 60 * 5 && !gm->cargoArrived; ++i) ui.frames();
    EXPECT_TRUE(gm->cargoArrived);
}

}  // namespace
