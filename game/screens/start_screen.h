#pragma once
// StartScreen: the first screen of every run, and where a career reset
// returns. It loads the save, checks that the file was not edited outside
// the game, brings an old save up to the current keys, sets the interface
// language, types its boot banner with a click per character, then starts
// the music and opens the airline choice (first run) or the main menu.
//
// A save whose check fails blocks the screen: the banner completes, and the
// player must type the access word (or "quit") into the issue field and
// press Enter. While blocked the migration does not save, since a save
// would stamp the edited file as valid.
//
// The two variants, Scn_InicialSteam (PC) and Scn_Inicial_Mobile (phones),
// share this behaviour; they differ in where the issue field sits, in the
// game-pad poll, and in their developer buttons, which exist only in
// developer builds.
//
// Nodes: the banner label `BootText` (Label or RichTextLabel; its text is
// layout content), the click player `AudioType`, the issue field and notice.
// Properties: "access_word" (the word that unlocks a blocked screen, a setting
// of the start scene; none unlocks nothing), "go_start_after" (seconds
// after the set-up at which the screen calls _goStart; negative: never).
#include <string>
#include <vector>

#include "game/data/scene_paths.h"
#include "orv/os.h"
#include "orv/ui/control.h"
#include "orv/value.h"

namespace orv {
class LineEdit;
}

namespace orvanta {

class GameManager;

// True in developer builds (not NDEBUG): the developer buttons exist.
bool developer_build();

class StartScreen : public orv::Control {
    ORV_CLASS(StartScreen, orv::Control)
public:
    static constexpr const char* kCompanies = scenes::kCompanies;
    static constexpr const char* kMainMenu = scenes::kMainMenu;

    // --- screen state (reset when the screen opens) ---------------------------
    bool canGO = true;
    bool goStart = false;
    double timerK = 0.0;
    orv::DateTime jsonModifiedDate;
    orv::Value save_on_date = orv::Value::object();

    // Starts the banner.
    void _goStart();

    // The steps that the migration found missing at this opening (1-based).
    const std::vector<int>& migrated_steps() const { return migrated_; }
    bool issue_shown() const;
    // The screen this one moved to ("" until it moves).
    const std::string& next_scene() const { return next_scene_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    // The access word can be set but is never read back: it is not something
    // to print, so it stays out of the table.
    bool set_unlisted_property(std::string_view name, const orv::Value& value) override;
    orv::Value get_unlisted_property(std::string_view name) const override;

    void _ready() override;
    void _process(double delta) override;
    void _input(orv::InputEvent& event) override;

    // --- what the variants change ---------------------------------------------
    virtual bool phone_variant() const = 0;
    // The one-line issue field, and every node to show with it.
    virtual orv::LineEdit* issue_field() const = 0;
    virtual std::vector<orv::Node*> issue_nodes() const = 0;
    // Per-frame work of the variant before the banner (the PC polls the pads).
    virtual void variant_process() {}

    GameManager* game_manager() const;

    // The save-data check of the loaded save: blocks the screen (issue shown,
    // canGO false) when the stamp and the file time differ and the check value
    // does not match.
    void check_save();
    // One frame of the banner: a character once the counter (10 x the frame
    // time a frame) passes `banner_tick_`, with a click while `banner_clicks_`;
    // once complete and canGO, move_on.
    void banner_step(double delta);
    // Leaves for the next screen, once.
    virtual void move_on();

    double banner_tick_ = 1.0;
    bool banner_clicks_ = true;
    bool moved_ = false;
    std::string next_scene_;

private:
    void show_issue();
    void answer(const std::string& text);
    void add_developer_buttons();
    void reopen();

    std::string access_word_;
    double go_start_after_ = 1.0;
    double since_ready_ = 0.0;
    std::vector<int> migrated_;
};

}  // namespace orvanta
