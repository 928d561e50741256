// orvanta-dev: opens any scene by path, in a window or headless, and can
// write a screenshot after a number of frames. Used by developers and by the
// smoke tests and benchmarks.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dev_launcher.h"
#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/gplay/scene/flight_scene_nodes.h"
#include "game/managers/world.h"
#include "game/managers/world_maps.h"
#include "game/managers/world_viewer.h"
#include "game/plane/parts/FailureSys.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/log.h"
#include "orv/os.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/control.h"

namespace {

// Goes to stdout both for --help and after a bad option. Defaults such as A319 or orbit 30 are
// plain words in this text, so a changed initial value in main needs the same change here.
void usage() {
    std::puts(
        "usage: orvanta-dev [options] [SCENE]\n"
        "  SCENE               scene path under the content folder (default: the start scene)\n"
        "  --headless          no window; fixed 1/60 s steps; draws offscreen when possible\n"
        "  --frames N          quit after N frames\n"
        "  --screenshot FILE   write a PNG of the last frame before quitting\n"
        "  --size WxH          window or offscreen size (default 1280x720)\n"
        "  --hidden            create the window hidden\n"
        "  --locale LANG       translation language (en, fr, es, pt, de, zh, ja)\n"
        "  --print-first-frame print the seconds from process start to the first drawn frame\n"
        "  --world NAME        open the flight world NAME (Scena_SEA, Scena_SS, Scena_BR, ScenaTraining,\n"
        "                      Scena, Scena2, Scena3) with a plane parked and an orbiting camera\n"
        "  --plane NAME        the parked aircraft (default A319)\n"
        "  --airport CODE      where it is parked (default: the world's first airport)\n"
        "  --weather N         weather preset 0..6 (4 and 6 are night; default 0; in a --flight:\n"
        "                      drawn as the game draws it unless given)\n"
        "  --bad-weather       the bad-weather look of that preset (also in a --flight)\n"
        "  --rain              let the rain fall whatever the preset's chance (also in a --flight)\n"
        "  --orbit DEG         the camera's start angle round the plane (default 30)\n"
        "  --chase             a still camera behind the plane along its heading (--orbit turns it)\n"
        "  --distance D        the camera's distance from the plane in world units (default 14)\n"
        "  --focus X,Y,Z       turn the camera round this world point instead of the plane\n"
        "  --pitch DEG         the camera's angle below the horizon, -89..89 (default 14)\n"
        "  --flight MAP        fly in the flight scene of MAP, opened through the loading screen as the\n"
        "                      game opens it (uses the saved career, or starts one)\n"
        "  --mode M            the flight's mode: free (default), route, training, followpath, fire, cargo\n"
        "  --plane NAME|ID     the flown aircraft (default A319)\n"
        "  --route N           the route flown (default: the map's first route; training: route 0)\n"
        "  --direct            open the flight scene at once, without the loading screen\n"
        "  --key K:FROM:TO     hold keyboard key K (e.g. Up, Left, Space, W) from frame FROM to frame TO,\n"
        "                      through the GUI as a player's key; may be repeated\n"
        "  --pad B:FROM:TO     hold game pad button B (a, b, x, y, start, dpup, dpdown, dpleft, dpright,\n"
        "                      leftshoulder, ...) of a pad connected for it; may be repeated\n"
        "  --act A:FROM:TO[:S] press input action A at frame FROM, release it at frame TO (strength S,\n"
        "                      default 1); may be repeated, e.g. to fly a scripted take-off with --frames\n"
        "  --shot N:FILE       also write a PNG of frame N; may be repeated\n"
        "  --click N:PATH      click the control at PATH (or of that node name) on the screen open at\n"
        "                      frame N (pressed at frame N, released at N+1); may be repeated, e.g. to\n"
        "                      reach a page or see the ATC button's off state (atc_btn)\n"
        "  --fail S:N          make system S (engine, hydraulics, avionics) of the flown plane fail at\n"
        "                      frame N of a flight, as its random failure would; may be repeated\n"
        "  --phone             run as an Android phone (420 dpi, touch screen, a notch of 80 px on the\n"
        "                      left) in a 2400x1080 window unless --size is given; the mouse's left and\n"
        "                      right buttons are touches 0 and 1 where there is no touch screen, and\n"
        "                      I/K (top away/towards you) and J/L (left/right) tilt the phone\n"
        "  --touch F:X,Y:FROM:TO[:X2,Y2]  touch index F down at design point X,Y (1920x1080) at frame\n"
        "                      FROM, dragged in a straight line to X2,Y2 by frame TO if given, lifted\n"
        "                      at TO; may be repeated (fingers may overlap)\n"
        "  --tilt P,R:FROM:TO  with --phone, hold the phone tilted P degrees top away and R degrees to\n"
        "                      the right of rest from frame FROM to TO, then let it ease back\n");
    orvanta::dev::print_tables(stdout);
}

// Accepts a whole decimal number and nothing else: "12x", an empty text, a leading plus or blank
// and a value too large for int all fail. `out` may be changed even then ("12x" leaves 12), so
// callers must give up on false.
bool parse_int(const char* s, int& out) {
    auto r = std::from_chars(s, s + std::strlen(s), out);
    return r.ec == std::errc() && *r.ptr == '\0';
}

// The flight mode: GameManager set as the flight selection leaves it, then
// the flight scene through the loading screen (or at once).
// `weather` >= 0 fixes the weather preset the world would draw, and
// `bad_weather` sets its bad-weather look.
bool open_flight(orv::Engine& engine, const orvanta::FlightLaunch& launch, bool direct, int weather,
                 bool bad_weather, bool rain) {
    auto* gm = dynamic_cast<orvanta::GameManager*>(engine.tree().global("GameManager"));
    if (!gm) return false;
    // The career comes first, since the routes are made for the maps it owns; prepare_flight
    // follows the routes, because launch.route picks one of them.
    if (!gm->has_career()) gm->load_game();
    // The routes of the owned maps, as the flight selection draws them.
    gm->run_route_generator();
    std::string error;
    if (!orvanta::prepare_flight(*gm, launch, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    // A route or training flight carries in the destination's beacon and
    // runway course, as the briefing and the training choice leave them.
    if (!gm->freeFlightMode)
        if (const orvanta::Route* r = gm->_dataRoutes.at(gm->route_selected)) {
            // value_or falls back to the current value, so a destination that has no beacon or no
            // course leaves that setting as it was.
            gm->setADF = gm->get_adf(r->END).value_or(gm->setADF);
            gm->setCourse = gm->get_course(r->END).value_or(gm->setCourse);
        }
    // main passes -1 when --weather was not given, which leaves the draw to the world.
    gm->fixedWeather = weather;
    // Set before the scene opens: through the loading screen the world is
    // made frames later, and it reads these when it draws its weather.
    gm->fixedRain = rain;
    // Sets the flag but does not clear it, so without --bad-weather the value already in
    // GameManager stands.
    if (bad_weather) gm->badWeather = true;
    const std::string target = orvanta::flight_scene_path(launch.map);
    if (direct) return engine.tree().change_scene_now(target);
    // The loading screen gets its target through goScene, so this is set before that screen opens.
    // True then means that the loading screen opened; the flight scene itself comes up in later
    // frames.
    gm->goScene = target;
    return engine.tree().change_scene_now(orvanta::scenes::kLoading);
}

// The world mode: the plane parked at the airport's start position as the
// flight scene places it, the chosen weather, and the outside camera turning
// round the plane.
bool open_world_view(orv::Engine& engine, const std::string& plane, const std::string& airport, int weather,
                     bool bad_weather, bool rain, double orbit, double distance, double pitch,
                     const glm::vec3* focus, bool chase) {
    // Works on the current scene, so main calls this after change_scene_now. No scene and a scene
    // without a World node end in the same message.
    orv::Node* scene = engine.tree().current_scene();
    auto* w = scene ? dynamic_cast<orvanta::world*>(scene->find_node("World")) : nullptr;
    if (!w) {
        std::fprintf(stderr, "the scene has no World\n");
        return false;
    }
    // The viewer shows the world alone: the flight scene's controller neither
    // shifts the world nor shows its cockpit layers here.
    orvanta::show_world_alone(scene);
    orv::Node3D* parked = orvanta::park_plane(w, plane, airport);
    w->apply_weather(weather, bad_weather);
    w->canfind = true;  // rain and night as in a flight
    if (rain) w->let_rain_fall();
    // Configured while this function owns it, then handed to the world at the end. Its target
    // names a node: its own default when a plane is parked, the airport's INSTANCER when none
    // could be, or the ViewFocus marker when a focus point is given, which wins over both.
    auto viewer = std::make_unique<orvanta::WorldOrbitViewer>();
    viewer->set_name("OrbitViewer");
    if (!parked) viewer->target = airport + "/INSTANCER";  // still look at the airport
    if (focus) {
        auto* spot = w->add<orv::Node3D>("ViewFocus");
        spot->set_position(*focus);
        viewer->target = "ViewFocus";
    }
    viewer->distance = distance;
    // The option counts degrees below the horizon as positive and the viewer the other way, so 14
    // is stored as -14.
    viewer->pitch = -pitch;
    if (chase && parked) {
        // Still, behind the plane along its heading, as the chase camera sits.
        const glm::vec3 back = parked->global_transform().basis[2];
        // Heading of the plane's third axis, plus half a turn, plus --orbit. For an axis of (0, 0,
        // 1) atan2 gives 0 and the default orbit of 30 ends at 210; for (1, 0, 0) it gives 90 and
        // ends at 300.
        orbit += glm::degrees(std::atan2(back.x, back.z)) + 180.0;
        viewer->degrees_per_second = 0;
    }
    viewer->place(orbit);
    w->add_child(std::move(viewer));
    return true;
}

// An input action held over a span of frames (--act).
struct ScriptedAction {
    // --key and --pad fill this too, with the name of the key or button. main looks that name up
    // and sets keycode or pad_button, whose start values 0 and -1 mean "not this kind".
    std::string action;
    int from = 0, to = 0;
    float strength = 1.0f;
    int keycode = 0;      // a keyboard key instead of an action (--key)
    int pad_button = -1;  // a game pad button instead of an action (--pad)
};

bool parse_act(const std::string& v, ScriptedAction& out) {
    char name[64] = {};
    float strength = 1.0f;
    // %63[^:] leaves room for the closing zero in `name`. "Up:10:20" fills three values and keeps
    // strength 1, "Up:10:20:0.5" fills four; a name longer than 63 characters stops the scan after
    // one value and is refused.
    const int n = std::sscanf(v.c_str(), "%63[^:]:%d:%d:%f", name, &out.from, &out.to, &strength);
    if (n < 3 || out.from < 0 || out.to < out.from || strength <= 0.0f || strength > 1.0f) return false;
    out.action = name;
    out.strength = strength;
    return true;
}

// Presses and releases the scripted actions due at this frame, as input
// events, so that they reach the scripts the way a player's keys do.
void apply_actions(orv::SceneTree& tree, const std::vector<ScriptedAction>& acts, int frame) {
    for (const ScriptedAction& a : acts) {
        // Events go out at the two ends of the span and not between: for 10:20, a press at frame
        // 10 and a release at frame 20.
        if (frame != a.from && frame != a.to) continue;
        orv::InputEvent e;
        e.pressed = frame == a.from;
        // The pad is tested first, then the key; an entry with neither is an action. Strength
        // travels with actions alone.
        if (a.pad_button >= 0) {
            // The first pad, connected once the first of its presses is due.
            if (tree.input().connected_pads().empty()) tree.input().pad_connected(0, "orvanta-dev pad");
            e.type = orv::InputEventType::PadButton;
            e.device = 0;
            e.button = a.pad_button;
        } else if (a.keycode != 0) {
            // A key goes through the GUI first, as a player's key press does.
            e.type = orv::InputEventType::Key;
            e.keycode = a.keycode;
        } else {
            e.type = orv::InputEventType::Action;
            e.action = a.action;
            e.strength = e.pressed ? a.strength : 0.0f;
        }
        tree.push_input(std::move(e));
    }
}

// A mouse click on a control of the screen open at its frame (--click).
struct ScriptedClick {
    int frame = 0;
    std::string path;
    glm::vec2 at{0.0f};  // where it was pressed, in the design space
};

// Presses the left button over the control's centre at its frame and
// releases it at the next, as a player's click reaches the screen.
void apply_clicks(orv::SceneTree& tree, std::vector<ScriptedClick>& clicks, int frame) {
    // A click at frame 10 sends the press at 10 and the release at 11, so a run needs --frames 12
    // or more to include both. The list is not const because the press stores its point for the
    // release.
    for (ScriptedClick& c : clicks) {
        if (frame != c.frame && frame != c.frame + 1) continue;
        orv::InputEvent e;
        e.type = orv::InputEventType::MouseButton;
        e.button = 1;
        e.pressed = frame == c.frame;
        if (e.pressed) {
            orv::Node* screen = tree.current_scene();
            // Tried as a path first, then as a bare node name. The cast further down gives null
            // for a null target too, so a missing node and one that is no Control share one
            // message.
            orv::Node* target = screen ? screen->get_node(c.path) : nullptr;
            if (!target && screen) target = screen->find_node(c.path);
            auto* control = dynamic_cast<orv::Control*>(target);
            if (!control) {
                std::fprintf(stderr, "frame %d: no control '%s' on the open screen\n", frame, c.path.c_str());
                continue;
            }
            // Kept for the release rather than computed again there, since the press may have
            // moved the control or opened another screen.
            c.at = control->global_rect().center();
        }
        e.position = c.at;
        tree.push_input(std::move(e));
    }
}

// A finger on the screen over a span of frames (--touch), and a held tilt (--tilt).
struct ScriptedTouch {
    int finger = 0, from = 0, to = 0;
    glm::vec2 at{0.0f}, to_point{0.0f};
};

// Five values mean a finger held in place, seven a drag. Six (X2 without Y2) is refused, and the
// final %c makes it eight when text follows Y2. `to` must be greater than `from`, because
// apply_touches divides by their difference.
bool parse_touch(const std::string& v, ScriptedTouch& t) {
    float x2 = 0, y2 = 0;
    char end = 0;
    const int n = std::sscanf(v.c_str(), "%d:%f,%f:%d:%d:%f,%f%c", &t.finger, &t.at.x, &t.at.y, &t.from,
                              &t.to, &x2, &y2, &end);
    if ((n != 5 && n != 7) || t.finger < 0 || t.finger > 9 || t.from < 0 || t.to <= t.from) return false;
    t.to_point = n == 7 ? glm::vec2(x2, y2) : t.at;
    return true;
}

// The finger's press, its drag frame by frame, and its lift, as a phone's touches reach the game.
void apply_touches(orv::SceneTree& tree, const std::vector<ScriptedTouch>& touches, int frame) {
    for (const ScriptedTouch& t : touches) {
        if (frame < t.from || frame > t.to) continue;
        // Share of the way covered, 0 at `from` and 1 at `to`. A drag from x 100 to x 300 over
        // frames 10 to 20 has 0.5 on frame 15, so x is 200.
        const float k = static_cast<float>(frame - t.from) / static_cast<float>(t.to - t.from);
        orv::InputEvent e;
        e.type = orv::InputEventType::Touch;
        e.finger = t.finger;
        e.position = t.at + (t.to_point - t.at) * k;
        // The first frame is a press, those between are drags, and the last is a lift at the end
        // point. A span of 10 to 11 has a press and a lift with no drag.
        e.pressed = frame < t.to;
        e.is_drag = frame > t.from && frame < t.to;
        if (e.is_drag && t.to_point == t.at) continue;  // a finger held still sends nothing
        tree.push_input(std::move(e));
    }
}

struct ScriptedTilt {
    float pitch = 0, roll = 0;
    int from = 0, to = 0;
};

void apply_tilts(orv::Engine& engine, const std::vector<ScriptedTilt>& tilts, int frame) {
    for (const ScriptedTilt& t : tilts) {
        if (frame == t.from) engine.tilt_stand_in().hold(t.pitch, t.roll);
        if (frame == t.to) engine.tilt_stand_in().release_hold();
    }
}

// A failure of the flown plane forced at a frame (--fail).
struct ScriptedFailure {
    orvanta::FailSystem system = orvanta::FailSystem::Engine;
    int frame = 0;
};

bool parse_fail(const std::string& v, ScriptedFailure& out) {
    // The colon is tested for first, so the text after it is read just when there is one.
    // "engine:120" gives frame 120; "engine:" and "engine:1.5" fail in parse_int.
    const size_t colon = v.find(':');
    if (colon == std::string::npos || !parse_int(v.c_str() + colon + 1, out.frame) || out.frame < 0)
        return false;
    const std::string name = v.substr(0, colon);
    if (name == "engine")
        out.system = orvanta::FailSystem::Engine;
    else if (name == "hydraulics")
        out.system = orvanta::FailSystem::Hydraulics;
    else if (name == "avionics")
        out.system = orvanta::FailSystem::Avionics;
    else
        return false;
    return true;
}

// Schedules the failures due at this frame on the flown plane's failure
// system, to fire in its next update.
void apply_failures(orv::SceneTree& tree, const std::vector<ScriptedFailure>& fails, int frame) {
    for (const ScriptedFailure& f : fails) {
        if (frame != f.frame) continue;
        orv::Node* screen = tree.current_scene();
        // Looked up at the frame itself, so the flight scene has to be open by then. A frame that
        // falls in the loading screen prints the message, and the failure is not tried again.
        auto* sys = screen ? dynamic_cast<orvanta::FailureSys*>(screen->find_node("FailureSys")) : nullptr;
        if (!sys) {
            std::fprintf(stderr, "frame %d: no FailureSys on the open screen\n", frame);
            continue;
        }
        sys->schedule(f.system, 1e-6);
    }
}

}  // namespace

// Runs in stages: read the options, set the phone profile, start the engine and the game, install
// the script swaps, open the scene, step frames, report. Exit code 2 stands for a bad option,
// switch or world name, 1 for something that could not start, open or be written; otherwise the
// code comes from the scene tree or engine.run().
int main(int argc, char** argv) {
    orv::EngineConfig config;
    std::string scene;  // the start scene of the profile unless one is named
    bool phone = false, sized = false;
    std::vector<ScriptedTouch> touches;
    std::vector<ScriptedTilt> tilts;
    std::string screenshot;
    std::string locale;
    // -1 means no limit: main then hands over to engine.run().
    int frames = -1;
    bool print_first = false;
    std::string world_name, plane_name = "A319", airport;
    orvanta::FlightLaunch flight;
    bool flying = false, direct = false;
    int weather = 0;
    // Needed beside `weather` because 0 is a real preset: the world view uses it by default, while
    // a flight passes -1 unless the option was given.
    bool weather_given = false;
    bool bad_weather = false;
    bool rain = false;
    double orbit = 30.0;
    double pitch = 14.0;
    glm::vec3 focus{0.0f};
    // A flag of its own, as 0,0,0 is a valid point to look at.
    bool has_focus = false;
    bool chase = false;
    int distance = 14;
    std::vector<ScriptedAction> acts;
    std::vector<std::pair<int, std::string>> shots;
    std::vector<ScriptedClick> clicks;
    std::vector<ScriptedFailure> fails;
    std::vector<std::string> olds;  // --old switches
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i on to the option's value, so the loop does not read it again as an option; null
        // at the end of the line. The value may start with a minus, as in "--pitch -20".
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else if (a == "--headless") {
            config.backend = orv::EngineConfig::Backend::Headless;
        } else if (a == "--frames") {
            const char* v = next();
            // The comma prints the usage and then yields 2 as the result. 0 frames is allowed: the
            // scene opens and no frame is run.
            if (!v || !parse_int(v, frames) || frames < 0) return usage(), 2;
        } else if (a == "--screenshot") {
            const char* v = next();
            if (!v) return usage(), 2;
            screenshot = v;
        } else if (a == "--size") {
            const char* v = next();
            int w = 0, h = 0;
            if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return usage(), 2;
            config.width = w;
            config.height = h;
            sized = true;
        } else if (a == "--hidden") {
            config.hidden = true;
        } else if (a == "--locale") {
            const char* v = next();
            if (!v) return usage(), 2;
            locale = v;
        } else if (a == "--print-first-frame") {
            print_first = true;
        } else if (a == "--world" || a == "--plane" || a == "--airport") {
            const char* v = next();
            if (!v) return usage(), 2;
            (a == "--world" ? world_name : a == "--plane" ? plane_name : airport) = v;
        } else if (a == "--flight" || a == "--mode") {
            const char* v = next();
            if (!v) return usage(), 2;
            (a == "--flight" ? flight.map : flight.mode) = v;
            if (a == "--flight") flying = true;
        } else if (a == "--route") {
            const char* v = next();
            if (!v || !parse_int(v, flight.route) || flight.route < 0) return usage(), 2;
        } else if (a == "--act") {
            const char* v = next();
            ScriptedAction act;
            if (!v || !parse_act(v, act)) return usage(), 2;
            acts.push_back(act);
        } else if (a == "--pad") {
            const char* v = next();
            // parse_act leaves the button's name in `action` and the lookup makes it a number,
            // negative for an unknown name. --key works alike, but there 0 means unknown.
            ScriptedAction pad;
            if (!v || !parse_act(v, pad) || (pad.pad_button = orv::pad_button_from_name(pad.action)) < 0)
                return usage(), 2;
            acts.push_back(pad);
        } else if (a == "--key") {
            const char* v = next();
            ScriptedAction key;
            if (!v || !parse_act(v, key) || (key.keycode = orv::key_from_name(key.action)) == 0)
                return usage(), 2;
            acts.push_back(key);
        } else if (a == "--shot") {
            const char* v = next();
            // The first colon splits number and file, so "60:a:b.png" writes frame 60 to
            // "a:b.png". colon[1] is the zero byte when the file name is empty, which is refused.
            const char* colon = v ? std::strchr(v, ':') : nullptr;
            int at = 0;
            if (!colon || std::sscanf(v, "%d:", &at) != 1 || at < 0 || !colon[1]) return usage(), 2;
            shots.emplace_back(at, colon + 1);
        } else if (a == "--click") {
            const char* v = next();
            const char* colon = v ? std::strchr(v, ':') : nullptr;
            ScriptedClick click;
            if (!colon || std::sscanf(v, "%d:", &click.frame) != 1 || click.frame < 0 || !colon[1])
                return usage(), 2;
            click.path = colon + 1;
            clicks.push_back(click);
        } else if (a == "--fail") {
            const char* v = next();
            ScriptedFailure fail;
            if (!v || !parse_fail(v, fail)) return usage(), 2;
            fails.push_back(fail);
        } else if (a == "--old") {
            // Checked while reading the options, so a mistyped name ends the run before the engine
            // starts. install_old_switches tests the classes themselves, after the boot.
            const char* v = next();
            if (!v || !orvanta::dev::find_old_switch(v))
                return std::fprintf(stderr, "unknown --old switch '%s'\n", v ? v : ""), usage(), 2;
            olds.emplace_back(v);
        } else if (a == "--list-dev") {
            // Answers from the constant tables before an engine is made, so it needs no window.
            orvanta::dev::print_list(stdout);
            return 0;
        } else if (a == "--phone") {
            phone = true;
        } else if (a == "--touch") {
            const char* v = next();
            ScriptedTouch t;
            if (!v || !parse_touch(v, t)) return usage(), 2;
            touches.push_back(t);
        } else if (a == "--tilt") {
            const char* v = next();
            ScriptedTilt t;
            // Has to stay unread: four values are a complete tilt, and a fifth means that text
            // follows the last number. --focus uses the same check with three.
            char end = 0;
            if (!v || std::sscanf(v, "%f,%f:%d:%d%c", &t.pitch, &t.roll, &t.from, &t.to, &end) != 4 ||
                t.from < 0 || t.to <= t.from)
                return usage(), 2;
            tilts.push_back(t);
        } else if (a == "--direct") {
            direct = true;
        } else if (a == "--weather") {
            const char* v = next();
            if (!v || !parse_int(v, weather) || weather < 0 || weather > 6) return usage(), 2;
            weather_given = true;
        } else if (a == "--distance") {
            const char* v = next();
            if (!v || !parse_int(v, distance) || distance <= 0) return usage(), 2;
        } else if (a == "--bad-weather") {
            bad_weather = true;
        } else if (a == "--rain") {
            rain = true;
        } else if (a == "--chase") {
            chase = true;
        } else if (a == "--orbit") {
            const char* v = next();
            int deg = 0;
            if (!v || !parse_int(v, deg)) return usage(), 2;
            orbit = deg;
        } else if (a == "--focus") {
            const char* v = next();
            char end = 0;
            if (!v || std::sscanf(v, "%f,%f,%f%c", &focus.x, &focus.y, &focus.z, &end) != 3)
                return usage(), 2;
            has_focus = true;
        } else if (a == "--pitch") {
            const char* v = next();
            int deg = 0;
            if (!v || !parse_int(v, deg) || deg < -89 || deg > 89) return usage(), 2;
            pitch = deg;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "unknown option '%s'\n", a.c_str());
            usage();
            return 2;
        } else {
            // A later scene path replaces an earlier one, and an empty argument brings back the
            // start scene.
            scene = a;
        }
    }

    if (phone) {
        // --size wins whichever option came first, because this runs after the whole command line
        // was read. The profile is made from the final numbers.
        if (!sized) config.width = 2400, config.height = 1080;
        // Set before the boot: GameManager reads the platform as it starts.
        orv::PlatformProfile p = orv::phone_profile(config.width, config.height);
        p.tilt_keys = true;
        orv::os().set_profile(p);
    }
    // Asked for after the profile is set, since the start scene depends on it.
    if (scene.empty()) scene = orvanta::scenes::start_scene();
    orv::Engine engine(config);
    if (!engine.init(orv::executable_path())) return 1;
    if (!locale.empty()) orv::TranslationServer::get().set_locale(locale);
    orvanta::boot_game(engine.tree());
    if (auto* gm = dynamic_cast<orvanta::GameManager*>(engine.tree().global("GameManager")))
        gm->developer = true;
    // Has to come before the first scene opens: a swap acts when a scene file names the live
    // script, so a scene opened earlier would keep the live one.
    if (std::string error; !orvanta::dev::install_old_switches(olds, &error))
        return std::fprintf(stderr, "%s\n", error.c_str()), 2;
    if (!world_name.empty()) {
        const orvanta::WorldMap* map = orvanta::find_world_map(world_name);
        if (!map) {
            std::fprintf(stderr, "unknown world '%s'\n", world_name.c_str());
            return 2;
        }
        // Replaces a scene path given on the command line. The default airport below relies on the
        // map listing at least one.
        scene = orvanta::scenes::flight_scene(world_name);
        if (airport.empty()) airport = map->airports.front();
    }
    if (flying) {
        flight.plane = plane_name;
        if (!open_flight(engine, flight, direct, weather_given ? weather : -1, bad_weather, rain)) return 1;
    } else if (!engine.tree().change_scene_now(scene)) {
        return 1;
    }
    if (!world_name.empty() && !open_world_view(engine, plane_name, airport, weather, bad_weather, rain,
                                                orbit, distance, pitch, has_focus ? &focus : nullptr, chase))
        return 1;

    int code = 0;
    // Scripted input, failures and --shot files belong to this counted loop; without --frames,
    // engine.run() takes over and they are not applied.
    if (frames >= 0) {
        for (int f = 0; f < frames; ++f) {
            // Frames count from 0, and the events of frame f are pushed before f is stepped, so
            // that frame already sees them.
            apply_actions(engine.tree(), acts, f);
            apply_clicks(engine.tree(), clicks, f);
            apply_failures(engine.tree(), fails, f);
            apply_touches(engine.tree(), touches, f);
            apply_tilts(engine, tilts, f);
            // Headless takes one fixed step. In a window, frame() returning false ends the loop at
            // once, before the shots of that frame.
            if (config.backend == orv::EngineConfig::Backend::Headless) {
                engine.step(1);
            } else if (!engine.frame(1.0 / 60)) {
                break;
            }
            if (f == 0 && print_first) {
                std::printf("first-frame %.6f\n", engine.first_frame_time());
                std::fflush(stdout);
            }
            // After the step, so the picture shows frame f. A shot that cannot be written is
            // reported and the run goes on, while a failed --screenshot at the end returns 1.
            for (const auto& [at, file] : shots)
                if (at == f && !engine.screenshot(file))
                    std::fprintf(stderr, "could not write %s\n", file.c_str());
            // Tested after the shots, so those of the last frame are still written.
            if (engine.tree().quit_requested()) break;
        }
        code = engine.tree().exit_code();
    } else {
        code = engine.run();
    }
    // Late enough for the use counts to be complete. The returned number is dropped: an unused
    // switch warns but does not change the exit code.
    orvanta::dev::warn_unused_old_switches(olds);
    if (!screenshot.empty() && !engine.screenshot(screenshot)) return 1;
    return code;
}
