#include "game/gplay/hud/MSSG.h"

#include "game/data/crew_records.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/text/rules/palette.h"
#include "orv/log.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"

namespace orvanta {

namespace {

constexpr const char* kPanelName = "MSSGPanel";

orv::Handle<orv::CanvasItem> canvas_handle(orv::Node* n) {
    auto* c = dynamic_cast<orv::CanvasItem*>(n);
    return c ? c->handle_as<orv::CanvasItem>() : orv::Handle<orv::CanvasItem>();
}

// The co-pilot record of the flown plane's fleet slot, or "" when the save has none.
std::string copilot_record(const GameManager& gm) {
    return FleetView(gm.data).crew_record(gm.arrayIDX, CrewPost::Copilot);
}

}  // namespace

MSSG::MSSG() {
    typer_.setup.timing.tick = kTypeTick;
    typer_.setup.timing.pauses = true;
}
MSSG::~MSSG() = default;

void MSSG::bind_panel() {
    // The panel is the nearest ancestor of that name; its badge and portrait sit inside it.
    orv::Node* p = parent();
    while (p && p->name() != kPanelName) p = p->parent();
    if (!p) p = parent();
    panel_ = canvas_handle(p);
    if (p) {
        atc_badge_ = canvas_handle(p->find_node("Panel2"));
        portrait_ = canvas_handle(p->find_node("copilot"));
    }
    if (!atc_badge_) orv::log_warn("message box: no ATC panel 'Panel2' beside it");
    if (!portrait_) orv::log_warn("message box: no co-pilot portrait 'copilot' beside it");
}

void MSSG::_ready() {
    bind_panel();
    typer_.ready(*this, this);
    if (const GameManager* gm = game_manager_of(this)) {
        const orv::Value name = gm->get_airliner_key(gm->plane_selected, "NAME");
        if (name.is_string()) player = name.get<std::string>();
    }
}

void MSSG::_process(double delta) {
    if (counter) {
        const GameManager* gm = game_manager_of(this);
        if (gm && gm->usaTimer) {
            timerK2 += delta;
            if (timerK2 > kAutoHide) {
                hide_panel();
                counter = false;
                timerK2 = 0.0;
            }
        } else {
            // An ATC instruction stays until the pilot complies or another message replaces it.
            counter = false;
            timerK2 = 0.0;
        }
    }
    typer_.update(delta, this);
}

void MSSG::hide_panel() {
    if (orv::CanvasItem* p = panel_.get()) p->hide();
    if (orv::CanvasItem* c = portrait_.get()) c->hide();
}

void MSSG::open(bool atc_form) {
    atc_form_ = atc_form;
    counter = true;
    timerK2 = 0.0;
    if (orv::CanvasItem* b = atc_badge_.get()) b->set_visible(atc_form);
    if (orv::CanvasItem* c = portrait_.get()) c->set_visible(!atc_form);
    if (orv::CanvasItem* p = panel_.get()) p->show();
    clear();
    set_visible_characters(0);
}

void MSSG::lay_down(const std::vector<MsgSegment>& segments) {
    const Palette pal = Palette::from_game_manager();
    for (const MsgSegment& s : segments) {
        const glm::vec4 c = s.tone == MsgTone::Item   ? pal.textItem
                            : s.tone == MsgTone::Vibe ? pal.textVibe
                                                      : pal.textInfo;
        append_text(s.text, c);
    }
}

void MSSG::_call_mssg(double angle, double alt) {
    anguloToWP = heading_text(angle);
    altitude = altitude_text(alt);
    open(true);
    lay_down(atc_message(player, anguloToWP, altitude, [](const std::string& k) { return orv::tr(k); }));
}

void MSSG::call_copilot(int n) {
    if (!is_copilot_message(n)) {
        orv::log_warn("message box: no co-pilot message " + std::to_string(n));
        return;
    }
    open(false);
    lay_down(copilot_message(n, [](const std::string& k) { return orv::tr(k); }));
    set_portrait();
}

void MSSG::set_portrait() {
    const GameManager* gm = game_manager_of(this);
    orv::Node* face = portrait_.get();
    // The training flight keeps the instructor the scene shows.
    if (!gm || !face || gm->trainingSession) return;
    const std::string record = copilot_record(*gm);
    if (record.empty()) return;
    const Portrait pics = portrait_of(RecordKind::Copilot, record);
    const auto put = [face](const char* layer, const std::string& path) {
        if (path.empty()) return;
        if (auto* t = dynamic_cast<orv::TextureRect*>(face->find_child(layer))) t->set_texture_path(path);
    };
    put("base", pics.base);
    put("hair", pics.hair);
    put("glss", pics.glss);
}

}  // namespace orvanta
