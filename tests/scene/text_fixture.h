#pragma once
// What the text, language and screen tests share: a headless tree with the
// engine's and the game's classes, the real content behind a temporary
// folder for the test's own scenes, the real translation table, and helpers
// to step the tree at 64 frames per second (every clock value is then an
// exact binary fraction, so frame numbers are exact).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/game_manager.h"
#include "game/register_game.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "test_support.h"

namespace orvtest {

class TextScene : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 64;

    void SetUp() override {
        orv::register_engine_classes();
        orvanta::register_game_classes();
        use_real_content();
        auto roots = orv::content().roots();
        roots.insert(roots.begin(), dir.str());
        orv::content().set_roots(roots);
        orv::resources().clear();
        orv::TranslationServer::get().load_csv_file(source_content_dir() + "/Translations/translations.csv");
        orv::TranslationServer::get().set_locale("en");
        tree.set_scene_loader([](const std::string& p) { return orv::instantiate_scene(p); });
    }

    void TearDown() override {
        orv::os().set_profile({});
        orv::os().set_window_hooks({});
        orv::TranslationServer::get().set_locale("en");
    }

    // A GameManager as root child 0 with a fresh career in `language`.
    orvanta::GameManager* add_game_manager(const std::string& language = "en") {
        auto gm = std::make_unique<orvanta::GameManager>();
        gm->set_save_path((dir / "Orvanta_data.json").string());
        auto* raw = static_cast<orvanta::GameManager*>(tree.add_global(std::move(gm)));
        raw->reset_data();
        raw->data["options"]["language"] = language;
        return raw;
    }

    // Writes the scene under the test's folder and makes it the current screen.
    void load(const std::string& json, const std::string& path = "Scenes/TextTest") {
        dir.write(path + ".scene.json", json);
        orv::resources().clear();
        ASSERT_TRUE(tree.change_scene_now(path)) << path;
    }

    template <class T>
    T* at(const std::string& path) const {
        orv::Node* scene = tree.current_scene();
        return scene ? dynamic_cast<T*>(scene->get_node(path)) : nullptr;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame_;
            tree.iteration(kDt);
        }
    }
    int frame() const { return frame_; }

    // A window of the given size, as the platform reports it.
    static void set_window(int w, int h) {
        orv::OS::WindowHooks hooks;
        hooks.get_size = [w, h](int& ow, int& oh) {
            ow = w;
            oh = h;
        };
        orv::os().set_window_hooks(hooks);
    }
    static void set_platform(orv::Platform p, int dpi = 96) {
        orv::PlatformProfile profile;
        profile.platform = p;
        profile.dpi = dpi;
        orv::os().set_profile(profile);
    }

    TempDir dir;
    orv::SceneTree tree;

private:
    int frame_ = 0;
};

}  // namespace orvtest
