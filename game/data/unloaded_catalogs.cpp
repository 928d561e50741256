/*
 * Holds two fixed tables, planes and engines, compiled into the program, and offers them as typed
 * rows or as orv::Value lists. A plane refers to its engine by name: the powerplant text of a
 * plane row must equal the name of an engine row, and catalog_thrust_max() follows that link.
 * Planes are looked up by id, which is also their position in the table, while engines are looked
 * up by name. unloaded_planes() and unloaded_engines() each give out one shared, read-only
 * instance, built at its first use.
 */
#include "game/data/unloaded_catalogs.h"

namespace orvanta {

namespace {

// Each of these texts is two paragraphs split by a blank line. The compiler joins the neighbouring
// literals with nothing between them, so the space that ends a line inside a paragraph must stay,
// or two words run together.
const char* const kAboutCV240 =
    "A twin piston airliner of the early post-war years, built to replace the old twin-engined workhorses "
    "on short routes between regional cities.\n\n"
    "Its two radial engines give it a steady climb and a forgiving stall, and its pressurised cabin made it "
    "a favourite of small carriers for decades.";
const char* const kAboutEMB120 =
    "A small twin turboprop commuter with a T-tail, made for short hops between towns with modest runways "
    "and little ground equipment.\n\n"
    "It is quick for its class, cheap to run and easy to keep flying, which is why regional airlines kept it "
    "in service long after newer types appeared.";
const char* const kAboutFokker70 =
    "A short-bodied twin jet for regional routes, with its engines mounted at the tail and a clean wing "
    "that gives it a calm ride at cruise.\n\n"
    "It carries around eighty passengers into airports that larger jets cannot use, and it is known for "
    "sturdy gear, a quiet cabin and short turns at the gate.";
const char* const kAboutYak40 =
    "A three-engined short-haul jet designed to replace piston airliners on local routes, able to use "
    "short and even unpaved strips.\n\n"
    "Its straight wing gives it a low landing speed and a good climb, though it is not fast at height. "
    "Many were still flying small routes well into this century.";
const char* const kAboutEMB135 =
    "A stretched regional jet with two engines at the tail and a slim three-abreast cabin for around "
    "thirty-seven passengers.\n\n"
    "It is fast and light for its size, made for thin routes where a larger jet would fly half empty, and "
    "it shares most of its parts with its bigger sister.";
const char* const kAboutTU134 =
    "A twin jet with swept wings and tail-mounted engines that served as the backbone of short and "
    "medium routes across a whole region for many years.\n\n"
    "It lands fast and needs a long runway, but it is strong and fast at cruise. Its glazed nose once "
    "held the navigator's station.";
const char* const kAboutSSJ100 =
    "A modern regional twin jet with engines under the wing, built for routes of up to a hundred "
    "passengers with a wide and quiet cabin.\n\n"
    "It is fast at height and efficient on medium sectors, with a fly-by-wire cockpit that keeps the crew's "
    "work light on long and very busy days.";
// Rows 8 and 9 both use this text, so an edit here shows in two planes.
const char* const kAboutA319 =
    "A shortened member of a popular narrow-body family, a twin jet with a fly-by-wire cockpit shared with "
    "its larger sisters.\n\n"
    "It offers long range for its size and can use demanding airports, so airlines use it on thin long "
    "routes and on short runways high above the level of the sea.";
// The four rows with ids 10 to 13 point at this one text.
const char* const kAboutShared =
    "A light two-seat jet trainer, agile and strong, used to teach pilots fast flying, formation work and "
    "aerobatics before they move on to front-line types.\n\n"
    "Its single engine responds quickly, it rolls fast and it forgives a great deal, which makes it a "
    "favourite of display teams as well as of schools.";

// Arguments are matched by position only, and many neighbours are plain ints, so two swapped
// numbers still compile. In the CV240 row the run 2, 450, 507, 1600, 160, 1000, 40, 60, 310000
// reads as engines, lw, hi, corner, stall, fuel, seats, degradation, price.
CatalogPlane plane(int id, const char* name, double length, int weight, double area, double span,
                   const char* powerplant, int engines, int lw, int hi, int corner, int stall, int fuel,
                   int seats, int degradation, int price, bool priv, const char* about) {
    return CatalogPlane{id, name,   length, weight, area,  span,        powerplant, engines, lw,
                        hi, corner, stall,  fuel,   seats, degradation, price,      priv,    about};
}

// The 30 and the 400 are the same for every engine; a row chooses just the id, name, thrust and
// jet flag.
CatalogEngine engine(int id, const char* name, int thrust, bool jet) {
    return CatalogEngine{id, name, thrust, 30, 400, jet};
}

}  // namespace

// The order of the rows matters: find() uses the id as an index, so each row's id must equal its
// position, counted from 0, with no gaps. A new plane goes at the end with the next id, 14. Its
// powerplant has to be spelled exactly as in the engine table, or catalog_thrust_max() finds no
// thrust for it.
DataPlanes::DataPlanes()
    : planes_{
          plane(0, "CV240", 22.76, 14370, 75.9, 27.97, "PW-R2800", 2, 450, 507, 1600, 160, 1000, 40, 60,
                310000, false, kAboutCV240),
          plane(1, "AN-26", 23.8, 15020, 74.98, 29.3, "AI-24VT", 2, 480, 520, 1600, 160, 1200, 40, 65, 350000,
                false, "KEY_AN26"),
          plane(2, "EMB-120", 20.0, 7070, 39.4, 19.78, "PW-118", 2, 550, 608, 1600, 180, 701, 30, 85, 420000,
                false, kAboutEMB120),
          plane(3, "Fokker70", 30.91, 22673, 93.5, 28.08, "RR-T620", 2, 770, 920, 2600, 220, 2600, 80, 68,
                530000, false, kAboutFokker70),
          plane(4, "Yak-40", 20.36, 9400, 70, 25, "AI-25", 3, 580, 864, 2600, 180, 1030, 32, 58, 400000,
                false, kAboutYak40),
          plane(5, "EMB-135", 26.34, 11500, 51.18, 20.04, "AE-3007", 2, 830, 940, 2600, 220, 989, 37, 82,
                570000, false, kAboutEMB135),
          plane(6, "TU-134", 37.1, 27960, 127.3, 29.01, "D30-II", 2, 860, 950, 2600, 240, 3500, 72, 62,
                650000, false, kAboutTU134),
          plane(7, "SSJ-100", 29.94, 25100, 83.8, 27.8, "PD-8", 2, 820, 1020, 2600, 220, 4175, 90, 88, 940000,
                false, kAboutSSJ100),
          plane(8, "A319", 31.44, 39500, 122.4, 34.1, "CFM-56", 2, 820, 871, 2600, 220, 5330, 107, 90,
                1440000, false, kAboutA319),
          plane(9, "B737", 31.0, 32950, 91.04, 28.88, "CFM-56", 2, 816, 848, 2600, 230, 4800, 126, 92,
                1240000, true, kAboutA319),
          plane(10, "Cs300", 38.71, 37080, 112.3, 35.1, "PW-1500G", 2, 820, 920, 2600, 220, 5682, 140, 94,
                1820000, true, kAboutShared),
          plane(11, "Bae-Hawk", 12.43, 4480, 16.7, 9.94, "RR-Mk-951", 1, 940, 1028, 1200, 200, 750, 2, 82,
                1820000, true, kAboutShared),
          plane(12, "GlosterFk8", 13.59, 5400, 33, 14.33, "RR-DRW-8", 2, 900, 970, 1600, 240, 750, 2, 60,
                1820000, true, kAboutShared),
          plane(13, "AC500", 11.22, 2100, 23.69, 14.95, "Lycoming O-540", 2, 360, 360, 1600, 120, 250, 2, 60,
                1820000, true, kAboutShared),
      } {}

const CatalogPlane* DataPlanes::find(int64_t id) const {
    // With 14 rows, ids 0 to 13 pass; -1 and 14 give nullptr. The test for negatives is needed on
    // its own: -1 would pass the upper bound, and the cast below would turn it into a huge index.
    if (id < 0 || id >= static_cast<int64_t>(planes_.size())) return nullptr;
    // The pointer leads into this object's own table, so it must not outlive the DataPlanes it
    // came from.
    return &planes_[static_cast<size_t>(id)];
}

// Builds a new list on each call, in table order, so a list position equals the plane's ID. The
// keys repeat the member names letter for letter, including spellings such as CONERSPEED and
// STOLLSPD, and a reader has to ask for them in that form.
orv::Value DataPlanes::data_planes() const {
    orv::Value list = orv::Value::array();
    for (const CatalogPlane& p : planes_)
        list.push_back({{"ID", p.ID},
                        {"NAME", p.NAME},
                        {"LENGTH", p.LENGTH},
                        {"WEIGHT", p.WEIGHT},
                        {"WINGAREA", p.WINGAREA},
                        {"WINGSPAN", p.WINGSPAN},
                        {"POWERPLANT", p.POWERPLANT},
                        {"ENGINESNUMBER", p.ENGINESNUMBER},
                        {"SMAXLW", p.SMAXLW},
                        {"SMAXHI", p.SMAXHI},
                        {"CONERSPEED", p.CONERSPEED},
                        {"STOLLSPD", p.STOLLSPD},
                        {"FUELCPCTY", p.FUELCPCTY},
                        {"PASSGRCAPACITY", p.PASSGRCAPACITY},
                        {"DEGRADATION", p.DEGRADATION},
                        {"PRICE", p.PRICE},
                        {"PRIVATE", p.PRIVATE},
                        {"ABOUT", p.ABOUT}});
    return orv::Value{{"planes", list}};
}

// IDs do not identify an engine here: every row from the third on carries 2. The name is the key,
// so names must stay unique, and the order of the rows is free as far as find_by_name() is
// concerned.
DataEngines::DataEngines()
    : engines_{
          engine(0, "PW-R2800", 2400, false), engine(1, "AI-24VT", 2820, false),
          engine(2, "PW-118", 1800, false),   engine(2, "RR-T620", 6160, true),
          engine(2, "GE-CF43", 3884, true),   engine(2, "AE-3007", 3371, true),
          engine(2, "D30-II", 6668, true),    engine(2, "PD-8", 8020, true),
          engine(2, "CFM-56", 9800, true),    engine(2, "PW-1500G", 10400, true),
          engine(2, "AI-25", 1470, true),     engine(2, "RR-Mk-951", 2900, true),
          engine(2, "RR-DRW-8", 1600, true),  engine(2, "Lycoming O-540", 350, false),
      } {}

// Compares the characters exactly, case and hyphens included, and returns the first match; an
// unknown or empty name gives nullptr. The pointer is good for as long as this DataEngines lives.
const CatalogEngine* DataEngines::find_by_name(std::string_view name) const {
    for (const CatalogEngine& e : engines_)
        if (e.NAME == name) return &e;
    return nullptr;
}

// Because IDs repeat in this list, a reader that needs one engine must match on NAME.
orv::Value DataEngines::data_engines() const {
    orv::Value list = orv::Value::array();
    for (const CatalogEngine& e : engines_)
        list.push_back({{"ID", e.ID},
                        {"NAME", e.NAME},
                        {"THRUSTMAX", e.THRUSTMAX},
                        {"ACEL", e.ACEL},
                        {"FUELCONSUNPTION", e.FUELCONSUNPTION},
                        {"JET", e.JET}});
    return orv::Value{{"engines", list}};
}

const DataPlanes& unloaded_planes() {
    // A local static is built once, when the first call gets here, even if two threads arrive
    // together. References and row pointers taken from it stay valid until the program's static
    // objects are destroyed.
    static const DataPlanes planes;
    return planes;
}

const DataEngines& unloaded_engines() {
    static const DataEngines engines;
    return engines;
}

// Total thrust of all the plane's engines. Id 4 is the Yak-40 with three AI-25 at 1470 each, which
// gives 4410; id 0 has two PW-R2800 at 2400, which gives 4800. An unknown id, or a powerplant
// missing from the engine table, gives nullopt, so a caller can tell "not known" from a thrust of
// zero.
std::optional<double> catalog_thrust_max(const DataPlanes& planes, const DataEngines& engines, int64_t id) {
    const CatalogPlane* p = planes.find(id);
    if (!p) return std::nullopt;
    const CatalogEngine* e = engines.find_by_name(p->POWERPLANT);
    if (!e) return std::nullopt;
    // The cast comes before the multiplication, so the product is worked out in double and cannot
    // overflow an int.
    return static_cast<double>(e->THRUSTMAX) * p->ENGINESNUMBER;
}

}  // namespace orvanta
