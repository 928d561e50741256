// Every description the catalogs show is in the translation table, in all
// seven languages.
#include <gtest/gtest.h>

#include "game/data/aircraft_records.h"
#include "game/data/airports.h"
#include "game/data/catalogs.h"
#include "orv/translation.h"
#include "test_support.h"

namespace {

using namespace orvanta;

TEST(StateTexts, CatalogDescriptionsInEveryLanguage) {
    orv::TranslationServer table;
    ASSERT_TRUE(table.load_csv_file(orvtest::source_content_dir() + "/Translations/translations.csv"));
    std::vector<std::string> keys;
    for (const auto& rec : scan_aircraft_records(folder_reader(orvtest::source_content_dir())).records)
        keys.push_back("K_" + rec["plane"]["NAME"].get<std::string>());  // the shop's description
    const DataCompanies airlines;
    const DataPlaces places;
    for (const Airline& a : airlines.cps()) keys.push_back(a.DESCP);
    for (const Place& p : places.places()) keys.push_back(p.DESCRIPT_S);
    // Requires 54 keys in all. The loop below would pass on an empty list, so a scan that finds
    // too little has to stop here.
    ASSERT_EQ(keys.size(), 14u + 7u + 33u);
    for (const std::string& key : keys) {
        EXPECT_TRUE(table.has_key(key)) << key;
        for (const char* locale : {"en", "fr", "es", "pt", "de", "zh", "ja"})
            EXPECT_FALSE(table.text(key, locale).empty()) << key << " " << locale;
    }
}

}  // namespace
