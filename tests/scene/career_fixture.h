#pragma once
// The headless tree in which the career screen tests run: the real scenes,
// records and translations, the three global objects, a new career saved in
// a temporary user folder, and stand-in scenes for the screens that the
// career screens only switch to (so a test sees which one opened).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career_steps.h"
#include "flight_game_fixture.h"
#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/data/save_file.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "save_count.h"
#include "test_support.h"
#include "ui_driver.h"

namespace careertest {

// Screens a career screen may open that these tests replace by a bare stand-in.
inline const std::vector<std::string> kStandIns = {"Start", "CompS", "loadingScene", "Hangar",
                                                   "Select_Plane"};

inline orv::DateTime fixed_time() { return orv::DateTime{2024, 3, 2, 10, 15}; }

class CareerScene : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        for (const std::string& name : kStandIns)
            stand_ins.write("Scenes/GamesScenes/" + name + ".scene.json",
                            R"({"name": ")" + name + R"(", "type": "Control"})");
        orv::content().set_roots(
            {stand_ins.str(), std::string(ORV_TEST_CONTENT_GEN), orvtest::source_content_dir()});
        gm = flighttest::boot_game_for_flights(tree, gui, user, 20240302,
                                               [](orvanta::GameManager& g) { g.utc_clock = fixed_time; });
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->has_career());
    }

    // Counts the saves from now on (each one still writes the file).
    void count_saves() {
        gm->save_file().set_fault([this](orvanta::SaveStep s) {
            if (s == orvanta::SaveStep::OpenTemp) ++saves;
            return false;
        });
    }
    // The save as the file holds it once the pending saves are written.
    orv::Value saved() const {
        gm->flush_saves();
        auto v = orvanta::SaveFile::read_object(gm->path(), nullptr);
        return v ? *v : orv::Value();
    }

    void open(const std::string& name) { ASSERT_TRUE(tree.change_scene_now("Scenes/GamesScenes/" + name)); }
    std::string scene_name() const { return orvtest::scene_name(tree); }
    template <class T>
    T* at(const std::string& path) const {
        return orvtest::scene_node<T>(tree, path);
    }
    // Runs frames until the text box shows its whole text (at most `limit` frames).
    void type_out(orv::RichTextLabel* box, int limit = 3000) {
        for (int i = 0; i < limit && box && box->visible_characters() >= 0 &&
                        box->visible_characters() < box->total_character_count();
             ++i)
            ui.frames();
    }
    void connect_pad() { tree.input().pad_connected(0, "test pad"); }

    orvtest::TempDir stand_ins;
    orvtest::TempDir user;
    orv::SceneTree tree;
    orv::Gui gui{tree};
    orvtest::UiDriver ui{tree};
    orvanta::GameManager* gm = nullptr;
    orvtest::SaveCount saves{gm};
};

}  // namespace careertest
