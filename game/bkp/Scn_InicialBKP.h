#pragma once
// Scn_InicialBKP: the older first screen of a run (the developer scene
// "Scenes/Dev/OlderStart" carries it). It loads the career, runs the
// save-data check when the file's time and the save's stamp differ in the day
// or the minute, types its boot text (a character at most every 0.01 s, one
// a frame, without a sound) and then opens the office on its airline page
// (no airline chosen yet) or the main menu, directly. It adds no missing keys
// to old saves, sets no language, neither starts nor stops the music player
// and has no developer buttons; it only silences the "Music" bus.
//
// A failed check blocks it on the typed text until the access word or
// "quit" is entered in the issue field, as on the live start screen; the word
// is the same setting, "access_word" of the scene, never read back or logged.
// The fields it reads are checked: a missing or unusable one is logged and
// read as the safe default (an unreadable save file is set aside and
// reported by the career's loader, which starts a new career).
//
// Nodes: the boot text `BootText`, the issue field `IssueText` and the issue
// notice `Label2` (or `ISSUE`, as the live start scene names it).
#include "game/screens/start_screen.h"

namespace orvanta {

class Scn_InicialBKP : public StartScreen {
    ORV_CLASS(Scn_InicialBKP, StartScreen)
public:
    static constexpr double kBannerTick = 0.1;

    Scn_InicialBKP();

protected:
    void _ready() override;
    void _process(double delta) override;
    void move_on() override;

    bool phone_variant() const override { return false; }
    orv::LineEdit* issue_field() const override;
    std::vector<orv::Node*> issue_nodes() const override;
};

}  // namespace orvanta
