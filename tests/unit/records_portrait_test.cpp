// Portrait picture paths from records (including fields of an edited save),
// and the generated pictures: every path the builder can give exists, the
// layers are transparent where they do not draw, and the airline pictures
// and rank icons are there.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/crew_generators.h"
#include "game/data/crew_records.h"
#include "game/data/person_records.h"
#include "game/data/portrait_layers.h"
#include "orv/content.h"
#include "orv/render/image.h"
#include "test_support.h"

namespace {

using namespace orvanta;

const std::string N = "Assets/UI/npcs/";

// layer(5, "hair", 12) gives "Assets/UI/npcs/type5/hair/12.png".
std::string layer(int type, const char* folder, int n) {
    return N + "type" + std::to_string(type) + "/" + folder + "/" + std::to_string(n) + ".png";
}

// The parameters put the optional layers last, but the braces fill Portrait in its own order:
// base, apl, hair, glss, hat. An empty string stands for a layer that is not drawn.
Portrait expect(int type, int face, int hair, int glasses, std::string apl = "", std::string hat = "") {
    return {layer(type, "base", face), std::move(apl), layer(type, "hair", hair),
            layer(type, "glss", glasses), std::move(hat)};
}

// Uniforms do not depend on the look type, so they lie beside the type folders: crew(3) is
// "Assets/UI/npcs/crew3.png".
std::string crew(int n) { return N + "crew" + std::to_string(n) + ".png"; }

std::string kind_name(RecordKind k) {
    // The enum's value is the index, so the names must stand in the order of RecordKind, and a new
    // kind needs its name here. They are used only in the trace of a failing case.
    const char* names[] = {"pilot",    "copilot", "steward", "stewardess",
                           "engineer", "figure",  "rival",   "passenger"};
    return names[static_cast<int>(k)];
}

TEST(RecordsPortrait, PathTable) {
    struct Case {
        RecordKind kind;
        const char* record;
        Portrait want;
    };
    // Each bad field falls back on its own, to 1 for look type, face, hair and outfit and to 0 for
    // glasses, while the good ones stay. In "2/3/../../etc/passwd/..." the third and fourth fields
    // are "..", so hair becomes 1 and glasses 0, and look type 2 and face 3 are kept. The look
    // type is settled before the hair: a woman pilot stored with type 2 and hair 30 becomes type
    // 5, which has 12 hairs, so the hair becomes 1.
    const Case cases[] = {
        // As the generators write them.
        {RecordKind::Pilot, "2/3/17/0/5/9/57.1/12.5/88/male", expect(2, 3, 17, 0, crew(3))},
        {RecordKind::Pilot, "5/1/12/4/0/12/1/1/1/female", expect(5, 1, 12, 4, crew(5))},
        {RecordKind::Copilot, "1/2/48/1/0/0/50/50/50/", expect(1, 2, 48, 1, crew(2))},
        {RecordKind::Steward, "3/3/1/2/0/0/50/50/50/", expect(3, 3, 1, 2, crew(1))},
        {RecordKind::Stewardess, "5/3/12/2/0/0/50/50/50/", expect(5, 3, 12, 2, crew(4))},
        {RecordKind::Engineer, "4/2/30/1/7/8/60/61/62",
         expect(4, 2, 30, 1, layer(4, "apl", 10), layer(4, "hat", 1))},
        {RecordKind::Figure, "3/1/40/0/5/6/male", expect(3, 1, 40, 0, crew(3))},
        {RecordKind::Figure, "5/2/11/3/5/6/female", expect(5, 2, 11, 3, crew(5))},
        {RecordKind::Rival, "1/1/1/0/0/0/7/1", expect(1, 1, 1, 0)},
        {RecordKind::Passenger, "5/2/7/12/3/0/0/0", expect(5, 2, 12, 3, layer(5, "apl", 7))},
        {RecordKind::Passenger, "4/1/9/48/0/0/0/0", expect(4, 1, 48, 0, layer(4, "apl", 9))},
        // The female rule: slice 0 is not used for a woman pilot or figure, nor for a stewardess.
        {RecordKind::Pilot, "2/1/7/1/0/0/1/1/1/female", expect(5, 1, 7, 1, crew(5))},
        {RecordKind::Figure, "1/3/12/0/4/4/female", expect(5, 3, 12, 0, crew(5))},
        {RecordKind::Stewardess, "1/1/1/1/1/1/1/1/1", expect(5, 1, 1, 1, crew(4))},
        {RecordKind::Pilot, "1/1/1/1/1/1/1/1/1", expect(1, 1, 1, 1, crew(3))},  // the placeholder
        // Fields of an edited save.
        {RecordKind::Copilot, "2/3/../1/0/0/1/1/1/", expect(2, 3, 1, 1, crew(2))},
        {RecordKind::Copilot, "2/3/../../etc/passwd/0/0/1/1/1/", expect(2, 3, 1, 0, crew(2))},
        {RecordKind::Copilot, "4/1/1/0/0/0/1/1/1/", expect(1, 1, 1, 0, crew(2))},
        {RecordKind::Steward, "9/9/99/9/0/0/1/1/1/", expect(1, 1, 1, 0, crew(1))},
        {RecordKind::Pilot, "2/1/30/0/0/0/1/1/1/female", expect(5, 1, 1, 0, crew(5))},
        {RecordKind::Engineer, "5/1/1/-1/0/0/1/1/1",
         expect(1, 1, 1, 0, layer(1, "apl", 10), layer(1, "hat", 1))},
        {RecordKind::Figure, "5/1/40/0/0/0/male", expect(1, 1, 40, 0, crew(3))},
        {RecordKind::Rival, "4/1/1/0/0/0/7/1", expect(1, 1, 1, 0)},
        {RecordKind::Passenger, "5/1/8/13/0/0/0/0", expect(5, 1, 1, 0, layer(5, "apl", 1))},
        {RecordKind::Passenger, "3/1/10/1/0/0/0/0", expect(3, 1, 1, 0, layer(3, "apl", 1))},
        {RecordKind::Passenger, "", expect(1, 1, 1, 0, layer(1, "apl", 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kind_name(c.kind) + " " + c.record);
        const Portrait p = portrait_of(c.kind, c.record);
        // The layers are compared one by one so that a failure names the wrong one.
        EXPECT_EQ(p.base, c.want.base);
        EXPECT_EQ(p.apl, c.want.apl);
        EXPECT_EQ(p.hair, c.want.hair);
        EXPECT_EQ(p.glss, c.want.glss);
        EXPECT_EQ(p.hat, c.want.hat);
    }
}

TEST(RecordsPortrait, BuilderGuardsItsOwnFieldsAndStacksInOrder) {
    // These fields go straight to the builder with no record reader before it, so its own limits
    // are what is tested: 0, 7, 0 and 5 are all out of range and become 1, 1, 1 and 0.
    PortraitFields f;
    f.look_type = 0;
    f.face = 7;
    f.hair = 0;
    f.glasses = 5;
    EXPECT_EQ(portrait_paths(f), expect(1, 1, 1, 0));
    // The reset clears the bad values above, so that what follows depends only on the fields set
    // here.
    f = {};
    f.look_type = 5;
    f.hair = 13;
    f.outfit = 10;  // the overall exists only for the male look types
    f.cap = true;   // and so does the cap
    EXPECT_EQ(portrait_paths(f), expect(5, 1, 1, 0));
    // One past the last of the five uniforms: it counts as none, and outfit 10 is still not there
    // for look type 5, so the layer stays empty.
    f.uniform = 6;
    EXPECT_EQ(portrait_paths(f).apl, "");
    f.uniform = 4;
    f.outfit = 3;  // the uniform goes on the outfit layer in its place
    EXPECT_EQ(portrait_paths(f).apl, crew(4));

    const Portrait e = portrait_of(RecordKind::Engineer, "2/1/1/0/0/0/1/1/1");
    // Pictures are listed from the bottom up; the cap comes last and lies over the hair.
    EXPECT_EQ(e.stack(), (std::vector<std::string>{e.base, e.apl, e.hair, e.glss, e.hat}));
    const Portrait r = portrait_of(RecordKind::Rival, "2/1/1/0/0/0/1/1");
    // A rival has no outfit and no cap, and the stack leaves such empty paths out instead of
    // passing them on.
    EXPECT_EQ(r.stack(), (std::vector<std::string>{r.base, r.hair, r.glss}));
}

// Only the tests that look up or load pictures use this fixture; the path tests above compare
// strings and need no content.
class RecordsContent : public ::testing::Test {
protected:
    void SetUp() override { orvtest::use_real_content(); }

    // The check does not stop the test, so one run lists all the missing pictures.
    static void expect_exists(const std::string& path) {
        EXPECT_TRUE(orv::content().resolve(path).has_value()) << "missing " << path;
    }
};

// Every path the builder gives for fields that records can hold.
TEST_F(RecordsContent, EveryPathOfValidFieldsExists) {
    namespace pl = portrait;
    // A set, so that a path given twice counts once. The sum below comes to 268 + 27 + 5 = 300
    // different pictures; a valid number that wrongly fell back to another picture would make the
    // count too small.
    std::set<std::string> paths;
    for (int type = 1; type <= pl::kLookTypes; ++type) {
        PortraitFields f;
        f.look_type = type;
        for (f.face = 1; f.face <= pl::kFaces; ++f.face) paths.insert(portrait_paths(f).base);
        // The loop runs on the field itself and leaves it one past the last face, so it goes back
        // to a valid number before the next layer is walked. Hair, glasses and outfit are handled
        // the same way.
        f.face = 1;
        for (f.hair = 1; f.hair <= pl::hairs_of(type); ++f.hair) paths.insert(portrait_paths(f).hair);
        f.hair = 1;
        for (f.glasses = 0; f.glasses <= pl::kGlasses; ++f.glasses) paths.insert(portrait_paths(f).glss);
        f.glasses = 0;
        // The outfits come before the uniforms, because a uniform takes over this layer and would
        // hide the outfit paths.
        for (f.outfit = 1; f.outfit <= pl::apl_pictures_of(type); ++f.outfit)
            paths.insert(portrait_paths(f).apl);
        f.outfit = 0;
        f.cap = true;
        // Look type 5 has no cap and gives an empty path, which must not be counted or looked up.
        if (!portrait_paths(f).hat.empty()) paths.insert(portrait_paths(f).hat);
        // The same five paths come up for each look type, and the set keeps them once.
        for (f.uniform = 1; f.uniform <= pl::kUniforms; ++f.uniform) paths.insert(portrait_paths(f).apl);
    }
    // 4 male look types x (3 + 48 + 5 + 10 + 1), look type 5 x (3 + 12 + 5 + 7), 5 uniforms.
    EXPECT_EQ(paths.size(), 4u * 67u + 27u + 5u);
    for (const std::string& p : paths) expect_exists(p);
}

// And every portrait of records the generators draw, read by every kind.
TEST_F(RecordsContent, PortraitsOfDrawnRecordsExist) {
    std::set<std::string> paths;
    const auto add = [&](RecordKind kind, const std::string& record) {
        // stack() holds no empty paths, so each entry is a picture that has to exist.
        for (const std::string& p : portrait_of(kind, record).stack()) paths.insert(p);
    };
    for (int seed = 0; seed < 200; ++seed) {
        Rng rng(static_cast<uint64_t>(seed));
        for (CrewPost post : kCrewPosts) {
            add(kind_of(post), draw_crew_candidate(rng, post));
            const FigureDraw d = draw_figure_candidate(rng, post);
            // The two forms of one figure are read by different kinds: the pilot form as a figure,
            // the npc form as crew of that post.
            add(RecordKind::Figure, d.pilot);
            add(kind_of(post), d.npc);
        }
        add(RecordKind::Engineer, draw_engineer_candidate(rng));
        add(RecordKind::Figure, generate_char(rng));
        // The company runs through 1 to 7 with the seed: seed 6 gives 7 and seed 7 gives 1 again.
        for (const std::string& r : generate_npcs(rng, 1 + seed % 7)) add(RecordKind::Rival, r);
        for (const std::string& r : generate_passagers(rng, 10)) add(RecordKind::Passenger, r);
        // A buyer has no record, so the drawn fields go to the builder directly.
        for (const std::string& p : portrait_paths(draw_buyer_looks(rng)).stack()) paths.insert(p);
    }
    // The loop below would pass on an empty set, so the draws must first have given a good variety
    // of pictures.
    EXPECT_GT(paths.size(), 250u);
    for (const std::string& p : paths) expect_exists(p);
}

TEST_F(RecordsContent, LayersStackOnTransparentGround) {
    struct Case {
        std::string path;
        bool blank;  // nothing drawn at all
    };
    const Case cases[] = {
        {layer(1, "base", 1), false},
        {layer(5, "hair", 12), false},
        {layer(3, "glss", 2), false},
        {layer(4, "apl", 10), false},
        {layer(2, "hat", 1), false},
        {crew(5), false},
        // The empty seats of the cabin show this picture on every layer.
        {layer(1, "glss", 0), true},
        {layer(5, "glss", 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto full = orv::content().resolve(c.path);
        ASSERT_TRUE(full.has_value());
        const orv::Image img = orv::Image::load(*full);
        // The size is settled first because the corner reads below rely on a width of 256.
        ASSERT_EQ(img.width(), 256);
        ASSERT_EQ(img.height(), 256);
        int drawn = 0;
        // Every fourth pixel each way gives 64 x 64 = 4096 samples, enough to tell a drawn layer
        // from a blank one.
        for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4) drawn += img.pixel(x, y).a > 0;
        // Both upper corners must be clear, or a layer would cover those beneath it there.
        EXPECT_EQ(img.pixel(0, 0).a, 0);
        EXPECT_EQ(img.pixel(255, 0).a, 0);
        if (c.blank)
            EXPECT_EQ(drawn, 0);
        else
            EXPECT_GT(drawn, 20);
    }
}

TEST_F(RecordsContent, AirlinePicturesRankIconsAndTheBlankIcon) {
    for (int id = 1; id <= 7; ++id) {
        expect_exists("Assets/UI/logos/lgo" + std::to_string(id) + ".png");
        expect_exists("Assets/UI/logos/img" + std::to_string(id) + ".png");
    }
    for (int r = 0; r <= 5; ++r) expect_exists("Assets/UI/Icons2/Rnk" + std::to_string(r) + ".png");
    const auto empty = orv::content().resolve("Assets/UI/Icons/empty.png");
    ASSERT_TRUE(empty.has_value());
    const orv::Image blank = orv::Image::load(*empty);
    // An image without pixels would pass the loops below without one check. There the whole
    // picture is read, not a sample, and the first visible pixel ends the test.
    ASSERT_FALSE(blank.empty());
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x) ASSERT_EQ(blank.pixel(x, y).a, 0);
    // The seven logos differ from one another.
    std::set<std::vector<uint8_t>> logos;
    for (int id = 1; id <= 7; ++id) {
        const orv::Image img =
            orv::Image::load(*orv::content().resolve("Assets/UI/logos/lgo" + std::to_string(id) + ".png"));
        // The pixel bytes are copied because the image ends with this pass of the loop. Two equal
        // logos would merge in the set and leave fewer than seven.
        logos.insert(std::vector<uint8_t>(img.data(), img.data() + img.byte_size()));
    }
    EXPECT_EQ(logos.size(), 7u);
}

}  // namespace
