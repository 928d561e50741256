// The NAV keypad's field texts: reading numbers, bounded typing, what the
// accept operation commits and which beacon a frequency names.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "game/gplay/hud/hud_fields.h"
#include "orv/node.h"

namespace {

using namespace orvanta;

TEST(HudFields, WholeNumberOfAFieldText) {
    struct Case {
        const char* text;
        int whole;
    };
    const Case cases[] = {
        {"12.7", 12},
        {"", 0},
        {"  5", 5},
        {"360", 360},
        {".5", 0},
        {"007", 7},
        {"1.2.3", 1},
        {"a1b2", 12},
        {"3000", 3000},
        {"-45", 45},
        {"99999999999", INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(whole_number_of(c.text), c.whole) << '"' << c.text << '"';
}

TEST(HudFields, EachFieldTakesABoundedNumberOfCharacters) {
    struct Case {
        NavField field;
        const char* keys;
        const char* shown;
    };
    const Case cases[] = {
        {NavField::ADF, "1234567", "123456"},  // three digits, a point and two decimals at most
        {NavField::ADF, "348.25", "348.25"},  {NavField::Course, "1234", "123"},
        {NavField::Alt, "123456", "12345"},   {NavField::HDG, "3600", "360"},
        {NavField::HDG, "9x0", "90"},  // only digits and the point are keys
        {NavField::None, "123", ""},   // no field selected: nothing is typed
    };
    for (const auto& c : cases) {
        std::string text;
        for (const char* k = c.keys; *k; ++k) type_into_field(text, c.field, *k);
        EXPECT_EQ(text, c.shown) << c.keys << " into field " << static_cast<int>(c.field);
    }
    std::string full = "360";
    EXPECT_FALSE(type_into_field(full, NavField::HDG, '1'));
    EXPECT_EQ(full, "360");
}

TEST(HudFields, AcceptCommitsTheFourFields) {
    struct Case {
        const char *adf, *course, *alt, *hdg;
        const char* setADF;
        const char* setCourse;
        int setAlt, setHDG;
    };
    const Case cases[] = {
        {"1752", "45", "3000", "90", "175", "45", 120, 90},  // four ADF digits: the first three
        {"348", "0", "3010", "270", "348", "0", 120, 270},   // 3010 ft: the multiple of 25 below
        {"", "", "", "", "", "", 0, 0},                      // empty fields commit 0 and 0
        {"175.50", "12.7", "24", "359.9", "175", "12.7", 0, 359},
        {"000", "0", "5000", "0", "000", "0", 200, 0},
    };
    for (const auto& c : cases) {
        const NavCommit n = nav_commit(c.adf, c.course, c.alt, c.hdg);
        EXPECT_EQ(n.setADF, c.setADF) << c.adf;
        EXPECT_EQ(n.setCourse, c.setCourse) << c.course;
        EXPECT_EQ(n.setAlt, c.setAlt) << c.alt;
        EXPECT_EQ(n.setHDG, c.setHDG) << c.hdg;
    }
}

TEST(HudFields, ABeaconIsFoundByItsExactNameOnly) {
    orv::Node world("World");
    auto* adf = world.add<orv::Node>("ADF");
    orv::Node* b175 = adf->add<orv::Node>("175");
    orv::Node* b348 = adf->add<orv::Node>("348");
    world.add<orv::Node>("x");
    adf->add<orv::Node>("17");

    EXPECT_EQ(find_beacon(adf, "175"), b175);
    EXPECT_EQ(find_beacon(adf, "348"), b348);
    // Texts a path lookup would resolve to some node: the group itself, its
    // parent, a sibling, a child through a path.
    for (const char* name :
         {"", ".", "..", "../x", "../ADF/175", "./175", "ADF/175", "175/", "/root", "1755"})
        EXPECT_EQ(find_beacon(adf, name), nullptr) << '"' << name << '"';
    EXPECT_EQ(find_beacon(nullptr, "175"), nullptr);
}

}  // namespace
