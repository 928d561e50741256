// The pre-flight briefing with its real scene: the passengers, occupancy and
// passports it works out for the flown airliner and crew, the expected
// figures from the route length that the map reports, the map page with the
// flown map, its airports and the route, the plane preview, the boarding
// parade and the cabin's seats, the left column's pages, the navigation choice and the
// hand-over to the flight scene through the loading screen.
#include <algorithm>
#include <cmath>
#include <memory>

#include "career_fixture.h"
#include "game/data/crew_records.h"
#include "game/gplay/arrival/rules/flight_accounting.h"
#include "game/gplay/map/MAPA.h"
#include "game/gplay/map/rules/map_rules.h"
#include "game/panels/ExpectedResults.h"
#include "game/panels/PanelPassport.h"
#include "game/panels/npc.h"
#include "game/panels/passenger_view.h"
#include "game/register_game.h"
#include "game/screens/Scn_PreFlight.h"
#include "game/screens/rules/preflight_pages.h"
#include "game/screens/rules/preflight_rules.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/ui/node2d.h"

namespace {

using careertest::CareerScene;
using orvanta::Scn_PreFlight;

// A crew record whose three attributes are all `att`.
std::string crew(double att, const char* gender = "") {
    const std::string a = std::to_string(static_cast<int>(att));
    return "1/1/3/0/2/4/" + a + "/" + a + "/" + a + "/" + gender;
}

class PreflightBriefing : public CareerScene {
protected:
    void SetUp() override {
        CareerScene::SetUp();
        orvanta::register_game_classes();
        gm->run_route_generator();
        gm->data["company_ID"] = 3;
        for (size_t i = 0; i < gm->routes().size(); ++i)
            if (gm->routes()[i].MAP == "Scena_SEA" && gm->get_to(static_cast<int>(i))) {
                route = static_cast<int>(i);
                break;
            }
        ASSERT_GE(route, 1);
    }

    // One airliner (aircraft `id`) with its four crew members, set up as flight
    // selection leaves a route flight on map Scena_SEA.
    void fleet_of_one(int id, double crew_att, int ticket) {
        orv::Value& d = gm->data;
        d["planes_owned"] = orv::Value::array({id});
        d["prefix"] = orv::Value::array({"PT-ORV"});
        d["planes_condition"] = orv::Value::array({90.0});
        d["planes_conditionAV"] = orv::Value::array({80.0});
        d["planes_conditionHD"] = orv::Value::array({71.0});
        d["pilots"] = orv::Value::array({crew(crew_att, "female")});
        d["copilots"] = orv::Value::array({crew(crew_att)});
        d["stewards"] = orv::Value::array({crew(crew_att)});
        d["stewardesses"] = orv::Value::array({crew(crew_att)});
        d["ticket_price"] = ticket;
        gm->fleetList = {0};
        gm->fleetRoutes = {route};
        gm->playerinFleet = 0;
        gm->arrayIDX = 0;
        gm->plane_selected = id;
        gm->route_selected = route;
        gm->map_selected = "Scena_SEA";
        gm->freeFlightMode = false;
        gm->trainingSession = false;
    }
    void open_briefing() {
        open("PreFlight");
        screen = dynamic_cast<Scn_PreFlight*>(tree.current_scene());
        ASSERT_NE(screen, nullptr);
    }
    int capacity(int id) const {
        int cap = 0;
        orv::value_to_int(gm->get_airliner_key(id, "PASSGRCAPACITY"), cap);
        return cap;
    }
    std::string text_of(const std::string& path) {
        if (auto* l = at<orv::Label>(path)) return l->text();
        if (auto* r = at<orv::RichTextLabel>(path)) return r->text();
        return "<none>";
    }
    bool visible(const std::string& path) {
        auto* c = at<orv::CanvasItem>(path);
        return c && c->visible();
    }
    orvanta::npc* seat(int i) {
        return at<orvanta::npc>(std::string(Scn_PreFlight::kCabin) + "/" + std::to_string(i));
    }

    void TearDown() override {
        if (gm) gm->_dataRoutes.install(nullptr);
    }

    int route = -1;
    Scn_PreFlight* screen = nullptr;
    std::vector<orvanta::Route> own_routes;  // a catalog of our own, while a test installs it
};

// --- passengers and occupancy -------------------------------------------------------------

TEST_F(PreflightBriefing, PassengersOccupancyAndPassportsFollowTicketAndCrew) {
    const struct {
        int id;
        double crew_att;
        int ticket;
    } cases[] = {{0, 50, 1200}, {8, 1, 2000}, {3, 100, 400}, {5, 58, 1200}, {1, 75, 800}};
    for (const auto& c : cases) {
        SCOPED_TRACE("aircraft " + std::to_string(c.id) + ", crew " + std::to_string(c.crew_att) +
                     ", ticket " + std::to_string(c.ticket));
        fleet_of_one(c.id, c.crew_att, c.ticket);
        open_briefing();
        const int cap = capacity(c.id);
        ASSERT_GT(cap, 0);
        EXPECT_EQ(gm->currentSCN, 1);
        EXPECT_EQ(gm->crewAtt, c.crew_att);
        const int lo = orvanta::passenger_count(cap, c.ticket, c.crew_att, 1.0);
        const int hi = orvanta::passenger_count(cap, c.ticket, c.crew_att, cap / 2 + 3.999);
        EXPECT_GE(gm->passagersCount, lo);
        EXPECT_LE(gm->passagersCount, hi);
        EXPECT_GE(gm->passagersCount, 2);
        EXPECT_LE(gm->passagersCount, cap);
        EXPECT_EQ(gm->occupancyRate, gm->passagersCount * 100 / cap);
        EXPECT_EQ(gm->ris, 40 * static_cast<int>(gm->occupancyRate) / 100);
        EXPECT_EQ(text_of(Scn_PreFlight::kOccupancy),
                  std::to_string(static_cast<int>(gm->occupancyRate)) + "%");
        EXPECT_EQ(gm->pssgrs_array.size(), static_cast<size_t>(gm->ris));
        EXPECT_TRUE(gm->pssgrs_cango);
    }
}

TEST_F(PreflightBriefing, TopPriceWithAWeakCrewBoardsTwoAndNoPassport) {
    fleet_of_one(8, 1, 2000);  // the 107-seat airliner
    ASSERT_EQ(capacity(8), 107);
    open_briefing();
    EXPECT_EQ(gm->passagersCount, 2);
    EXPECT_EQ(gm->occupancyRate, 1);
    EXPECT_EQ(gm->ris, 0);
    EXPECT_TRUE(gm->pssgrs_array.empty());
    ui.frames(2);
    for (int i = 0; i < 40; ++i) {
        ASSERT_NE(seat(i), nullptr);
        EXPECT_TRUE(seat(i)->empty) << i;
    }
    // Shown at 3 s, the panel stays up with its layout's content.
    ui.frames(60 * 5);
    EXPECT_TRUE(visible(Scn_PreFlight::kPassport));
    EXPECT_EQ(at<orvanta::PanelPassport>(Scn_PreFlight::kPassport)->count, 0);
}

TEST_F(PreflightBriefing, OpenedWithoutAFleetItStillBriefsTheRouteInForce) {
    // Straight from the developer tool: no fleet walk, no airliner, the reset route 0.
    gm->default_();
    gm->fleetList.clear();
    gm->data["planes_owned"] = orv::Value::array();
    open_briefing();
    ui.frames(30);
    EXPECT_TRUE(screen->figures_ready());
    EXPECT_GE(gm->passagersCount, 2);
    EXPECT_EQ(gm->ris, static_cast<int>(gm->pssgrs_array.size()));
    EXPECT_NEAR(gm->distancia, gm->get_routeDistance(0), 1e-9);
}

// --- plane, crew and heading ----------------------------------------------------------------------

TEST_F(PreflightBriefing, ShowsTheFlownAirlinerInTheAirlinesLivery) {
    fleet_of_one(8, 60, 1200);
    open_briefing();
    EXPECT_EQ(screen->planeIDX, 8);
    EXPECT_EQ(text_of(Scn_PreFlight::kPlaneName), "A319");
    EXPECT_EQ(text_of(Scn_PreFlight::kPlanePrefix), "PT-ORV");
    EXPECT_EQ(text_of(Scn_PreFlight::kDate), gm->get_the_day());
    auto* plane = at<orv::Node3D>(std::string(Scn_PreFlight::kWorld) + "/player");
    ASSERT_NE(plane, nullptr);
    EXPECT_NEAR(plane->scale().x, 0.2f, 1e-5);
    auto* instancer = at<orv::Node3D>(Scn_PreFlight::kInstancer);
    EXPECT_NEAR(glm::distance(plane->global_position(), instancer->global_position()), 0.0f, 1e-4);
    auto* camera = at<orv::Camera3D>(Scn_PreFlight::kCamera);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->is_current());
    auto* model = plane->get_node_as<orv::MeshInstance3D>("CG/body/Model");
    ASSERT_NE(model, nullptr);
    auto material = std::dynamic_pointer_cast<orv::StandardMaterial3D>(model->material());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->albedo_texture_path(), "Assets/Fabs/Airliners/A319/texture/3.jpg");
    EXPECT_EQ(material->emission_texture_path(), "Assets/Fabs/Airliners/A319/texture/3.jpg");
    // The pilot is a woman: her uniform is crew5; the other posts keep the layout's.
    auto* apl = at<orv::TextureRect>(std::string(Scn_PreFlight::kCrew) + "/pilot/apl");
    ASSERT_NE(apl, nullptr);
    EXPECT_NE(apl->get_property("texture").dump().find("crew5"), std::string::npos);
    // The curtain lifts once the plane stands in the world.
    ui.frames(2);
    EXPECT_FALSE(visible(Scn_PreFlight::kReady));
}

// --- expected figures ---------------------------------------------------------------------------------

TEST_F(PreflightBriefing, ExpectedFiguresComeFromTheLengthTheMapReports) {
    fleet_of_one(0, 50, 1200);
    open_briefing();
    orvanta::MAPA* map = at<orvanta::MAPA>(Scn_PreFlight::kMapa);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(screen->figures_ready());
    EXPECT_EQ(text_of(Scn_PreFlight::kRlabel), "");
    // The map sends its length in the first frame, long before the screen
    // would measure the route itself.
    ui.frames(1);
    ASSERT_TRUE(screen->figures_ready());
    const double km = gm->get_routeDistance(route);
    EXPECT_GT(map->route_length(), 0.0);
    EXPECT_NEAR(gm->distancia, 1.5 * map->route_length(), 1e-9);
    EXPECT_NEAR(gm->distancia, km, 1e-9);
    EXPECT_DOUBLE_EQ(screen->distancia, gm->distancia);
    const double earnings = std::round(1200.0 * gm->passagersCount * 1.4);
    EXPECT_EQ(gm->earnings, earnings);
    EXPECT_EQ(gm->crewCost, 5000);
    EXPECT_GE(gm->cost, std::round(earnings * 0.4));
    EXPECT_LE(gm->cost, std::round(earnings * 0.6));
    EXPECT_EQ(gm->net, earnings - 5000 - gm->cost);
    EXPECT_GE(gm->contentment, 0.5 * 0.8);
    EXPECT_LT(gm->contentment, 0.5 * 1.2);
    EXPECT_EQ(gm->xpoints, std::round(km * gm->contentment));

    // Both texts type out side by side.
    for (int i = 0;
         i < 60 * 30 &&
         (screen->get_node_as<orv::RichTextLabel>(Scn_PreFlight::kRlabel)->visible_characters() <
          screen->get_node_as<orv::RichTextLabel>(Scn_PreFlight::kRlabel)->total_character_count());
         ++i)
        ui.frames();
    const std::string summary = text_of(Scn_PreFlight::kRlabel);
    EXPECT_NE(summary.find(gm->routes()[route].NAME), std::string::npos);
    EXPECT_NE(summary.find(orvanta::distance_text(km) + " Km"), std::string::npos);
    EXPECT_NE(summary.find("\n" + std::to_string(gm->passagersCount) + " "), std::string::npos);
    EXPECT_NE(summary.find("\n" + std::to_string(static_cast<int>(std::round((90.0 + 80 + 71) / 3))) + " %"),
              std::string::npos);
    const std::string plan = text_of(Scn_PreFlight::kRouteText);
    const orvanta::Place* to = gm->get_to(route);
    EXPECT_NE(plan.find("From:-->" + gm->routes()[route].START + "\n\n"), std::string::npos);
    EXPECT_NE(plan.find("To:-->" + to->CODE + "\n\nADF: " + to->adf_text() + "\nRunway: " + to->RUNWAY),
              std::string::npos);
}

// The staff cost the briefing expects is the crew cost per flight that the
// shop showed when the crew was hired and that the end of the flight charges:
// each member's rounded score x 25, not the rounded mean of the twelve
// attributes x 100 (which gives 4,100 for this crew).
TEST_F(PreflightBriefing, StaffCostIsTheCrewCostPerFlightTheShopShowed) {
    fleet_of_one(0, 50, 1200);
    orv::Value& d = gm->data;
    d["pilots"] = orv::Value::array({"2/3/17/0/4/1/57.5/12.5/88/male"});  // score 53
    d["copilots"] = orv::Value::array({"1/1/3/0/2/4/1/1/2.5/"});          // score 2 (1.5 rounds up)
    d["stewards"] = orv::Value::array({"1/1/3/0/2/4/80/70/60/"});         // score 70
    d["stewardesses"] = orv::Value::array({"5/1/3/0/2/4/40/40/40/"});     // score 40
    open_briefing();
    ui.frames(2);
    ASSERT_TRUE(screen->figures_ready());
    EXPECT_EQ(gm->crewAtt, 41) << "the crew attribute stays the mean of the twelve";
    EXPECT_EQ(gm->crewCost, (53 + 2 + 70 + 40) * 25);
    EXPECT_EQ(gm->crewCost, orvanta::crew_cost(
                                d["pilots"][0].get<std::string>(), d["copilots"][0].get<std::string>(),
                                d["stewards"][0].get<std::string>(), d["stewardesses"][0].get<std::string>()))
        << "the amount the result sheet charges";
    EXPECT_EQ(gm->net, gm->earnings - 4125 - gm->cost);
    auto* expected = at<orvanta::ExpectedResults>(Scn_PreFlight::kExpected);
    ASSERT_NE(expected, nullptr);
    screen->call_result();
    EXPECT_NE(expected->text().find("Staff Costs: 4,125 $ "), std::string::npos) << expected->text();
}

TEST_F(PreflightBriefing, ALengthReportedByTheMapIsTakenOnce) {
    fleet_of_one(0, 50, 1200);
    open_briefing();
    screen->_got_dist(100.0);
    EXPECT_DOUBLE_EQ(gm->distancia, 150.0);
    const double xp = gm->xpoints;
    screen->_got_dist(400.0);
    ui.frames(30);
    EXPECT_DOUBLE_EQ(gm->distancia, 150.0);
    EXPECT_EQ(gm->xpoints, xp);
    // The layout's calls: a changed crew gives a new crew cost and net.
    for (const char* post : {"pilots", "copilots", "stewards", "stewardesses"})
        gm->data[post] = orv::Value::array({crew(70)});
    screen->change_result();
    EXPECT_EQ(gm->crewCost, 7000);
    EXPECT_EQ(gm->net, gm->earnings - 7000 - gm->cost);
    screen->call_result();
    auto* expected = at<orvanta::ExpectedResults>(Scn_PreFlight::kExpected);
    ASSERT_NE(expected, nullptr);
    EXPECT_NE(expected->text().find("Staff Costs: 7,000 $ "), std::string::npos);
}

TEST_F(PreflightBriefing, ARouteOfOurOwnIsMeasuredByTheMapNotByTheScreen) {
    // Two legs of 50 and 60 map units: the map's length gives 165 km.
    own_routes = gm->routes();
    own_routes[static_cast<size_t>(route)].WAYPOINTS = {{0, 0, 0}, {3000, 0, 4000}, {3000, 0, 10000}};
    gm->_dataRoutes.install(&own_routes);
    fleet_of_one(0, 50, 1200);
    open_briefing();
    orvanta::MAPA* map = at<orvanta::MAPA>(Scn_PreFlight::kMapa);
    ASSERT_NE(map, nullptr);
    int reports = 0;
    map->ddist.connect([&](double) { ++reports; });
    ui.frames(1);
    EXPECT_EQ(reports, 1);
    EXPECT_NEAR(map->route_length(), 110.0, 1e-6);
    EXPECT_NEAR(gm->distancia, 165.0, 1e-6);
    // Changing the navigation choice builds the route layer again but neither
    // re-measures nor re-sends, and the figures stay.
    const double xp = gm->xpoints;
    ASSERT_TRUE(ui.click(Scn_PreFlight::kNOATC));
    ui.frames(30);
    EXPECT_EQ(reports, 1);
    EXPECT_NEAR(gm->distancia, 165.0, 1e-6);
    EXPECT_EQ(gm->xpoints, xp);
}

TEST_F(PreflightBriefing, WithoutAMapTheScreenMeasuresTheRouteItself) {
    fleet_of_one(0, 50, 1200);
    open_briefing();
    orv::Node* map = at<orv::Node>(Scn_PreFlight::kMapa);
    ASSERT_NE(map, nullptr);
    map->parent()->remove_child(map);
    ui.frames(5);
    EXPECT_FALSE(screen->figures_ready()) << "the screen waits a moment for a report";
    ui.frames(30);
    ASSERT_TRUE(screen->figures_ready());
    EXPECT_NEAR(gm->distancia, gm->get_routeDistance(route), 1e-9);
    EXPECT_NE(gm->earnings, 0);
}

// --- the map page ---------------------------------------------------------------------------------

TEST_F(PreflightBriefing, MapPageShowsTheFlownMapItsAirportsAndTheRouteLineOnlyWithAtc) {
    const struct {
        bool atc_on_entry;
        const char* choice;  // pressed after opening, nullptr for none
        bool line;
    } cases[] = {{true, nullptr, true},
                 {false, nullptr, false},
                 {true, Scn_PreFlight::kNOATC, false},
                 {false, Scn_PreFlight::kATC, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("ATC on entry ") + (c.atc_on_entry ? "on" : "off") + ", pressed " +
                     (c.choice ? c.choice : "nothing"));
        fleet_of_one(0, 50, 1200);
        gm->ATCMode = c.atc_on_entry;
        open_briefing();
        if (c.choice) {
            ASSERT_TRUE(ui.click(c.choice));
        }
        ui.frames(2);
        orvanta::MAPA* map = at<orvanta::MAPA>(Scn_PreFlight::kMapa);
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->picture(), nullptr);
        EXPECT_EQ(map->picture()->get_property("texture"), "Assets/UI/Maps/Scena_SEA.png");
        EXPECT_NE(map->picture()->texture(), nullptr);
        // The whole picture fits the page; markers keep their size in flight.
        const float in_flight = orvanta::map_scale(orv::kDesignHeight, false);
        EXPECT_NEAR(map->map_size(), std::min(map->size().x, map->size().y), 1e-3);
        EXPECT_LT(map->scale(), in_flight);
        // One marker per waypoint, shown in both modes; the line only with ATC.
        const std::vector<glm::dvec3>& wps = gm->routes()[route].WAYPOINTS;
        auto* layer = map->get_node_as<orv::Node2D>("Centre/Map/wps");
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->visible());
        auto* line = layer->get_node_as<orv::Line2D>("line");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->visible(), c.line);
        EXPECT_EQ(line->points.size(), wps.size());
        for (size_t i = 0; i < wps.size(); ++i) {
            auto* wp = layer->get_node_as<orv::Line2D>("Wp" + std::to_string(i));
            ASSERT_NE(wp, nullptr) << i;
            EXPECT_TRUE(wp->visible());
            EXPECT_NEAR(wp->scale.x * map->scale(), in_flight, 1e-4);
            EXPECT_NEAR(wp->position.x, wps[i].x / 100.0, 1e-3);
            EXPECT_NEAR(wp->position.y, wps[i].z / 100.0, 1e-3);
        }
        EXPECT_EQ(layer->child_count(), static_cast<int>(wps.size()) + 1) << "the layer was built afresh";
        // The map's airports with their code, beacon and runway.
        const std::vector<const orvanta::Place*> places = gm->_dataPlaces.of_map("Scena_SEA");
        ASSERT_FALSE(places.empty());
        for (const orvanta::Place* p : places) {
            const std::string box = "Labels/" + p->CODE + "/";
            auto text = [&](const char* l) {
                auto* label = map->get_node_as<orv::Label>(box + l);
                return label ? label->text() : std::string("<none>");
            };
            EXPECT_EQ(text("LabelCode"), p->CODE);
            EXPECT_EQ(text("LabelADF"), p->adf_text());
            EXPECT_EQ(text("LabelRWY"), p->RUNWAY);
        }
        EXPECT_EQ(gm->ATCMode, c.line);
    }
}

// --- boarding ------------------------------------------------------------------------------------------

// Every occupied seat's card shows whole on the screen when the pointer comes
// over the seat, the seats at the chart's left edge too.
TEST_F(PreflightBriefing, PassengerCardsStayOnTheScreen) {
    fleet_of_one(3, 100, 400);
    open_briefing();
    screen->_on_btn_priorRoute_button_up();  // the map page with its cabin chart
    ui.frames(2);
    ASSERT_GT(gm->ris, 0);
    const orv::Rect screen_rect(0, 0, orv::kDesignWidth, orv::kDesignHeight);
    int shown = 0;
    for (int i = 0; i < gm->ris; ++i) {
        orvanta::npc* s = seat(i);
        ASSERT_NE(s, nullptr);
        orv::InputEvent e;
        e.type = orv::InputEventType::MouseMotion;
        e.position = s->global_rect().center();
        tree.push_input(e);
        ui.frames();
        auto* card = s->get_node_as<orv::Control>("BG");
        ASSERT_NE(card, nullptr);
        if (!card->is_visible_in_tree()) continue;  // another control lies over this seat
        ++shown;
        const orv::Rect r = card->global_rect();
        EXPECT_GE(r.left(), screen_rect.left()) << "seat " << i;
        EXPECT_GE(r.top(), screen_rect.top()) << "seat " << i;
        EXPECT_LE(r.right(), screen_rect.right()) << "seat " << i;
        EXPECT_LE(r.bottom(), screen_rect.bottom()) << "seat " << i;
        EXPECT_FALSE(card->global_rect().contains(e.position))
            << "the card leaves the seat under the pointer";
    }
    EXPECT_GT(shown, gm->ris / 2) << "the pointer reached the seats";
}

TEST_F(PreflightBriefing, PassportsParadeFromThreeSecondsAndSeatsHoldThePassengers) {
    fleet_of_one(3, 100, 400);  // cheap tickets and the best crew: a full cabin chart or close to it
    open_briefing();
    const int ris = gm->ris;
    ASSERT_GT(ris, 0);
    auto* panel = at<orvanta::PanelPassport>(Scn_PreFlight::kPassport);
    ASSERT_NE(panel, nullptr);
    ui.frames(2);
    for (int i = 0; i < 40; ++i) {
        orvanta::npc* s = seat(i);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->flagGo) << i;
        EXPECT_EQ(s->empty, i >= ris) << i;
    }
    // Pointing at an occupied seat opens its card with that passenger; an empty seat shows none.
    seat(0)->_on_mouse_entered();
    EXPECT_TRUE(visible(std::string(Scn_PreFlight::kCabin) + "/0/BG"));
    EXPECT_EQ(text_of(std::string(Scn_PreFlight::kCabin) + "/0/BG/Nome"),
              orvanta::passenger_view(gm->pssgrs_array[0]).name);
    seat(0)->_on_mouse_exited();
    EXPECT_FALSE(visible(std::string(Scn_PreFlight::kCabin) + "/0/BG"));
    if (ris < 40) {
        seat(39)->_on_mouse_entered();
        EXPECT_FALSE(visible(std::string(Scn_PreFlight::kCabin) + "/39/BG"));
    }

    ui.frames(170);  // 2.87 s
    EXPECT_FALSE(panel->visible());
    ui.frames(10);  // past 3 s
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->count, 0);
    int last = 0;
    std::vector<std::string> names;
    for (int i = 0; i < 60 * 12 && panel->visible(); ++i) {
        ui.frames();
        if (panel->count != last) {
            last = panel->count;
            names.push_back(text_of(std::string(Scn_PreFlight::kPassport) + "/Nome"));
        }
    }
    EXPECT_FALSE(panel->visible());
    EXPECT_TRUE(panel->finished());
    ASSERT_EQ(names.size(), static_cast<size_t>(ris));
    for (int i = 0; i < ris; ++i) EXPECT_EQ(names[i], orvanta::passenger_view(gm->pssgrs_array[i]).name) << i;
    // Hidden for good.
    ui.frames(60);
    EXPECT_FALSE(panel->visible());
}

TEST_F(PreflightBriefing, SeatsKeepTheirLayoutInTrainingAndFreeFlights) {
    const struct { bool training, free; } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        fleet_of_one(3, 100, 400);
        open_briefing();
        gm->trainingSession = c.training;
        gm->freeFlightMode = c.free;
        ui.frames(3);
        EXPECT_TRUE(seat(0)->flagGo);
        EXPECT_FALSE(seat(39)->empty);
    }
}

// --- pages --------------------------------------------------------------------------------------

TEST_F(PreflightBriefing, TheMapMovesThePictureItHasNow) {
    fleet_of_one(0, 50, 1200);
    open_briefing();
    auto* map = at<orvanta::MAPA>(Scn_PreFlight::kMapa);
    ASSERT_NE(map, nullptr);
    orv::Sprite2D* old_picture = map->picture();
    ASSERT_NE(old_picture, nullptr);
    orv::Node* centre = old_picture->parent();
    // A new picture in place of the old one is the one moved; the one taken out stays.
    std::unique_ptr<orv::Node> taken = centre->remove_child(old_picture);
    auto* fresh = centre->add<orv::Sprite2D>("Map");
    map->set_picture_position({40.0f, -30.0f});
    EXPECT_EQ(map->picture(), fresh);
    EXPECT_EQ(fresh->position, glm::vec2(40.0f, -30.0f));
    EXPECT_NE(old_picture->position, glm::vec2(40.0f, -30.0f));
    // Renamed, it is no longer the picture, until it gets its name back.
    fresh->set_name("Spare");
    EXPECT_EQ(map->picture(), nullptr);
    EXPECT_EQ(map->picture_position(), glm::vec2(0.0f));
    fresh->set_name("Map");
    EXPECT_EQ(map->picture(), fresh);
    EXPECT_EQ(map->picture_position(), glm::vec2(40.0f, -30.0f));
}

TEST_F(PreflightBriefing, LeftColumnPagesAreExclusiveAndToggle) {
    fleet_of_one(0, 50, 1200);
    open_briefing();
    const char* pages[] = {Scn_PreFlight::kPageFlightPlan, Scn_PreFlight::kPageMap, Scn_PreFlight::kPageInfo};
    auto shown = [&] {
        std::string s;
        for (const char* p : pages) s += visible(p) ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(), "000");
    auto drag = [&] { return at<orv::Node>(Scn_PreFlight::kPivot)->get_property("canDrag"); };
    EXPECT_EQ(drag(), true);
    // A picture dragged aside comes back to the centre when the map page opens.
    auto* map = at<orvanta::MAPA>(Scn_PreFlight::kMapa);
    ASSERT_NE(map, nullptr);
    map->set_picture_position({40.0f, -30.0f});
    ASSERT_EQ(map->picture_position(), glm::vec2(40.0f, -30.0f));
    ASSERT_TRUE(ui.click(Scn_PreFlight::kPriorRoute));
    EXPECT_EQ(shown(), "010");
    EXPECT_EQ(map->picture_position(), glm::vec2(0.0f));
    EXPECT_EQ(drag(), false);  // the map page keeps drags for itself
    EXPECT_TRUE(visible(Scn_PreFlight::kPanelMap));
    EXPECT_TRUE(visible(Scn_PreFlight::kNotebook));
    EXPECT_TRUE(visible(Scn_PreFlight::kBG));
    EXPECT_TRUE(at<orvanta::ExpectedResults>(Scn_PreFlight::kExpected)->canGO());
    ASSERT_TRUE(ui.click(Scn_PreFlight::kPriorRoute));
    EXPECT_EQ(shown(), "000");
    EXPECT_FALSE(visible(Scn_PreFlight::kPanelMap));
    EXPECT_FALSE(at<orvanta::ExpectedResults>(Scn_PreFlight::kExpected)->canGO());
    EXPECT_EQ(drag(), true);
    // The flight-plan page closes the open map page with its notebook.
    ASSERT_TRUE(ui.click(Scn_PreFlight::kPriorRoute));
    ASSERT_TRUE(ui.click(Scn_PreFlight::kPrior));
    EXPECT_EQ(shown(), "100");
    EXPECT_FALSE(visible(Scn_PreFlight::kPanelMap));
    EXPECT_FALSE(visible(Scn_PreFlight::kNotebook));
    EXPECT_FALSE(visible(Scn_PreFlight::kBG));
    ASSERT_TRUE(ui.click(Scn_PreFlight::kInfo));
    EXPECT_EQ(shown(), "001");
    ASSERT_TRUE(ui.click(Scn_PreFlight::kInfo));
    EXPECT_EQ(shown(), "000");
}

// --- navigation and leaving ----------------------------------------------------------------------------

TEST_F(PreflightBriefing, TheMapPagesCrewTabTypesTheCrewAttributesAndTheOtherTabTheFigures) {
    fleet_of_one(0, 50, 1200);
    // The flown airliner's co-pilot, steward and stewardess, with mixed attributes.
    gm->data["copilots"] = orv::Value::array({"1/1/3/0/2/4/60/61/62/"});
    gm->data["stewards"] = orv::Value::array({"2/2/5/1/3/6/40/41/41/"});
    gm->data["stewardesses"] = orv::Value::array({"5/3/7/0/4/8/90/90/91/"});
    open_briefing();
    ui.frames(5);  // the route length arrives, and with it the crew cost
    ASSERT_TRUE(screen->figures_ready());
    ASSERT_TRUE(ui.click(Scn_PreFlight::kPriorRoute));
    ASSERT_TRUE(visible(Scn_PreFlight::kTabCrew));
    auto* expected = at<orvanta::ExpectedResults>(Scn_PreFlight::kExpected);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(expected->text().rfind("EXPECTED for the FLIGHT", 0), 0u);
    EXPECT_TRUE(at<orv::Button>(Scn_PreFlight::kTabExpected)->is_pressed());

    ASSERT_TRUE(ui.click(Scn_PreFlight::kTabCrew));
    EXPECT_TRUE(screen->showing_crew());
    EXPECT_TRUE(at<orv::Button>(Scn_PreFlight::kTabCrew)->is_pressed());
    EXPECT_FALSE(at<orv::Button>(Scn_PreFlight::kTabExpected)->is_pressed());
    auto name_of = [&](const char* list, orvanta::CrewPost post) {
        return orvanta::read_crew_member(gm->data[list][0].get<std::string>(), post).name();
    };
    const std::string want =
        "CREW ATTRIBUTES\n\n\nCoPilot: " + name_of("copilots", orvanta::CrewPost::Copilot) +
        "\nOverall Att: 61\n\nSteward: " + name_of("stewards", orvanta::CrewPost::Steward) +
        "\nOverall Att: 41\n\nStewardess: " + name_of("stewardesses", orvanta::CrewPost::Stewardess) +
        "\nOverall Att: 90\n\nCrew Cost: $ " +
        std::to_string(static_cast<long long>(std::llround(gm->crewCost)));
    EXPECT_EQ(expected->text(), want);
    EXPECT_GT(gm->crewCost, 0);
    // It types from its first character while the map page is open, in the palette's colours.
    EXPECT_LE(expected->visible_characters(), 2);
    type_out(expected);
    EXPECT_EQ(expected->visible_characters(), expected->total_character_count());
    const orvanta::Palette pal = orvanta::Palette::from_game_manager();
    auto color_of = [&](const std::string& piece) {
        for (const auto& r : expected->runs())
            if (r.text.find(piece) != std::string::npos) return r.color;
        return glm::vec4(-1.0f);
    };
    EXPECT_EQ(color_of("CREW ATTRIBUTES"), pal.textVibe);
    EXPECT_EQ(color_of("Steward: "), pal.textItem);
    EXPECT_EQ(color_of(name_of("stewards", orvanta::CrewPost::Steward)), pal.textInfo);
    EXPECT_EQ(color_of("Overall Att: "), pal.textVibe);
    EXPECT_EQ(color_of("61"), pal.textDtl);
    EXPECT_EQ(color_of("Crew Cost: "), pal.textVibe);

    // Single crew records of the save, where the figure panel wrote them, take the posts' place.
    gm->data["steward"] = "3/1/9/0/5/7/10/20/30";
    ASSERT_TRUE(ui.click(Scn_PreFlight::kTabCrew));
    EXPECT_NE(expected->text().find(
                  "Steward: " +
                  orvanta::read_crew_member("3/1/9/0/5/7/10/20/30", orvanta::CrewPost::Steward).name() +
                  "\nOverall Att: 20\n"),
              std::string::npos);

    // Back to the figures; closing and reopening the page keeps the view chosen.
    ASSERT_TRUE(ui.click(Scn_PreFlight::kTabExpected));
    EXPECT_FALSE(screen->showing_crew());
    EXPECT_EQ(expected->text().rfind("EXPECTED for the FLIGHT", 0), 0u);
    ASSERT_TRUE(ui.click(Scn_PreFlight::kTabCrew));
    ASSERT_TRUE(ui.click(Scn_PreFlight::kPriorRoute));
    EXPECT_FALSE(visible(Scn_PreFlight::kPageMap));
    ASSERT_TRUE(ui.click(Scn_PreFlight::kPriorRoute));
    EXPECT_TRUE(screen->showing_crew());
    EXPECT_EQ(expected->text().rfind("CREW ATTRIBUTES", 0), 0u);
}

TEST_F(PreflightBriefing, NavigationChoiceIsStoredAndGoHandsOverThroughTheLoadingScreen) {
    const struct {
        const char* choice;  // the button pressed last, nullptr for none
        const char* go;
        bool atc;
    } cases[] = {{nullptr, Scn_PreFlight::kGO, true},
                 {Scn_PreFlight::kNOATC, Scn_PreFlight::kButtonGO, false},
                 {Scn_PreFlight::kATC, Scn_PreFlight::kGO, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice ? c.choice : "no choice");
        gm->default_();
        fleet_of_one(0, 50, 1200);
        open_briefing();
        EXPECT_TRUE(gm->ATCMode);
        if (c.choice) {
            // Going through the other choice first shows that the last press decides.
            ASSERT_TRUE(ui.click(c.atc ? Scn_PreFlight::kNOATC : Scn_PreFlight::kATC));
            ASSERT_TRUE(ui.click(c.choice));
        }
        EXPECT_EQ(gm->ATCMode, c.atc);
        {  // the panel shows the choice in force, also before any press
            EXPECT_EQ(at<orv::Button>(Scn_PreFlight::kATC)->is_pressed(), c.atc);
            EXPECT_EQ(at<orv::Button>(Scn_PreFlight::kNOATC)->is_pressed(), !c.atc);
            EXPECT_EQ(visible(std::string(Scn_PreFlight::kATC) + "/CheckTex"), c.atc);
            EXPECT_EQ(visible(std::string(Scn_PreFlight::kNOATC) + "/CheckTex"), !c.atc);
            EXPECT_EQ(text_of(Scn_PreFlight::kExplain),
                      c.atc ? Scn_PreFlight::kAtcText : Scn_PreFlight::kOwnNavText);
            // The photo of the choice: the tower, or the radio-compass panel, both real pictures.
            auto* photo = at<orv::TextureRect>(Scn_PreFlight::kPhoto);
            ASSERT_NE(photo, nullptr);
            ASSERT_NE(photo->texture(), nullptr);
            const orv::Image& img = photo->texture()->image();
            ASSERT_GT(img.width(), 0);
            EXPECT_EQ(img.width(), img.height());
            // The tower stands under a blue sky; the radio compass sits in a dark panel.
            const orv::Rgba8 corner = img.pixel(img.width() * 10 / 64, img.height() * 2 / 64);
            if (c.atc) {
                EXPECT_GT(corner.b, corner.r + 40);
            } else {
                EXPECT_LT(corner.r + corner.g + corner.b, 3 * 70);
            }
        }
        ui.frames(20);
        ASSERT_TRUE(ui.click(c.go));
        const orvanta::Place* to = gm->get_to(route);
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(gm->setADF, c.atc ? *gm->get_adf(to->CODE) : std::string("000"));
        EXPECT_EQ(gm->setCourse, c.atc ? *gm->get_course(to->CODE) : std::string("0"));
        EXPECT_EQ(gm->goScene, "Scenes/GamesScenes/Scena_SEA");
        EXPECT_EQ(scene_name(), "loadingScene");
        // Every figure stays for the flight scene.
        EXPECT_GT(gm->passagersCount, 0);
        EXPECT_EQ(gm->route_selected, route);
        EXPECT_EQ(gm->plane_selected, 0);
    }
}

TEST_F(PreflightBriefing, WithAGamePadTheGoButtonHasTheFocus) {
    for (bool pad : {false, true}) {
        if (pad) {
            connect_pad();
            gm->controllers = {0};  // as the main menu records it
        }
        fleet_of_one(0, 50, 1200);
        open_briefing();
        EXPECT_EQ(at<orv::Control>(Scn_PreFlight::kGO)->has_focus(), pad);
    }
}

TEST_F(PreflightBriefing, BackResetsTheFlightAndReturnsToTheMainMenu) {
    fleet_of_one(0, 50, 1200);
    open_briefing();
    ui.frames(20);
    const double occupancy = gm->occupancyRate;
    ASSERT_TRUE(ui.click(Scn_PreFlight::kBack));
    ui.frames();
    EXPECT_EQ(scene_name(), "MainMenu");
    EXPECT_EQ(gm->route_selected, 0);
    EXPECT_EQ(gm->map_selected, "Scena");
    EXPECT_EQ(gm->passagersCount, 0);
    EXPECT_TRUE(gm->pssgrs_array.empty());
    EXPECT_EQ(gm->occupancyRate, occupancy);  // left for the next briefing to recompute
}

}  // namespace
