/*
 * Builds the save dictionary a new career starts from, derives the check value and time stamp
 * stored with a save, and repairs a loaded save in place. Repairs run through one Checker, which
 * looks up a key, tests its value, writes a fallback over a bad one and collects a line of text
 * for each change. The fallbacks mostly come from the same default dictionary, so defaults and
 * accepted ranges have to agree. Within the fleet the order matters: the plane list is settled
 * first, the lists that run parallel to it are then fitted to its length, and unknown planes are
 * removed last.
 */
#include "game/data/save_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/data/career.h"
#include "game/data/json_text.h"
#include "game/data/person_records.h"

namespace orvanta {

using orv::Value;

// The dictionary is a function-local static filled by a lambda on the first call, so references
// into it, such as those default_of returns, stay valid while the program runs.
const Value& default_save_data() {
    static const Value defaults = [] {
        Value d = Value::object();
        Value player = Value::object();
        player["name"] = "Mr.Commander";
        player["cash"] = 418000;
        player["level"] = 1;
        player["xpPoints"] = 0;
        player["hours"] = 0;
        player["firefighter"] = false;
        player["fireflights"] = 0;
        player["circuit"] = 0;
        d["player"] = player;

        // A default put in by a repair is not tested again, so every value here has to lie within
        // the range or word list that check_options applies to its key.
        Value options = Value::object();
        options["music_on"] = true;
        options["pixel_mode"] = 2;
        options["graphics_set"] = 0;
        options["dbmusic"] = 0;
        options["dbgplay"] = 0;
        options["dbui"] = 0;
        options["pixelation"] = 0.7;
        options["amber_mode"] = false;
        options["language"] = "en";
        options["ctlr_sensitivity"] = 0.5;
        options["pan_cam"] = "rear";
        options["timeScale"] = 1.1;
        d["options"] = options;

        d["ticket_price"] = 1200;
        // Three planes, so each per-slot list below also holds three entries. Adding a plane here
        // means adding an entry to the condition, crew and prefix lists too, because entry s of
        // each belongs to plane s.
        d["planes_owned"] = Value::array({11, 12, 13});
        d["routes_owned"] = Value::array();
        d["maps_owned"] = Value::array({0, 1, 2});
        d["planes_condition"] = Value::array({98, 98, 98});
        d["planes_conditionAV"] = Value::array({98, 98, 98});
        d["planes_conditionHD"] = Value::array({98, 98, 98});
        d["pilot"] = "";
        const Value crew = Value::array({kPlaceholderCrew, kPlaceholderCrew, kPlaceholderCrew});
        d["pilots"] = crew;
        d["copilots"] = crew;
        d["stewards"] = crew;
        d["stewardesses"] = crew;
        d["prefix"] = Value::array({"PV001", "PV002", "PV003"});
        d["company_ID"] = 0;
        d["passagers_transported"] = 0;
        d["saved_on_Date"] = Value::object();
        d["vnumber"] = 0;
        d["npcs"] = Value::array();
        d["gameDate"] = Value::array({0, 3, 1986, 7});
        d["for_sale"] = Value::array();
        d["engineer"] = "";
        return d;
    }();
    return defaults;
}

// --- check value ---------------------------------------------------------------

int64_t check_value(double cash, size_t plane_count) {
    // Whole dollars reduced modulo a prime below 2^30 (fmod is exact), cents
    // 0-100 and the fleet size, mixed with small odd factors. The result is
    // below 2^30, so it is exact wherever the save is read.
    constexpr int64_t kModulus = 999999937;
    // NaN or infinity would leave floor, fmod and llround without a usable result, so such cash
    // counts as 0.
    if (!std::isfinite(cash)) cash = 0;
    const double whole = std::floor(cash);
    // floor rounds down, so the cents are not negative even for a debt: -0.25 splits into whole -1
    // and 75 cents. Rounding can give 100, as for 1.999.
    const auto cents = static_cast<int64_t>(std::llround((cash - whole) * 100.0));
    double w = std::fmod(whole, static_cast<double>(kModulus));
    // fmod keeps the sign of its first operand. A whole part of -1 stays -1 there and becomes
    // 999999936 here, which keeps the mix positive.
    if (w < 0) w += static_cast<double>(kModulus);
    const auto fleet = static_cast<int64_t>(plane_count % 100003);
    // With 418000 in cash and 3 planes this is 40546000 + 0 + 393213 + 7919 = 40947132, already
    // below the modulus. The largest possible sum is about 1.1e11, far inside 64 bits.
    const int64_t mix = static_cast<int64_t>(w) * 97 + cents * 8191 + fleet * 131071 + 7919;
    return mix % kModulus;
}

// Takes the two inputs out of a save that may not have been checked yet: a missing player, or cash
// that is missing or no number, counts as 0 instead of failing.
int64_t check_value(const Value& data) {
    double cash = 0;
    if (data.is_object()) {
        auto p = data.find("player");
        if (p != data.end() && p->is_object()) {
            auto c = p->find("cash");
            if (c != p->end() && c->is_number()) cash = c->get<double>();
        }
    }
    return check_value(cash, FleetView(data).size());
}

Value save_stamp(const orv::DateTime& t) {
    Value s = Value::object();
    // These seven field names are the ones check_rest tests in a loaded stamp; a field added or
    // renamed here has to change there as well.
    s["year"] = t.year;
    s["month"] = t.month;
    s["day"] = t.day;
    s["weekday"] = t.weekday;
    s["hour"] = t.hour;
    s["minute"] = t.minute;
    s["second"] = t.second;
    return s;
}

// --- validation -------------------------------------------------------------------

namespace {

// Far beyond any calendar field, far within a 32-bit whole number.
constexpr double kStampFieldLimit = 1e9;

// Shared state of one validation run. The typed checks (whole, number, boolean, text) work alike:
// default_of finds the fallback, get finds or fills the key, and replace overwrites a value that
// fails. Each stops at its first failure, so a value gets at most one repair line from it.
class Checker {
public:
    explicit Checker(const SaveCheckContext& ctx) : ctx_(ctx) {}
    std::vector<std::string> repairs;

    // A bad cash value, for instance, reads "save value player.cash is not a number; using 418000
    // for this run".
    void note(const std::string& where, const std::string& what, const Value& fallback) {
        repairs.push_back("save value " + where + " " + what + "; using " + to_json_line(fallback) +
                          " for this run");
    }

    // Missing: filled with the default unless the migration owns the key.
    // Returns the value to check, or nullptr when the key stays missing.
    Value* get(Value& obj, const std::string& prefix, const char* key, const Value& fallback, bool migrated) {
        auto it = obj.find(key);
        if (it != obj.end()) return &*it;
        if (migrated) return nullptr;
        note(prefix + key, "is missing", fallback);
        // The key is looked up again after the insertion because the pointer handed out must refer
        // to the copy stored in obj, not to fallback, which may be a temporary of the caller. A
        // later insertion into the same object can make that pointer stale.
        obj[key] = fallback;
        return &obj[key];
    }

    // Both bounds are inclusive. They must fit a 64-bit integer because of the cast at the end;
    // the callers' largest, 9e15, is also below 2^53, so every whole number up to it is exact as a
    // double.
    void whole(Value& obj, const std::string& prefix, const char* key, double lo, double hi,
               bool migrated = false) {
        const Value& fallback = default_of(prefix, key);
        Value* v = get(obj, prefix, key, fallback, migrated);
        if (!v) return;
        if (!v->is_number()) return replace(*v, prefix + key, "is not a number", fallback);
        const double d = v->get<double>();
        if (!std::isfinite(d) || d != std::floor(d))
            return replace(*v, prefix + key, "is not a whole number", fallback);
        if (d < lo || d > hi) return replace(*v, prefix + key, "is out of range", fallback);
        // A whole number written as 5.0 is accepted and stored as the integer 5, without a repair
        // line.
        if (v->is_number_float()) *v = static_cast<int64_t>(d);
    }

    // Fractions are allowed and the stored number type is kept. Finiteness is tested separately
    // because NaN compares false against both bounds and would otherwise pass.
    void number(Value& obj, const std::string& prefix, const char* key, double lo, double hi,
                bool migrated = false) {
        const Value& fallback = default_of(prefix, key);
        Value* v = get(obj, prefix, key, fallback, migrated);
        if (!v) return;
        if (!v->is_number()) return replace(*v, prefix + key, "is not a number", fallback);
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < lo || d > hi)
            return replace(*v, prefix + key, "is out of range", fallback);
    }

    // Only a real JSON boolean passes; 0 and 1 are replaced like any other type.
    void boolean(Value& obj, const std::string& prefix, const char* key, bool migrated = false) {
        const Value& fallback = default_of(prefix, key);
        Value* v = get(obj, prefix, key, fallback, migrated);
        if (v && !v->is_boolean()) replace(*v, prefix + key, "is not true or false", fallback);
    }

    void text(Value& obj, const std::string& prefix, const char* key,
              std::initializer_list<const char*> allowed = {}, bool migrated = false) {
        const Value& fallback = default_of(prefix, key);
        Value* v = get(obj, prefix, key, fallback, migrated);
        if (!v) return;
        if (!v->is_string()) return replace(*v, prefix + key, "is not a text", fallback);
        // An empty list of allowed words means any text will do. Otherwise the match is exact, so
        // a language of "EN" falls back to "en".
        if (allowed.size() == 0) return;
        const auto& s = v->get_ref<const std::string&>();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return s == a; }))
            replace(*v, prefix + key, "is not one of the known values", fallback);
    }

    // A text holding a person record; `valid` decides, `fallback` replaces.
    template <class Pred>
    void record(Value& v, const std::string& where, Pred valid, const char* fallback) {
        // The type test comes first, so the predicate and the string access see nothing but
        // strings.
        if (v.is_string() && valid(v.get_ref<const std::string&>())) return;
        replace(v, where, v.is_string() ? "is not a valid record" : "is not a text", Value(fallback));
    }

    // Overwrites the value where it stands and adds no key, so a pointer obtained from get still
    // points to the same entry afterwards. References to children of the old value do not survive.
    void replace(Value& v, const std::string& where, const std::string& what, const Value& fallback) {
        note(where, what, fallback);
        v = fallback;
    }

    // The prefix is empty for top-level keys or a section name with a dot: "player." loses its
    // last character and selects the "player" object. One level of nesting is supported, and the
    // key has to exist in the defaults.
    static const Value& default_of(const std::string& prefix, const char* key) {
        const Value& d = default_save_data();
        if (prefix.empty()) return d.at(key);
        return d.at(prefix.substr(0, prefix.size() - 1)).at(key);
    }

    // Accepts 12 and 12.0 but not 12.5. The range test stands before the cast so that the
    // conversion to an integer cannot overflow; it also caps IDs at 1e9 when the context lists no
    // aircraft.
    bool aircraft_known(const Value& id) const {
        if (!id.is_number()) return false;
        const double d = id.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d > 1e9) return false;
        return ctx_.aircraft_ids.empty() || ctx_.aircraft_ids.count(static_cast<int64_t>(d)) > 0;
    }
    // Same rules as aircraft_known, applied to the map IDs: whole, from 0 to 1e9, and in the
    // context's set unless that set is empty.
    bool map_known(const Value& id) const {
        if (!id.is_number()) return false;
        const double d = id.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d > 1e9) return false;
        return ctx_.map_ids.empty() || ctx_.map_ids.count(static_cast<int64_t>(d)) > 0;
    }

private:
    const SaveCheckContext& ctx_;
};

// The value a per-slot list holds for a slot whose entry is missing or bad.
Value slot_default(SlotListKind kind, size_t slot) {
    // Slot 0 gives PV001 and slot 11 gives PV012. The modulo holds the number to three digits, so
    // slot 999 gives PV000 and slot 1000 starts again at PV001.
    if (kind == SlotListKind::Prefix) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "PV%03zu", (slot + 1) % 1000);
        return buf;
    }
    if (kind == SlotListKind::Condition) return 98;
    // Reached for crew lists. check_fleet skips the plane list before it asks for a slot default,
    // since a plane ID has no such stand-by value.
    return kPlaceholderCrew;
}

// Tests the kind of an entry, not its range: a prefix may be any text and a condition any finite
// number, while a crew entry must also pass the record check.
bool slot_entry_ok(SlotListKind kind, const Value& v) {
    if (kind == SlotListKind::Prefix) return v.is_string();
    if (kind == SlotListKind::Condition) return v.is_number() && std::isfinite(v.get<double>());
    return v.is_string() && is_valid_crew_record(v.get_ref<const std::string&>());
}

// A missing or non-object player is replaced whole, including the keys otherwise left to the
// migration. The pointer needs no null test because get returns null only for migrated keys.
void check_player(Checker& c, Value& data) {
    Value* p = c.get(data, "", "player", default_save_data()["player"], false);
    if (!p->is_object()) c.replace(*p, "player", "is not an object", default_save_data()["player"]);
    const std::string pre = "player.";
    c.text(*p, pre, "name");
    // The huge bounds merely demand a finite number, so a negative balance is kept.
    c.number(*p, pre, "cash", -1e300, 1e300);
    c.number(*p, pre, "level", -1e300, 1e300);
    c.whole(*p, pre, "xpPoints", 0, 9e15);
    c.whole(*p, pre, "hours", 0, 9e15);
    c.boolean(*p, pre, "firefighter", true);
    c.whole(*p, pre, "fireflights", 0, 9e15, true);
    // The circuit number names a circuit scene file.
    c.whole(*p, pre, "circuit", 0, 1e6, true);
}

void check_options(Checker& c, Value& data) {
    Value* o = c.get(data, "", "options", default_save_data()["options"], false);
    if (!o->is_object()) c.replace(*o, "options", "is not an object", default_save_data()["options"]);
    const std::string pre = "options.";
    c.boolean(*o, pre, "music_on");
    c.number(*o, pre, "pixel_mode", -1e300, 1e300);
    // The style indexes the table of screen filters.
    c.whole(*o, pre, "graphics_set", 0, 4);
    c.number(*o, pre, "dbmusic", -120, 24);
    c.number(*o, pre, "dbgplay", -120, 24);
    c.number(*o, pre, "dbui", -1e300, 1e300);
    // A render scale of 0 or less has no picture; above 1 is never offered.
    c.number(*o, pre, "pixelation", 0.05, 1);
    c.boolean(*o, pre, "amber_mode");
    // The language picks a translation column and the fonts.
    c.text(*o, pre, "language", {"en", "fr", "es", "pt", "de", "zh", "ja"}, true);
    c.number(*o, pre, "ctlr_sensitivity", 0, 100, true);
    c.text(*o, pre, "pan_cam", {"rear", "orbit"}, true);
    // The lower bound stays above zero: a stored 0 is replaced by 1.1.
    c.number(*o, pre, "timeScale", 0.01, 10, true);
}

// Sale slots and per-slot lists are checked against the stored fleet length, and planes are
// removed only after that, when every list present has one entry per slot and a removal can treat
// them alike.
void check_fleet(Checker& c, Value& data) {
    const Value& defaults = default_save_data();
    const char* const planes_key = plane_ids_key();
    // Adding a missing key to `data` moves the storage of every value in it,
    // so no reference into `data` is held across a step that may add one:
    // each list is looked up again where it is used.
    auto planes = [&data, planes_key]() -> Value& { return data[planes_key]; };
    c.get(data, "", planes_key, defaults[planes_key], false);
    if (!planes().is_array()) {
        // Without a fleet list the per-slot lists mean nothing: the default fleet, whole.
        c.replace(planes(), planes_key, "is not a list", defaults[planes_key]);
        // Only lists that are present are reset here; the per-slot loop below deals with absent
        // ones. The sale list is emptied because its slot numbers referred to the discarded fleet.
        for (const char* list : kPerSlotLists)
            if (data.contains(list)) data[list] = defaults[list];
        data[kForSaleKey] = Value::array();
    }
    // Stays correct through all the checks below, since the plane list does not change length
    // until the removal loop at the end.
    const size_t fleet = planes().size();

    // Sale slots first, against the fleet as stored.
    if (Value* sale = c.get(data, "", kForSaleKey, defaults[kForSaleKey], true)) {
        if (!sale->is_array()) {
            c.replace(*sale, kForSaleKey, "is not a list", Value::array());
        } else {
            // Keeps the first mention of each valid slot, in order. With 3 planes, [0, 2, 2, 5,
            // 1.5] becomes [0, 2]: the second 2 is a duplicate, 5 is past the end and 1.5 is not
            // whole.
            Value kept = Value::array();
            std::set<int64_t> seen;
            for (const auto& s : *sale) {
                const bool whole = s.is_number() && std::isfinite(s.get<double>()) &&
                                   s.get<double>() == std::floor(s.get<double>());
                const double d = whole ? s.get<double>() : -1;
                if (whole && d >= 0 && d < static_cast<double>(fleet) &&
                    seen.insert(static_cast<int64_t>(d)).second)
                    kept.push_back(static_cast<int64_t>(d));
            }
            // Entries can be dropped but not added, so equal sizes mean that nothing was wrong and
            // the stored list is left untouched.
            if (kept.size() != sale->size())
                c.replace(*sale, kForSaleKey, "holds entries that are no fleet slot", kept);
        }
    }

    // Per-slot lists: one entry per slot, each of the right kind.
    for (const SlotList& slot_list : kSlotLists) {
        // Plane IDs have no default per slot; a bad one costs the whole slot in the last loop.
        if (slot_list.kind == SlotListKind::Plane) continue;
        const char* list = slot_list.key;
        const std::string name = list;
        const SlotListKind kind = slot_list.kind;
        if (!data.contains(list)) {
            if (kind == SlotListKind::Prefix) continue;  // the migration resets a save without it
            // Built to the length of this fleet instead of using get, whose fallback would be the
            // default list with three entries.
            Value filled = Value::array();
            for (size_t s = 0; s < fleet; ++s) filled.push_back(slot_default(kind, s));
            c.note(name, "is missing", filled);
            data[list] = filled;
            continue;
        }
        // Taken after the branch that may add a key, because that insertion would leave an earlier
        // reference dangling.
        Value& v = data[list];
        if (!v.is_array()) {
            Value filled = Value::array();
            for (size_t s = 0; s < fleet; ++s) filled.push_back(slot_default(kind, s));
            c.replace(v, name, "is not a list", filled);
            continue;
        }
        if (v.size() != fleet) {
            Value fixed = Value::array();
            // Surplus entries are cut and gaps padded: for 3 planes, conditions [90, 75] become
            // [90, 75, 98]. Copied entries are still unchecked at this point; the next loop tests
            // them.
            for (size_t s = 0; s < fleet; ++s) fixed.push_back(s < v.size() ? v[s] : slot_default(kind, s));
            c.replace(v, name, "does not have one entry per plane", fixed);
        }
        for (size_t s = 0; s < fleet; ++s) {
            Value& e = v[s];
            if (!slot_entry_ok(kind, e))
                c.replace(e, name + "[" + std::to_string(s) + "]", "is not valid", slot_default(kind, s));
        }
    }

    // Planes with no aircraft record: the slot goes, from every list, as in a sale.
    Fleet owned(data);
    // Runs from the last slot to the first, so a removal shifts only slots already checked. In
    // [11, 999, 13] with 999 unknown, slot 1 goes and slot 0 is still 11. Decrementing inside the
    // condition ends the loop at 0 without wrapping the unsigned counter, and an empty fleet skips
    // it.
    for (size_t s = fleet; s-- > 0;) {
        Value& id = planes()[s];
        if (c.aircraft_known(id)) {
            if (id.is_number_float()) id = static_cast<int64_t>(id.get<double>());
            continue;
        }
        // The note is written before the removal because id refers into the list that the removal
        // changes.
        c.note(std::string(planes_key) + "[" + std::to_string(s) + "]",
               "names no aircraft (" + to_json_line(id) + ")", Value("the fleet without that plane"));
        owned.remove(s);
    }
}

void check_people(Checker& c, Value& data) {
    if (Value* pilot = c.get(data, "", "pilot", Value(""), false))
        c.record(
            *pilot, "pilot", [](const std::string& r) { return is_valid_pilot_record(r); }, "");
    // "engineer" is added, with a save, by the hangar panels of saves that lack it.
    if (data.contains("engineer"))
        c.record(
            data["engineer"], "engineer", [](const std::string& r) { return is_valid_engineer_record(r); },
            "");
    // These single-person keys are not among the defaults, so they are checked when present and
    // not added when absent.
    for (const char* single : {"copilot", "steward", "stewardess"})
        if (data.contains(single))
            c.record(
                data[single], single, [](const std::string& r) { return is_valid_crew_record(r); },
                kPlaceholderCrew);
    Value* npcs = c.get(data, "", "npcs", Value::array(), false);
    // One bad record, or a value that is no list, rejects the whole list; the valid rivals in it
    // are not kept.
    bool ok = npcs->is_array();
    if (ok)
        for (const auto& r : *npcs)
            ok = ok && r.is_string() && is_valid_rival_record(r.get_ref<const std::string&>());
    // The main menu draws six new rivals when the list is empty.
    if (!ok) c.replace(*npcs, "npcs", "holds a record that is not a rival record", Value::array());
}

void check_rest(Checker& c, Value& data) {
    const Value& defaults = default_save_data();
    c.whole(data, "", "ticket_price", 0, 1e9, true);
    // The airline ID names livery and logo pictures.
    c.whole(data, "", "company_ID", 0, 7);
    c.whole(data, "", "passagers_transported", 0, 9e15);
    c.number(data, "", "vnumber", -9e15, 9e15);

    // Only the type is tested; the entries of the list stay as they are.
    if (Value* r = c.get(data, "", "routes_owned", defaults["routes_owned"], false); !r->is_array())
        c.replace(*r, "routes_owned", "is not a list", Value::array());

    if (Value* m = c.get(data, "", "maps_owned", defaults["maps_owned"], true)) {
        if (!m->is_array()) {
            c.replace(*m, "maps_owned", "is not a list", defaults["maps_owned"]);
        } else {
            // If the catalog lacks map 99, [0, 1, 99] becomes [0, 1]. A list left with no known
            // map gets the default maps, while a list that was stored empty stays empty.
            Value kept = Value::array();
            for (const auto& id : *m)
                if (c.map_known(id)) kept.push_back(static_cast<int64_t>(id.get<double>()));
            if (kept.empty() && !m->empty())
                c.replace(*m, "maps_owned", "names no map", defaults["maps_owned"]);
            else if (kept.size() != m->size())
                c.replace(*m, "maps_owned", "holds entries that name no map", kept);
        }
    }

    // A readable date is converted and written back, so the save holds it in the form
    // date_to_value produces.
    if (Value* g = c.get(data, "", "gameDate", defaults["gameDate"], false); !date_from_value(*g))
        c.replace(*g, "gameDate", "is not a valid date", defaults["gameDate"]);
    else
        *g = date_to_value(*date_from_value(*g));

    // A stamp the start screen cannot read is replaced by one that makes it run its check.
    if (Value* st = c.get(data, "", "saved_on_Date", defaults["saved_on_Date"], false)) {
        // Its fields are read as whole numbers: a value past what one can
        // hold would not convert, so such a stamp is not a date record either.
        bool ok = st->is_object();
        // Absent fields are accepted, which lets the empty object of a fresh save pass; only
        // fields that are present must be whole and within the limit.
        if (ok)
            for (const char* k : {"year", "month", "day", "weekday", "hour", "minute", "second"})
                if (st->contains(k)) {
                    const Value& f = (*st)[k];
                    // NAN stands for any value that is not a number, so the finiteness test below
                    // rejects wrong types and non-finite numbers alike.
                    const double d = f.is_number() ? f.get<double>() : NAN;
                    ok = ok && std::isfinite(d) && d == std::floor(d) && std::abs(d) <= kStampFieldLimit;
                }
        if (!ok) c.replace(*st, "saved_on_Date", "is not a date record", Value{{"day", -1}, {"minute", -1}});
    }
}

}  // namespace

// Returns the repair lines in the order of the checks; an empty list means nothing was replaced or
// filled in. A file that is no object becomes a full copy of the defaults and skips the other
// checks.
std::vector<std::string> validate_save(Value& data, const SaveCheckContext& ctx) {
    Checker c(ctx);
    if (!data.is_object()) {
        c.replace(data, "(whole file)", "is not an object", default_save_data());
        return c.repairs;
    }
    check_player(c, data);
    check_options(c, data);
    check_fleet(c, data);
    check_people(c, data);
    check_rest(c, data);
    return c.repairs;
}

}  // namespace orvanta
