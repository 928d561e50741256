#include "game/plane/parts/FS.h"

#include <glm/trigonometric.hpp>

#include "game/data/exact_cast.h"
#include "game/data/game_manager.h"
#include "game/data/unloaded_catalogs.h"
#include "game/managers/world.h"
#include "game/node_helpers.h"
#include "game/plane/model/flight_forces.h"
#include "game/plane/model/flight_ground.h"
#include "game/plane/model/flight_lineage.h"
#include "game/plane/model/flight_record.h"
#include "game/plane/model/flight_step.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/properties.h"
#include "orv/render/color.h"
#include "orv/resource.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"

namespace orvanta {

namespace {

// The tilt curves live with the game's data; only phones flown by tilt use them.
constexpr const char* kTiltCurveFolder = "Scripts/Data/";

glm::vec4 hud_color(const char* hex) {
    static const glm::vec4 red = orv::Color::from_hex(kHudRed), amber = orv::Color::from_hex(kHudAmber),
                           green = orv::Color::from_hex(kHudGreen), sand = orv::Color::from_hex(kHudSand);
    // The flight model names its colours by these very constants.
    if (hex == kHudRed) return red;
    if (hex == kHudAmber) return amber;
    if (hex == kHudGreen) return green;
    if (hex == kHudSand) return sand;
    const std::string_view h(hex);
    if (h == kHudRed) return red;
    if (h == kHudAmber) return amber;
    if (h == kHudGreen) return green;
    if (h == kHudSand) return sand;
    return orv::Color::from_hex(h);
}

orv::Handle<orv::Node> handle_of(orv::Node* n) { return n ? n->handle() : orv::Handle<orv::Node>(); }

}  // namespace

FS::HudLabel FS::hud_label_of(orv::Node* n) {
    HudLabel l;
    l.node = handle_of(n);
    l.label = exact_or_dynamic_cast<orv::Label, orv::Label>(n);
    if (!l.label) l.rich = exact_or_dynamic_cast<orv::RichTextLabel, orv::RichTextLabel>(n);
    return l;
}

// A label that already shows `text` (in that colour) is left as it is: the
// HUD is written every update, but its figures change far less often.
void FS::write_text(const HudLabel& hl, const std::string& text, const char* color) {
    if (!hl.node.valid()) return;
    if (orv::Label* l = hl.label) {
        if (l->text() != text) l->set_text(text);
        if (color) l->set_font_color(hud_color(color));
    } else if (orv::RichTextLabel* r = hl.rich) {
        const glm::vec4 c = color ? hud_color(color) : r->default_color();
        // What clear() and append_text() leave: no run for an empty text, else one.
        const std::vector<orv::TextRun>& runs = r->runs();
        const bool same = text.empty()
                              ? runs.empty()
                              : runs.size() == 1 && runs.front().color == c && runs.front().text == text;
        if (same) return;
        r->clear();
        r->append_text(text, c);
    }
}

template <class I>
FS::Link<I> FS::link_of(orv::Node* n) {
    Link<I> l;
    if (auto* i = dynamic_cast<I*>(n)) {
        l.node = n->handle();
        l.iface = i;
    }
    return l;
}

FS::FS() {
    env_.moved = false;
    // On the runway and taxiways the wheels follow the slabs' tops instead
    // of sweeping every shape, and roll over the seams between slabs.
    set_level_ground_follow(true);
}

FS::FS(FlightVariant v) : FS() { variant = v; }

GameManager* FS::game_manager() {
    if (GameManager* gm = game_manager_.get()) return gm;
    GameManager* gm = game_manager_of(this);
    if (gm) game_manager_ = gm->handle_as<GameManager>();
    return gm;
}

void FS::note_missing(const std::string& what) {
    if (missing_logged_.insert(what).second) orv::log_info("flight model: no " + what + "; skipped");
}

const orv::PropertyTable<orv::Node>& FS::properties() const {
    using P = orv::Props<FS>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            // The scale lives in the flight state the model shares.
            P::make(
                "escala", [](const FS& f) { return f.escala; },
                [](FS& f, const orv::Value& v) { return orv::value_to_double(v, f.escala); }),
            // The base roll rate follows the curve at once.
            P::make(
                "Rollcurva", [](const FS& f) { return parts::curve_value(f.curves.Rollcurva); },
                [](FS& f, const orv::Value& v) {
                    if (!parts::curve_from_value(v, "FS.Rollcurva", f.curves.Rollcurva)) return false;
                    f.rollCurveAtSpan = roll_curve_at(f.curves, f.wingSpan);
                    return true;
                }),
            P::make(
                "seed", [](const FS& f) { return static_cast<int64_t>(f.seed_); },
                [](FS& f, const orv::Value& v) {
                    if (!v.is_number_integer()) return false;
                    f.seed_ = static_cast<uint64_t>(v.get<int64_t>());
                    f.seed_given_ = true;
                    f.reseed(f.seed_);
                    return true;
                }),
        });
    return table;
}

// --- set-up ---------------------------------------------------------------------------

void FS::_ready() {
    Base::_ready();
    GameManager* gm = game_manager();
    // 1. Control mode, wind offset, input multiplier.
    if (gm) umobCTRL = gm->umobCTRL;
    flight_setup_defaults(*this);
    if (!seed_given_) reseed(gm ? gm->rng.engine()() : 0);
    find_own_nodes();
    // 2. The flight scene root and the world.
    find_scene_nodes(gm);
    // 3 happened in flight_setup_defaults: the turn factors come from the code
    // defaults, before the record is read. 4. The aircraft record.
    if (is_lineage(variant)) {
        // The early line reads the one-list catalog, flies with its parking
        // hold always armed and measures altitude from the Terrain.
        holdArmed = true;
        read_catalog_aircraft(*this, unloaded_planes(), unloaded_engines(), gm ? gm->plane_selected : -1);
        if (worldS.valid()) seaLevel = handle_to<orv::Node3D>(worldS->find_node("Terrain"));
        if (!seaLevel.valid()) note_missing("Terrain (altitude from the World's origin)");
        pull_from_nodes();
        pull_ground_points();
        return;
    }
    if (gm) {
        const int64_t id = gm->plane_selected;
        read_aircraft(
            *this, [gm, id](std::string_view k) { return gm->get_airliner_key(id, k); },
            [gm, id](std::string_view k) { return gm->get_engine_key(id, k); });
    } else {
        note_missing("GameManager (code defaults flown)");
        rollCurveAtSpan = roll_curve_at(curves, wingSpan);
    }
    // 5. The altitude datum.
    if (worldS.valid()) seaLevel = handle_to<orv::Node3D>(worldS->find_node("SeaLevel"));
    if (!seaLevel.valid()) note_missing("SeaLevel (altitude from the World's origin)");
    if (gm && gm->mobile) load_tilt_curves();
    pull_from_nodes();
    pull_ground_points();
}

void FS::find_own_nodes() {
    cg_ = handle_to<orv::Node3D>(get_node("CG"));
    camera_ = handle_to<orv::Camera3D>(get_node("CG/Camera"));
    move_parts_ = handle_to<orv::Node3D>(get_node("moveParts"));
    fx_ = handle_to<orv::Node3D>(get_node("FX"));
    area_destruc_ = handle_to<orv::Area3D>(get_node("FX/AreaDestruc"));
    follower_ = handle_to<orv::Node3D>(get_node("GrdFollower"));
    pos_ground_ = handle_to<orv::Node3D>(get_node("PosGround"));
    ray_ = handle_to<orv::RayCast3D>(get_node("RayCast"));
    if (!ray_.valid()) ray_ = handle_to<orv::RayCast3D>(find_by_class("RayCast3D", false));
    if (ray_.valid()) ray_ref_ = handle_to<orv::Node3D>(ray_->get_node("RayRef"));
    if (!ray_ref_.valid()) ray_ref_ = handle_to<orv::Node3D>(get_node("RayRef"));
    anim_node_ = handle_of(get_node("AnimManager"));
    anim_ = link_of<GearFlagLink>(anim_node_.get());
    sounds_ = link_of<PlaneSoundsLink>(get_node("Sounds"));
    if (!cg_.valid()) note_missing("CG");
    if (!ray_.valid()) note_missing("ground ray");
}

void FS::find_scene_nodes(GameManager* gm) {
    // The screen this plane is part of: its ancestor right under the root
    // (the current scene, also while that scene is still setting itself up).
    orv::Node* scene = nullptr;
    if (tree()) {
        for (orv::Node* a = this; a && !scene; a = a->parent())
            if (a->parent() == tree()->root()) scene = a;
        if (!scene) scene = tree()->current_scene();
    }
    scena = handle_of(scene);
    // The world: the World above the plane, else the one in the scene's 3D view.
    orv::Node* w = nullptr;
    for (orv::Node* a = parent(); a && !w; a = a->parent())
        if (a->name() == "World") w = a;
    if (!w && scene) w = scene->find_node("World");
    worldS = handle_of(w);
    world_script_ = handle_to<orvanta::world>(w);
    if (!w) note_missing("World");

    if (!gm || gm->currentSCN != 2) return;
    // Flight scene only: the origin-shift signals, the HUD, the passengers' bank watch.
    scene_link_ = link_of<FlightSceneLink>(scene);
    if (FlightSceneLink* link = scene_link_.get()) {
        // The early line does nothing around the world's origin shift.
        if (!is_lineage(variant)) {
            link->desativaCollider.connect(this, [this] { desativaCollider(); });
            link->ativaCollider.connect(this, [this] { ativaCollider(); });
        }
    } else {
        note_missing("flight scene root");
    }
    find_hud(scene);
    if (is_lineage(variant)) {
        debug_label_ = hud_label_of(scene ? scene->find_node("Debug2") : nullptr);
        if (!debug_label_.valid()) note_missing("developer label Debug2");
    }
    if (world_script_.valid()) world_script_->planeInstantiated = true;
}

void FS::find_hud(orv::Node* scene) {
    orv::Node* pos = scene ? scene->find_node("ContainerPOS") : nullptr;
    if (!pos) {
        note_missing("HUD");
        return;
    }
    if (orv::Node* panel = pos->get_node("VBox/HBox/VBoxL/Screen/HBox/VBoxC/Panel2")) {
        orv::Node* text = panel->find_by_class("Label", false);
        if (!text) text = panel->find_by_class("RichTextLabel", false);
        label_data_ = hud_label_of(text);
    }
    labelTop = hud_label_of(pos->get_node("VBox/PanelTop/HBox/FireTimer/Panel/LabelTop"));
    if (orv::Node* box = pos->get_node("VBox/HBox/VBoxL/Screen/HBox/Panel/VBox")) {
        labelTime = hud_label_of(box->find_child("LabelTime"));
        labelStall = hud_label_of(box->find_child("LabelStall"));
        labelFlaps = hud_label_of(box->find_child("LabelFlaps"));
        labelControls = hud_label_of(box->find_child("LabelControls"));
        labelGear = hud_label_of(box->find_child("LabelGear"));
        labelFAIL = hud_label_of(box->find_child("LabelENGFAIL"));
        labelADF = hud_label_of(box->find_child("LabelHYDROFAIL"));
        LabelDistance = hud_label_of(box->find_child("LabelDistance"));
    }
    check_list_ui_ = handle_to<orv::Control>(pos->get_node("VBox/HBox/VBoxL/CheckList"));
    status_screen_ = handle_to<orv::Control>(pos->get_node("VBox/HBox/VBoxL/Screen"));
    if (!label_data_.valid()) note_missing("HUD flight-data label");
}

void FS::load_tilt_curves() {
    const auto load = [this](const char* name) -> std::shared_ptr<const orv::Curve> {
        const std::string path = std::string(kTiltCurveFolder) + name;
        if (!orv::content().resolve(path, orv::Curve::extensions())) {
            note_missing(std::string("tilt curve ") + path + " (a straight line is used)");
            return nullptr;
        }
        return orv::resources().load<orv::Curve>(path);
    };
    curves.pitchAccelCurve = load("pitchAccelCurve");
    curves.bnkAccel_Roll = load("bnkAccel_Roll");
    curves.bnkInput_Roll = load("bnkInput_Roll");
    curves.bnkDIF_Roll = load("bnkDIF_Roll");
}

// --- interfaces ------------------------------------------------------------------------

void FS::set_accelerom() {
    if (!tree()) return;
    const float* a = input()->accelerometer();
    orvanta::set_accelerom(*this, {a[0], a[1], a[2]});
}

void FS::calldestruct(bool hitw) {
    FlightEvents ev;
    orvanta::calldestruct(*this, hitw, ev);
    hide();
    if (FlightSceneLink* link = scene_link_.get())
        link->call_destruct(hitw);
    else
        note_missing("flight scene root for the crash");
}

void FS::desativaCollider() {
    colliders_off_ = true;
    if (area_destruc_.valid()) area_destruc_->set_monitoring(false);
    for (orv::CollisionShape3D* sh : shapes()) sh->set_disabled(true);
    if (timer_onAir < 1.0) set_move_lock(1, true);
}

void FS::ativaCollider() {
    colliders_off_ = false;
    if (area_destruc_.valid()) area_destruc_->set_monitoring(true);
    for (orv::CollisionShape3D* sh : shapes()) sh->set_disabled(false);
    set_move_lock(1, false);
}

// --- one update ----------------------------------------------------------------------------

glm::vec3 FS::to_parent_point(glm::vec3 global) const {
    const orv::Node3D* p = parent_3d();
    return p ? p->to_local(global) : global;
}

glm::vec3 FS::to_parent_dir(glm::vec3 global) const {
    const orv::Node3D* p = parent_3d();
    return p ? glm::inverse(p->global_transform().basis) * global : global;
}

namespace {

// The flight actions' names as the input map looks them up, made once
// rather than four times per action in every update.
const std::string& action_key(FlightAction a) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int i = 0; i < kFlightActionCount; ++i)
            v.emplace_back(flight_action_name(static_cast<FlightAction>(i)));
        return v;
    }();
    return names[static_cast<size_t>(a)];
}

}  // namespace

std::array<const char*, kFlightActionCount> FS::flight_action_names() {
    std::array<const char*, kFlightActionCount> names{};
    for (int i = 0; i < kFlightActionCount; ++i)
        names[static_cast<size_t>(i)] = flight_action_name(static_cast<FlightAction>(i));
    return names;
}

void FS::read_inputs() {
    orv::Input* in = input();
    std::array<orv::Input::ActionReading, kFlightActionCount> readings;
    flight_actions_.read_all(*in, readings.data());
    for (int i = 0; i < kFlightActionCount; ++i) {
        const orv::Input::ActionReading& r = readings[static_cast<size_t>(i)];
        ActionInput& st = inputs_[static_cast<FlightAction>(i)];
        st.pressed = r.pressed;
        st.just_pressed = r.just_pressed;
        st.just_released = r.just_released;
        st.strength = r.strength;
    }
}

void FS::build_env(GameManager* gm) {
    if (gm) {
        env_.flight_scene = gm->currentSCN == 2;
        env_.mobile = gm->mobile;
        env_.droid = gm->droid;
        env_.arrivePause = gm->arrivePause;
        env_.aiOnFocus = gm->aiOnFocus;
        env_.CoPilot_Mode = gm->CoPilot_Mode;
        env_.RadioCompassMode = gm->RadioCompassMode;
        env_.adf_tuned = gm->adf.valid();
        env_.adfPosition = gm->adfPosition;
        env_.finalLeg = gm->finalLeg;
        env_.windy = gm->windy;
    }
    const FlightSceneLink* link = scene_link_.get();
    env_.usingVStick = link && link->using_vstick();
    env_.game_speed = tree()->time_scale();
    // The ray's last cast was made before the world moved: cast it again.
    if (colliders_off_ && ray_.valid()) ray_->force_raycast_update();
    if (ray_.valid() && ray_->is_colliding()) {
        env_.ray_hit = true;
        env_.ray_point = to_parent_point(ray_->get_collision_point());
        env_.ray_normal = to_parent_dir(ray_->get_collision_normal());
    } else {
        env_.ray_hit = false;
    }
    env_.sea_level_y = seaLevel.valid() ? to_parent_point(seaLevel->global_position()).y : 0.0;
    // The gear flag from the animation manager's script; a manager without
    // one keeps the flag its scene gave it.
    env_.gearFlag = 0;
    if (const GearFlagLink* anim = anim_.get()) {
        env_.gearFlag = anim->gear_flag();
    } else if (const orv::Node* node = anim_node_.get()) {
        const orv::Value& props = node->extra_properties();
        if (auto it = props.find("gearFlag"); it != props.end() && it->is_number_integer())
            env_.gearFlag = it->get<int>();
    }
    env_.has_hud = label_data_.valid();
    const float* a = input()->accelerometer();
    env_.accelerometer = {a[0], a[1], a[2]};
    if (world_script_.valid() && !env_.set_wind) {
        orv::Handle<orvanta::world> w = world_script_;
        env_.set_wind = [w]() { return w.valid() ? w->set_wind() : glm::vec3(0.0f); };
    }
}

glm::vec3 FS::rotation_of(const orv::Node3D& n, AnglesSeen& seen) {
    if (!seen.valid || seen.serial != n.transform_serial()) {
        seen.degrees = n.rotation_degrees();
        seen.serial = n.transform_serial();
        seen.valid = true;
    }
    return seen.degrees;
}

void FS::pull_from_nodes() {
    xform = transform();
    if (cg_.valid()) {
        const glm::vec3 r = rotation_of(*cg_, cg_seen_);
        cg_pitch = r.x;
        cg_roll = r.z;
    }
    if (move_parts_.valid()) moveParts_pitch = rotation_of(*move_parts_, move_parts_seen_).x;
    if (fx_.valid()) fx_pitch = rotation_of(*fx_, fx_seen_).x;
    if (camera_.valid()) {
        cam_v_offset = camera_->v_offset;
        cam_h_offset = camera_->h_offset;
    }
}

void FS::pull_ground_points() {
    // The points in the plane's own space, through one inverse of its place
    // (kept by the node until it moves).
    if (ray_.valid() || ray_ref_.valid() || pos_ground_.valid()) {
        const orv::Transform3D from_global = global_transform_inverse();
        if (ray_.valid()) ray_origin_local = from_global.xform(ray_->global_position());
        if (ray_ref_.valid()) ray_ref_local = from_global.xform(ray_ref_->global_position());
        if (pos_ground_.valid()) pos_ground_local = from_global.xform(pos_ground_->global_position());
    }
}

void FS::push_to_nodes(bool before_move) {
    set_transform(xform);
    // Only a changed angle is written: the same angles give the same turn.
    const auto set_pitch_roll = [](orv::Node3D* n, AnglesSeen& seen, double pitch_deg,
                                   const double* roll_deg) {
        const glm::vec3 was = rotation_of(*n, seen);
        glm::vec3 r = was;
        r.x = static_cast<float>(pitch_deg);
        if (roll_deg) r.z = static_cast<float>(*roll_deg);
        if (r == was) return;
        n->set_rotation_degrees(r);
    };
    if (cg_.valid()) set_pitch_roll(cg_.get(), cg_seen_, cg_pitch, &cg_roll);
    if (move_parts_.valid()) set_pitch_roll(move_parts_.get(), move_parts_seen_, moveParts_pitch, nullptr);
    if (fx_.valid()) set_pitch_roll(fx_.get(), fx_seen_, fx_pitch, nullptr);
    if (camera_.valid()) {
        camera_->v_offset = static_cast<float>(cam_v_offset);
        camera_->h_offset = static_cast<float>(cam_h_offset);
    }
    // The ground frame is placed again after the move, from the place the
    // move ends at. A frame with nothing under it is read by nothing during
    // the move, so its place before the move is never seen and is left out.
    const bool frame_unseen = before_move && follower_.valid() && follower_->child_count() == 0;
    if (follower_.valid() && !frame_unseen) {
        const orv::Node3D* p = parent_3d();
        const orv::Transform3D local(follower, follower_origin);
        follower_->set_global_transform(p ? p->global_transform() * local : local);
    }
    if (!plane_shown && visible()) hide();
}

void FS::move_body(glm::vec3 velocity, double dt) {
    const orv::Node3D* p = parent_3d();
    const glm::vec3 v = p ? p->global_transform().basis * velocity : velocity;
    move_and_slide_delta(dt, v, glm::vec3(0.0f, 1.0f, 0.0f));
    xform = transform();
    // While the colliders are off for an origin shift the move touches
    // nothing; the contacts from before the shift stand, so a plane on the
    // ground does not count as airborne for that update.
    if (colliders_off_) return;
    env_.moved = true;
    env_.contacts.clear();
    for (const orv::KinematicCollision3D& c : slide_collisions())
        env_.contacts.push_back({c.collider_layer, c.collider_name, to_parent_dir(c.normal)});
}

void FS::hide_check_list() {
    orv::Control* cl = check_list_ui_.get();
    if (!cl) return;
    glm::vec4 m = cl->modulate();
    if (m.a == 1.0f) {
        m.a = 0.0f;
        cl->set_modulate(m);
    }
    const GameManager* gm = game_manager_.get();
    if (gm && gm->mobile && status_screen_.valid()) status_screen_->show();
}

void FS::apply_events(GameManager* gm) {
    orv::Input* in = input();
    for (const TiltPress& p : events_.tilt) {
        if (p.press)
            in->action_press(action_key(p.action), p.strength);
        else
            in->action_release(action_key(p.action));
    }
    if (gm && env_.CoPilot_Mode != gm->CoPilot_Mode) gm->CoPilot_Mode = env_.CoPilot_Mode;

    if (events_.has_warnings) {
        const auto write_label = [](const HudLabel& l, const HudLabelOut& out) {
            if (out.set) write_text(l, out.text, out.color);
        };
        const FlightWarnings& w = events_.warnings;
        write_label(labelFAIL, w.failure);
        write_label(labelControls, w.autopilot);
        write_label(labelGear, w.gear);
        write_label(labelStall, w.stall);
        write_label(labelTime, w.time);
        write_label(labelFlaps, w.flaps);
        write_label(labelADF, w.beacon);
        write_label(LabelDistance, w.distance);
        for (int i = 0; i < w.hide_check_list; ++i) hide_check_list();
    }
    if (events_.has_hud_text) {
        write_text(label_data_, events_.hud.data, nullptr);
        if (events_.hud.top_set) write_text(labelTop, events_.hud.top, nullptr);
    }

    FlightSceneLink* link = scene_link_.get();
    if (!events_.ticks.empty()) {
        CheckListLink* cl = link ? link->check_list_link() : nullptr;
        if (cl) {
            for (const char* t : events_.ticks) cl->set_param(t);
        } else {
            note_missing("check list");
        }
    }
    for (bool hitw : events_.crashes) {
        if (link)
            link->call_destruct(hitw);
        else
            note_missing("flight scene root for the crash");
    }
    if (events_.has_debug_text) write_text(debug_label_, events_.debug_text, nullptr);
    // The early line tells the sounds nothing.
    if (is_lineage(variant)) return;
    if (PlaneSoundsLink* snd = sounds_.get()) snd->stress(events_.stress);
}

void FS::_physics_process(double delta) {
    Base::_physics_process(delta);
    GameManager* gm = game_manager();
    pull_from_nodes();
    build_env(gm);
    // The ground branch reads the plane's own points only with the ray on
    // the ground and the gear down; in the air they are not measured.
    if (env_.ray_hit && env_.gearFlag == 0) pull_ground_points();
    read_inputs();
    events_.clear();
    if (const auto v = flight_update_begin(*this, inputs_, env_, delta, events_)) {
        push_to_nodes(true);
        move_body(*v, delta);
    }
    flight_update_end(*this, inputs_, env_, delta, events_);
    push_to_nodes(false);
    apply_events(gm);
}

}  // namespace orvanta
