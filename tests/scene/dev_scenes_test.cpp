// The developer and scratch scenes with the real scenes and the three real
// global objects in a headless tree: each opens with no error logged and
// leaves an existing career save as it was; the map viewer's route, places,
// length signal and pointer readout; the notepad typed into as a player
// would, with its own task file; the calendar test's lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/data/save_data.h"
#include "game/dev/MAPA_Viewer.h"
#include "game/dev/Taskrill.h"
#include "game/dev/rules/notepad_rules.h"
#include "game/dev/scratch_text.h"
#include "game/gplay/map/rules/map_rules.h"
#include "orv/audio/audio_server.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "orv/ui/node2d.h"
#include "orv/ui/text_edit.h"
#include "test_support.h"
#include "ui_driver.h"

namespace {

constexpr double kDt = 1.0 / 64;

class DevScenes : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        orv::register_engine_classes();
        orv::content().set_roots({std::string(ORV_TEST_CONTENT_GEN), orvtest::source_content_dir()});
        orv::resources().clear();
        orv::os().set_user_data_dir(user.str());
        orv::TranslationServer::get().set_locale("en");
        gui.attach();
        tree.set_scene_loader([](const std::string& p) { return orv::instantiate_scene(p); });
        orvanta::boot_game(tree);
        gm = dynamic_cast<orvanta::GameManager*>(tree.global("GameManager"));
        ASSERT_NE(gm, nullptr);
        // A career of its own on disk, that no developer scene may change.
        gm->reset_data();
        gm->data["player"]["cash"] = 123456;
        gm->data["gameDate"] = {3, 5, 1990, 20};
        ASSERT_TRUE(gm->save_game());
        ASSERT_TRUE(gm->flush_saves());
        saved_text = user.read(orvanta::kSaveFileName);
        saved_mtime = mtime_ns(save_path());
    }
    void TearDown() override {
        orv::AudioServer::get().reset_buses();
        orv::TranslationServer::get().set_locale("en");
    }

    std::string save_path() const { return user.str() + "/" + orvanta::kSaveFileName; }
    static int64_t mtime_ns(const std::string& path) {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0) return -1;
        return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    void expect_save_untouched() const {
        gm->flush_saves();  // a save still pending would change the file
        EXPECT_EQ(user.read(orvanta::kSaveFileName), saved_text);
        EXPECT_EQ(mtime_ns(save_path()), saved_mtime);
    }

    bool open(const std::string& path) { return tree.change_scene_now(path); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.iteration(kDt);
    }
    template <class T>
    T* at(const std::string& path) const {
        return dynamic_cast<T*>(tree.current_scene()->get_node(path));
    }
    void move_mouse(glm::vec2 p) {
        orv::InputEvent e;
        e.type = orv::InputEventType::MouseMotion;
        e.position = p;
        tree.push_input(std::move(e));
        frames(1);
    }

    orvtest::TempDir user;
    orv::SceneTree tree;
    orv::Gui gui{tree};
    orvtest::UiDriver ui{tree, kDt};
    orvanta::GameManager* gm = nullptr;
    std::string saved_text;
    int64_t saved_mtime = 0;
};

TEST_F(DevScenes, EachOpensWithoutErrorsAndLeavesTheSaveAlone) {
    for (const char* path : {"Scenes/Dev/MapViewer", "Scenes/Dev/Notepad", "Scenes/Dev/ScratchText",
                             "Scenes/Dev/ScratchMotion"}) {
        SCOPED_TRACE(path);
        orvtest::LogCapture log;
        ASSERT_TRUE(open(path));
        frames(130);  // past the scratch tests' one- and two-second steps
        for (const std::string& line : log.lines()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
        expect_save_untouched();
    }
    EXPECT_FALSE(std::filesystem::exists(user.str() + "/" + orvanta::kTaskFileName));  // nothing typed
}

TEST_F(DevScenes, MapViewerDrawsItsRouteAndPlacesAndReadsThePointer) {
    ASSERT_TRUE(open("Scenes/Dev/MapViewer"));
    auto* viewer = at<orvanta::MAPA_Viewer>("MAPA_Viewer");
    ASSERT_NE(viewer, nullptr);
    std::vector<double> sent;
    viewer->ddist.connect([&](double d) { sent.push_back(d); });
    frames(3);
    EXPECT_EQ(gm->map_selected, "Scena3");
    const orvanta::Route* route = gm->_dataRoutes.at(viewer->rota);
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->MAP, "Scena3");
    // Sent once, with the line's length in map units.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(sent[0], orvanta::route_map_length(route->WAYPOINTS));
    EXPECT_GT(sent[0], 0.0);
    // One waypoint marker per waypoint after the six places and the line;
    // the line holds the route's map points.
    auto* map = at<orv::Sprite2D>("MAPA_Viewer/Map");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->child_count(), 7 + static_cast<int>(route->WAYPOINTS.size()));
    auto* line = dynamic_cast<orv::Line2D*>(map->child(6));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->points.size(), route->WAYPOINTS.size());
    for (size_t i = 0; i < route->WAYPOINTS.size(); ++i) {
        EXPECT_EQ(line->points[i], orvanta::map_point(route->WAYPOINTS[i]));
        EXPECT_EQ(dynamic_cast<orv::Node2D*>(map->child(7 + static_cast<int>(i)))->position, line->points[i]);
    }
    // The six airports of Scena3 with their code, beacon and runway.
    for (int n = 0; n < 6; ++n) {
        const orvanta::Place& p = gm->_dataPlaces.places()[static_cast<size_t>(12 + n)];
        EXPECT_EQ(p.MAP == "sss" || p.MAP == "Scena3", true);
        auto* marker = dynamic_cast<orv::Node2D*>(map->child(n));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->position, glm::vec2(p.POSITION.x / 100.0, p.POSITION.z / 100.0));
        EXPECT_EQ(dynamic_cast<orv::Label*>(marker->find_child("LabelCode"))->text(), p.CODE);
        EXPECT_EQ(dynamic_cast<orv::Label*>(marker->find_child("LabelADF"))->text(), p.adf_text());
        EXPECT_EQ(dynamic_cast<orv::Label*>(marker->find_child("LabelRWY"))->text(), p.RUNWAY);
        EXPECT_FLOAT_EQ(dynamic_cast<orv::Node2D*>(marker->find_child("rwy"))->rotation_degrees,
                        static_cast<float>(std::stoi(p.RWYCOURSE)));
    }
    // The readout: (850, 850) is the world origin, 5 pixels one map unit.
    auto* texto = at<orv::RichTextLabel>("HUD/texto");
    ASSERT_NE(texto, nullptr);
    move_mouse({850, 850});
    EXPECT_EQ(texto->text(), "(0, 0)\n(0, 0)\n(340, 340)\n(0, 0)");
    move_mouse({855, 850});
    EXPECT_EQ(texto->text(), "(0, 0)\n(100, 0)\n(340, 340)\n(0, 0)");
    // Moving the camera without moving the mouse changes nothing.
    at<orv::Camera2D>("Camera2D")->position = {40, 0};
    frames(2);
    EXPECT_EQ(texto->text(), "(0, 0)\n(100, 0)\n(340, 340)\n(0, 0)");
    move_mouse({815, 850});
    EXPECT_EQ(texto->text(), "(-40, 0)\n(100, 0)\n(340, 340)\n(40, 0)");
    frames(10);
    EXPECT_EQ(sent.size(), 1u);
    expect_save_untouched();
}

TEST_F(DevScenes, NotepadTypedIntoShowsPlainTextAndKeepsItsOwnFile) {
    ASSERT_TRUE(open("Scenes/Dev/Notepad"));
    frames(2);
    auto* list = at<orv::RichTextLabel>("Panel/List");
    auto* field = at<orv::TextEdit>("Panel/Command");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->has_focus());
    auto enter = [&](const std::string& typed) {
        ui.type(typed);
        ui.frames(1);
        ui.key("Return", true);
        ui.frames(1);
        ui.key("Return", false);
        ui.frames(1);
    };
    // Markup typed in stays text: the display holds exactly what was typed.
    enter("add [color=red]fuel[/color] [b]now");
    EXPECT_EQ(list->text(), "\n[color=red]fuel[/color] [b]now added");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->caret_line(), 0);
    enter("add check tyres");
    enter("ok 2");
    enter("remove 7");  // no line 7: nothing changes
    EXPECT_EQ(list->text(),
              "\n[color=red]fuel[/color] [b]now added\ncheck tyres added\nLine 2 OK\nLine 7 not found");
    enter("list");
    EXPECT_EQ(
        list->text(),
        "Taskrill v0.01 \nHollowfen Games | 11.23.2021 :\n\n1 | [color=red]fuel[/color] [b]now | \t\t \n"
        "2 | check tyres | \t\tOK\n");
    // The tasks are in the notepad's own file; the career save is as it was.
    orvanta::TaskStore store(user.str() + "/" + orvanta::kTaskFileName);
    store.load();
    EXPECT_EQ(store.tasks(), (std::vector<orvanta::TaskEntry>{{0, "[color=red]fuel[/color] [b]now", " "},
                                                              {1, "check tyres", "OK"}}));
    expect_save_untouched();
    // Holding Enter down runs the command once: the field is empty after it.
    ui.type("add once");
    ui.frames(1);
    ui.key("Return", true);
    for (int i = 0; i < 5; ++i) {
        orv::InputEvent repeat;
        repeat.type = orv::InputEventType::Key;
        repeat.keycode = orv::key_from_name("Return");
        repeat.pressed = true;
        repeat.echo = true;
        tree.push_input(std::move(repeat));
        ui.frames(1);
    }
    ui.key("Return", false);
    ui.frames(1);
    store.load();
    EXPECT_EQ(store.tasks().size(), 3u);
}

TEST_F(DevScenes, CalendarTestRunsItsOwnCopyOfTheSavedDate) {
    orvtest::LogCapture log;
    ASSERT_TRUE(open("Scenes/Dev/ScratchText"));
    frames(64 + 2);
    // The save's date (Wed, June 20, 1990), then one day a second.
    EXPECT_TRUE(log.contains("Wed, June 20, 1990"));
    EXPECT_TRUE(log.contains("Thu, June 21, 1990"));
    EXPECT_EQ(gm->data["gameDate"], orv::Value({3, 5, 1990, 20}));
    EXPECT_TRUE(log.contains("(11, 11, 11)"));
    EXPECT_TRUE(log.contains("no scroll :("));
    EXPECT_EQ(at<orv::Label>("GuideMssg")->text(), orvanta::GuideMssg::kText);
    EXPECT_EQ(at<orv::Label>("testeINput")->text(), "00[]");
    expect_save_untouched();
}

}  // namespace
