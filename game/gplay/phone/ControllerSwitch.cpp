/*
 * Two buttons write one flag, GameManager's umobCTRL, and the looks are redrawn from that flag
 * rather than from the click. A click goes through set_value(), which sounds, stores and restyles;
 * a change made elsewhere is noticed in _process() by comparing the flag with styled_. Without a
 * GameManager the switch stays hidden and nothing is stored.
 */
#include "game/gplay/phone/ControllerSwitch.h"

#include "game/data/game_manager.h"
#include "game/fx/ButtonStyle.h"
#include "game/gplay/phone/rules/phone_rules.h"
#include "game/node_helpers.h"
#include "game/screens/career_screen.h"
#include "game/text/screen_sound.h"
#include "orv/render/color.h"
#include "orv/resource.h"
#include "orv/ui/controls.h"

namespace orvanta {

namespace {

void give_look(orv::Button* b, bool highlighted) {
    if (!b) return;
    const phone::SwitchLook look = phone::switch_look(highlighted);
    apply_button_style(b, look.normal_style);
    // The hover style is the look of focus too: a pad player sees the same.
    if (auto hover = orv::resources().load<ButtonStyle>(look.hover_style)) {
        hover->apply(*b);
        if (hover->hover) b->color_focus = *hover->hover;
    }
    if (auto colour = orv::Color::parse(look.label_colour)) b->font_color = *colour;
    set_alpha(b, look.opacity);
}

}  // namespace

void ControllerSwitch::_ready() {
    if (auto* on = dynamic_cast<orv::Button*>(find_child("OnBTN")))
        on->pressed.connect(this, [this] { switch_on(); });
    if (auto* off = dynamic_cast<orv::Button*>(find_child("OffBTN")))
        off->pressed.connect(this, [this] { switch_off(); });
    const GameManager* g = gm(this);
    set_visible(g && g->mobile);
    restyle();
}

void ControllerSwitch::_process(double) {
    // The menu reads the pads once it stands, after this set-up: the looks follow.
    const GameManager* g = gm(this);
    // If set-up drew the off look (styled_ 0) and the flag then turns true, 0 differs from 1 and
    // one restyle() sets styled_ to 1; later frames do no work.
    if (g && styled_ != int(g->umobCTRL)) restyle();
}

void ControllerSwitch::click() {
    orv::Node* screen = screen_root_of(this);
    // The career screen plays its own key sound; other screens go through the shared function,
    // which needs the game's random source.
    if (auto* career = dynamic_cast<CareerScreen*>(screen))
        career->keySound();
    else
        keySound(screen, game_random(this));
}

void ControllerSwitch::set_value(bool on) {
    click();
    if (GameManager* g = gm(this)) g->umobCTRL = on;
    restyle();
}

void ControllerSwitch::switch_on() { set_value(true); }
void ControllerSwitch::switch_off() { set_value(false); }

void ControllerSwitch::restyle() {
    const GameManager* g = gm(this);
    const bool on = g && g->umobCTRL;
    give_look(dynamic_cast<orv::Button*>(find_child("OnBTN")), on);
    // Takes the opposite of `on`, so exactly one button is highlighted; with no GameManager that
    // is OffBTN.
    give_look(dynamic_cast<orv::Button*>(find_child("OffBTN")), !on);
    styled_ = int(on);
}

}  // namespace orvanta
