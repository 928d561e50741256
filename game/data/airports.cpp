/*
 * Holds the airport catalog as a compile-time table and turns it into Place records when a
 * DataPlaces is built by default. The constructor walks the rows once, numbers them and derives
 * what the table leaves out: the ID, the height and the translation key. After that, find and
 * of_map search the list from front to back and hand out pointers into it. Those pointers must not
 * outlive the DataPlaces object they came from.
 */
#include "game/data/airports.h"

#include "game/data/json_text.h"

namespace orvanta {

namespace {

// One catalog row in literal form, so the table can be constexpr. Rows are filled by position: a
// field added or moved here must be added or moved in each row too, and a new one copied in the
// constructor below.
struct Row {
    const char* name;
    // Also the ending of the translation key, so a changed code needs a changed key: YKT belongs
    // to K_APT_YKT.
    const char* code;
    // Not unique: Ylan and Kitami both have 445.25, so an airport is identified by its code. Each
    // row has three digits before the point, which the three-character beacon node name relies on.
    double adf;
    const char* runway;
    // Finer than the runway name: Seattle has 16-34 with 164. It may belong to either end, as
    // Nathuy's 340 on 16-34 does, and is written without leading zeros, as in 70 for 07-25.
    const char* course;
    const char* map;
    // Ground position only; the constructor adds the height.
    double x, z;
    const char* about;  // long description
};

// Airports of the three old maps ("sss"), then Pacific NW, Brazil SW and the Alps.
// The short description of each is the translation key "K_APT_" + CODE.
constexpr Row kRows[] = {
    {"Yakimato", "YKT", 190.55, "14-32", "140", "sss", -1031.888, -7662.64,
     "A fishing town on a windy cape; its single runway points at the open sea."},
    {"Nathuy", "NHY", 167.15, "16-34", "340", "sss", -304.137, 1041.02,
     "The flying school's home field: long runway, quiet sky and patient controllers."},
    {"Oknaya", "OKY", 322.45, "02-20", "200", "sss", -11175.87, 6983.775,
     "A river port at the western edge of the plain, busy with timber barges."},
    {"Matsuno", "MTS", 237.15, "02-20", "200", "sss", 9258.219, 10188.7,
     "A spa town in a wooded valley; approaches follow the valley floor."},
    {"Ylan", "YLN", 445.25, "07-25", "70", "sss", 10983.825, -11678.326,
     "A mining settlement on a high plateau, cold and bright all year."},
    {"Wonju", "WNJ", 535.25, "02-20", "200", "sss", -2264.231, 4828.108,
     "A market town among rice fields, the training flight's destination."},
    {"Kitami", "KTM", 445.25, "23-05", "230", "sss", -9319, -3046,
     "A northern farming town whose field doubles as the harvest depot."},
    {"Chekhov", "CKV", 167.15, "16-34", "343", "sss", 2692, 2029,
     "An old railway junction with a runway laid beside the tracks."},
    {"Tomari", "TMI", 190.45, "29-11", "290", "sss", -804, -4256,
     "A ferry harbour on a narrow bay, with fog rolling in at dawn."},
    {"Kushiro", "KSH", 322.15, "02-20", "200", "sss", -11178, 3989,
     "Marshland all around; cranes share the airspace in summer."},
    {"Nookat", "NKT", 237.25, "07-25", "73", "sss", 8024, 7309,
     "A hill town of orchards; the runway sits on a levelled ridge."},
    {"Vahdat", "VDT", 535.25, "02-20", "200", "sss", 254, 12196,
     "A southern trading post where caravans once met the river."},
    {"Koksu", "KSU", 167.55, "23-05", "230", "sss", 674, -41, "A green valley town fed by glacier streams."},
    {"Quorthay", "QHY", 237.15, "16-34", "343", "sss", 10694, -7962,
     "A desert oasis with a long runway and strong afternoon heat."},
    {"Taraz", "TRZ", 190.45, "02-20", "20", "sss", -2747, -6795,
     "An ancient city on the steppe, famous for its bazaars."},
    {"Akkol", "AKL", 322.15, "02-20", "200", "sss", 5829, 2969,
     "A lake resort; the runway ends a few steps from the shore."},
    {"Khangi", "KGI", 445.25, "07-25", "73", "sss", 4026, -9690,
     "A mountain pass station, often closed by snow in winter."},
    {"Arya", "ARY", 535.25, "02-20", "200", "sss", -2745, 6193,
     "A university town with a small and tidy regional field."},
    {"Seattle", "SEA", 167.55, "16-34", "164", "Scena_SEA", 77.888, 89.825,
     "A harbour city between the sound and the mountains, the hub of the northwest."},
    {"Vancouver", "VAN", 190.55, "08-26", "84", "Scena_SEA", -10925.587, -16179.284,
     "A coastal city at the mouth of a great river, ringed by peaks."},
    {"Victoria", "VIC", 535.25, "9-27", "90", "Scena_SEA", -11036.764, -10110.581,
     "An island capital of gardens and ferries across the strait."},
    {"Portland", "PTL", 322.75, "28-10", "284", "Scena_SEA", 3726.543, 19937.287,
     "A river city of bridges, with a volcano on the horizon."},
    {"Rio de Janeiro", "RJ", 190.55, "02-20", "200", "Scena_BR", 6037.822, 17970.721,
     "Beaches, granite peaks and a bay full of islands on short final."},
    {"Sao Paulo", "SP", 167.55, "17-35", "169", "Scena_BR", -29079.891, 12346.815,
     "The great plateau metropolis, busy at every hour."},
    {"Belo Horizonte", "BH", 322.75, "13-31", "134", "Scena_BR", 11558.689, -16621.141,
     "A city ringed by iron-red hills in the heart of the mining country."},
    {"Juiz de Fora", "JF", 237.75, "3-210", "28", "Scena_BR", 8702.504, 5475.612,
     "A hilly inland city on the old road between the coast and the mines."},
    {"Santos", "ST", 445.75, "17-35", "350", "Scena_BR", -26950.572, 16789.652,
     "The country's great container port, under the wall of the coastal range."},
    {"Cabo Frio", "CF", 535.15, "10-28", "282", "Scena_BR", 16031.649, 22120.969,
     "White dunes and clear water; strong sea winds across the runway."},
    {"Geneva", "GNV", 190.25, "04-22", "224", "Scena_SS", -9753.01, -8660.543,
     "A lakeside city at the foot of the Alps, with the fountain on the approach."},
    {"Nice", "NIC", 322.55, "04-22", "223", "Scena_SS", -1144.828, 19405.117,
     "A runway on the sea's edge, with the mountains close behind."},
    {"Aosta", "AOT", 445.75, "9-27", "266", "Scena_SS", 98.134, -3195.256,
     "A narrow alpine valley with castles on every spur; mind the walls."},
    {"Zurich", "ZUC", 535.75, "15-32", "327", "Scena_SS", 9403.882, -21890.18,
     "A banking city on a long lake, busy and precise."},
    {"Turin", "TRN", 167.75, "0-18", "2", "Scena_SS", 2143.941, 2562.193,
     "A city of arcades on the plain, with the Alps white to the west."},
};

}  // namespace

std::string Place::adf_text() const { return number_text(ADF); }

DataPlaces::DataPlaces() {
    places_.reserve(std::size(kRows));
    int id = 0;
    for (const Row& r : kRows) {
        Place p;
        // Numbered from 0 in table order, so Yakimato is 0 and Seattle 18. A row inserted in the
        // middle shifts the ID of each later airport; one added at the end leaves them alone.
        p.ID = id++;
        p.NAME = r.name;
        p.CODE = r.code;
        p.ADF = r.adf;
        // The same height for each airport: Yakimato ends up at (-1031.888, 10, -7662.64).
        p.POSITION = glm::dvec3(r.x, 10.0, r.z);
        p.RUNWAY = r.runway;
        p.RWYCOURSE = r.course;
        p.MAP = r.map;
        // The std::string comes first because two plain character pointers cannot be added.
        p.DESCRIPT_S = std::string("K_APT_") + r.code;
        p.DESCRIPT_L = r.about;
        places_.push_back(std::move(p));
    }
}

// Compares the exact text, so "ykt" does not find YKT; callers must be ready for nullptr.
const Place* DataPlaces::find(std::string_view code) const {
    for (const Place& p : places_)
        if (p.CODE == code) return &p;
    return nullptr;
}

// The name must match exactly, and an unknown map gives an empty list. In the built-in catalog
// Scena_BR gives six records, from Rio de Janeiro to Cabo Frio.
std::vector<const Place*> DataPlaces::of_map(std::string_view map) const {
    std::vector<const Place*> out;
    for (const Place& p : places_)
        if (p.MAP == map) out.push_back(&p);
    return out;
}

}  // namespace orvanta
