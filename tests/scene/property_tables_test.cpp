// Property tables of every node class the engine and the game register: what
// a class lets scene files set, it lets them read back unchanged, and a value
// of the wrong kind is refused without touching the object.
#include <gtest/gtest.h>

#include <set>

#include "game/register_game.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/properties.h"
#include "orv/resource.h"
#include "test_support.h"

namespace {

class PropertyTables : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orvanta::register_game_classes();
        orvtest::use_real_content();
        orv::resources().clear();
    }
};

// Every registered class, made fresh, with each of its properties.
template <class F>
void for_each_property(F&& check) {
    for (const auto& cls : orv::ClassDB::get().class_names()) {
        auto node = orv::ClassDB::get().create(cls);
        if (!node) continue;  // a base class scene files cannot make
        node->set_name("Probe");
        for (const auto* p : node->properties().all()) check(cls, *node, *p);
    }
}

TEST_F(PropertyTables, WhatCanBeSetReadsBackUnchanged) {
    int settable = 0;
    for_each_property([&](const std::string& cls, orv::Node& node, const orv::Property<orv::Node>& p) {
        ASSERT_TRUE(p.get) << cls << "." << p.name << " has no getter";
        if (!p.set) return;
        ++settable;
        const orv::Value before = node.get_property(p.name);
        EXPECT_TRUE(node.set_property(p.name, before))
            << cls << "." << p.name << " refuses its own value " << before;
        EXPECT_EQ(node.get_property(p.name), before) << cls << "." << p.name;
    });
    EXPECT_GT(settable, 100);
}

TEST_F(PropertyTables, AValueOfTheWrongKindIsRefusedAndChangesNothing) {
    // Properties that hold any value a scene file gives them.
    const orv::Value odd = orv::Value::object({{"not", "a property value"}});
    for_each_property([&](const std::string& cls, orv::Node& node, const orv::Property<orv::Node>& p) {
        if (!p.set) return;
        const orv::Value before = node.get_property(p.name);
        if (node.set_property(p.name, odd)) {
            EXPECT_EQ(node.get_property(p.name), odd)
                << cls << "." << p.name << " took a value it cannot show";
            return;
        }
        EXPECT_EQ(node.get_property(p.name), before) << cls << "." << p.name << " changed on a refused value";
    });
}

// A small chain of classes: the derived class's entry of a name wins over its
// base's, read-only and unknown names are refused, and names no table lists
// fall through to the values a scene file left for scripts.
enum class Beam { Narrow, Wide };
class Lamp : public orv::Node {
    ORV_CLASS(Lamp, orv::Node)
public:
    double power = 1;
    Beam beam = Beam::Narrow;
    const orv::PropertyTable<orv::Node>& properties() const override {
        using P = orv::Props<Lamp>;
        static const orv::PropertyTable<orv::Node> table(
            &Base::properties(),
            {
                P::field("power", &Lamp::power),
                P::choice("beam", &Lamp::beam, {{"narrow", Beam::Narrow}, {"wide", Beam::Wide}}),
                P::read_only("watts", [](const Lamp& l) { return l.power * 60; }),
            });
        return table;
    }
};
class Beacon : public Lamp {
    ORV_CLASS(Beacon, Lamp)
public:
    const orv::PropertyTable<orv::Node>& properties() const override {
        using P = orv::Props<Beacon>;
        static const orv::PropertyTable<orv::Node> table(
            &Base::properties(), {
                                     // A beacon's power is in whole steps.
                                     P::make(
                                         "power", [](const Beacon& b) { return static_cast<int>(b.power); },
                                         [](Beacon& b, const orv::Value& v) {
                                             int steps;
                                             if (!orv::value_to_int(v, steps)) return false;
                                             b.power = steps;
                                             return true;
                                         }),
                                 });
        return table;
    }
};

TEST(PropertyTable, ChainsToTheBaseAndTheDerivedEntryWins) {
    Beacon b;
    EXPECT_FALSE(b.set_property("power", 2.5));  // the beacon's own entry: whole steps only
    EXPECT_TRUE(b.set_property("power", 3));
    EXPECT_EQ(b.get_property("watts"), 180.0);  // the lamp's entry still reads it
    EXPECT_TRUE(b.set_property("beam", "wide"));
    EXPECT_EQ(b.beam, Beam::Wide);
    EXPECT_FALSE(b.set_property("beam", "spot"));
    EXPECT_EQ(b.get_property("beam"), "wide");
    EXPECT_FALSE(b.set_property("watts", 180.0));
    EXPECT_TRUE(b.set_property("name", "Tower"));  // Node's own entries
    EXPECT_EQ(b.name(), "Tower");

    Lamp lamp;
    EXPECT_TRUE(lamp.set_property("power", 2.5));
    EXPECT_EQ(lamp.get_property("power"), 2.5);

    EXPECT_FALSE(b.set_property("colour", "red"));
    EXPECT_TRUE(b.get_property("colour").is_null());
    b.set_extra_property("colour", "red");
    EXPECT_EQ(b.get_property("colour"), "red");

    std::set<std::string> names;
    for (const auto* p : b.properties().all()) EXPECT_TRUE(names.insert(p->name).second) << p->name;
    EXPECT_TRUE(names.count("power") && names.count("beam") && names.count("process"));
}

}  // namespace
