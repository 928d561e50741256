// The save loader: the text of a save file as the start-up takes it through
// the parse, the checks, the start screen's check and migration, the helpers
// that read the save, and the first save's writer.
#include "fuzz_support.h"
#include "game/data/game_manager.h"
#include "game/data/json_text.h"
#include "game/data/save_data.h"
#include "game/data/save_file.h"
#include "game/screens/rules/start_checks.h"
#include "orv/os.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvfuzz::quiet_log();
    static orvanta::GameManager* gm = [] {
        static orvanta::GameManager g;
        g.utc_clock = [] { return orv::DateTime{}; };
        return &g;
    }();
    // The IDs the game's own records and maps have.
    static const orvanta::SaveCheckContext ctx{{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15}, {0, 1, 2, 3}};

    std::string error;
    auto parsed = orvanta::SaveFile::parse_object(orvfuzz::text_of(data, size), &error);
    if (!parsed) return 0;
    gm->data = std::move(*parsed);
    orvanta::validate_save(gm->data, ctx);

    const auto stamp = gm->data.find("saved_on_Date");
    if (stamp != gm->data.end()) orvanta::stamp_differs(*stamp, orv::DateTime{});
    orvanta::check_value_matches(gm->data);
    orvanta::migrate_save(*gm, /*may_save=*/false);

    gm->checkRank();
    gm->get_the_day();
    const auto& owned = gm->data["planes_owned"];
    for (size_t slot = 0; slot < owned.size(); ++slot) gm->calc_CrewData(static_cast<int>(slot));

    // What the first save writes must load again, and need no repair.
    gm->data["vnumber"] = orvanta::check_value(gm->data);
    const std::string line = orvanta::to_json_line(gm->data);
    auto again = orvanta::SaveFile::parse_object(line, &error);
    if (!again) orvfuzz::broken("the written save does not parse again");
    if (!orvanta::validate_save(*again, ctx).empty()) orvfuzz::broken("a checked save needs repairs again");
    return 0;
}
