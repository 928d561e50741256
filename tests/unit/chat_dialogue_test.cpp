// The cockpit chats' rules: the co-pilot's computed lines, the dialogue file
// checks (every "goto" and "ops" position, the entry form, the actions a chat
// knows), the random pick of "sort", the reply countdown, and the shipped
// dialogue files read under their chats' forms.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/gplay/chat/rules/copilot_lines.h"
#include "game/gplay/chat/rules/dialogue.h"

namespace orvanta {
namespace {

// Keywords match exactly: the lower-case "check_distance" and "DO_NAV " with a trailing space are
// no keywords. The report starts with the distance in kilometres, then three condition figures, of
// which engine is the first.
TEST(CopilotLines, KeywordsGiveTheirComputedLines) {
    struct Case {
        const char* line;
        CopilotReport report;
        const char* shown;  // nullptr: no keyword, the file's text stays
        bool takes_nav;
    };
    // Serves the rows whose outcome doesn't depend on the figures.
    const CopilotReport fine{0.0, 100, 100, 100};
    // Miles are the kilometres times 0.62, rounded: 10.4 gives 6.448 and reads 6, 1000 reads 620.
    // A figure of 80 still counts as good and 79.9 as bad. When several are bad the third figure
    // is named first, then the engine, then the last: {60, 70, 10} reports the instruments
    // although 10 is the lowest.
    const Case cases[] = {
        {"CHECK_DISTANCE", {10.4, 100, 100, 100}, "Sure, we are 6 miles from the destination.", false},
        {"CHECK_DISTANCE", {0.0, 100, 100, 100}, "Sure, we are 0 miles from the destination.", false},
        {"CHECK_DISTANCE", {1000.0, 100, 100, 100}, "Sure, we are 620 miles from the destination.", false},
        // 0.8064516 km is 0.5 miles: halves round up.
        {"CHECK_DISTANCE", {0.80646, 100, 100, 100}, "Sure, we are 1 miles from the destination.", false},
        {"CHECK_CONDITION", {0, 79, 50, 100}, "It's not looking good sir...", false},
        {"CHECK_CONDITION",
         {0, 80, 80, 80},
         "The Condition is good Cap, we shouln't have any problem. ",
         false},
        {"CHECK_CONDITION", {0, 100, 100, 79.9}, "It's not looking good sir...", false},
        {"CONDITION_SPECIFIC", {0, 79, 50, 100}, "Instruments are glitching like crazy...", false},
        {"CONDITION_SPECIFIC",
         {0, 80, 80, 80},
         "Not a single problem at Hidraulics, Engine or Avionics Sir.",
         false},
        {"CONDITION_SPECIFIC", {0, 100, 100, 10}, "A problem is showing up at Hidraulics...", false},
        {"CONDITION_SPECIFIC",
         {0, 60, 100, 10},
         "The Engine is sounding terrible, let's hope is gonna hold.",
         false},
        {"CONDITION_SPECIFIC", {0, 60, 70, 10}, "Instruments are glitching like crazy...", false},
        {"DO_NAV", fine, "Of course, I'll take of the NAV inserts from now.", true},
        {"K_CHAT_CP_HELLO", fine, nullptr, false},
        {"check_distance", fine, nullptr, false},
        {"DO_NAV ", fine, nullptr, false},
    };
    for (const Case& c : cases) {
        const auto got = copilot_line(c.line, c.report);
        // A row without a shown text wants an empty optional, and the continue keeps it from the
        // dereferences below.
        if (!c.shown) {
            EXPECT_FALSE(got.has_value()) << c.line;
            continue;
        }
        // ASSERT, not EXPECT: the next lines dereference the optional, so a missing line must end
        // the test here.
        ASSERT_TRUE(got.has_value()) << c.line;
        EXPECT_EQ(got->text, c.shown) << c.line << " engine " << c.report.engine;
        EXPECT_EQ(got->takes_nav, c.takes_nav) << c.line;
    }
}

// A NaN has no defined conversion to an integer, and -5 km would come to -3.1 miles; both have to
// read as plain 0 so that the co-pilot doesn't speak a nonsense figure.
TEST(CopilotLines, DistanceOfABrokenFigureReadsZero) {
    EXPECT_EQ(distance_line(std::nan("")), "Sure, we are 0 miles from the destination.");
    EXPECT_EQ(distance_line(-5.0), "Sure, we are 0 miles from the destination.");
}

// An entry with its line and four replies going where `gotos` says.
std::string entry4(const std::string& gotos) {
    // The pieces between the bars go into the JSON raw, so an action brings its own quotes, as in
    // "\"close_dialogue\"", while -1, 0.5 or true arrive as bare JSON values. The number of pieces
    // sets the number of replies: "0|0|0" makes an entry one reply short, which a case below
    // relies on.
    std::string out = "[{\"text\":\"L\"}";
    std::stringstream ss(gotos);
    std::string g;
    while (std::getline(ss, g, '|')) out += ",{\"text\":\"R\",\"goto\":" + g + "}";
    // Closes just the entry; callers add the outer array's brackets.
    return out + "]";
}

// Element 0 of an entry is its spoken line and the replies follow from 1, so "entry 0 element 3"
// in a reason means the third reply. Each text is meant to break one rule, so that the reason
// found belongs to that rule.
TEST(DialogueFile, RefusesEveryMalformedFileWithItsReason) {
    struct Case {
        const char* name;
        std::string text;
        DialogueForm form;
        const char* reason;  // a part of the message
    };
    // A well-formed entry to set beside a bad one. In "goto past the end" it is entry 0, so the
    // file has entries 0 and 1, and a goto of 2 is the first position that doesn't exist.
    const std::string ok = entry4("0|0|0|\"close_dialogue\"");
    // The form decides which actions are known: "sort" is an unknown action to the co-pilot, but
    // the stewardess form accepts the word and then asks for "ops" with four positions that exist.
    // The form also sets the entry's length, 5 elements for those two and 3 for the passenger.
    const Case cases[] = {
        {"not JSON", "[[{\"text\":", copilot_dialogue_form(), "not valid JSON"},
        {"an object", "{\"text\":\"hi\"}", copilot_dialogue_form(), "not a JSON array"},
        {"no entry", "[]", copilot_dialogue_form(), "no entry"},
        {"entry is no array", "[{\"text\":\"L\"}]", copilot_dialogue_form(), "entry 0 is not an array of 5"},
        {"three replies", "[" + entry4("0|0|0") + "]", copilot_dialogue_form(),
         "entry 0 is not an array of 5"},
        {"line without text", "[[{\"txt\":\"L\"},{},{},{},{}]]", copilot_dialogue_form(),
         "entry 0 element 0"},
        {"text no string", "[[{\"text\":5},{},{},{},{}]]", copilot_dialogue_form(), "entry 0 element 0"},
        {"reply without goto", "[[{\"text\":\"L\"},{\"text\":\"R\"},{},{},{}]]", copilot_dialogue_form(),
         "entry 0 element 1 has no \"goto\""},
        {"goto past the end", "[" + ok + "," + entry4("0|2|0|0") + "]", copilot_dialogue_form(),
         "entry 1 element 2 has a \"goto\" that is no entry"},
        {"negative goto", "[" + entry4("-1|0|0|0") + "]", copilot_dialogue_form(), "entry 0 element 1"},
        {"fractional goto", "[" + entry4("0|0.5|0|0") + "]", copilot_dialogue_form(), "entry 0 element 2"},
        {"huge goto", "[" + entry4("0|0|18446744073709551615|0") + "]", copilot_dialogue_form(),
         "entry 0 element 3"},
        {"goto true", "[" + entry4("0|0|0|true") + "]", copilot_dialogue_form(), "entry 0 element 4"},
        {"unknown action", "[" + entry4("0|0|\"launch\"|0") + "]", copilot_dialogue_form(), "unknown action"},
        {"sort on the co-pilot", "[" + entry4("\"sort\"|0|0|0") + "]", copilot_dialogue_form(),
         "unknown action"},
        {"sort without ops", "[" + entry4("\"sort\"|0|0|0") + "]", stewardess_dialogue_form(), "\"ops\""},
        {"ops of three",
         "[[{\"text\":\"L\"},{\"text\":\"R\",\"goto\":\"sort\",\"ops\":[0,0,0]}," +
             std::string("{\"text\":\"R\",\"goto\":0},{\"text\":\"R\",\"goto\":0},") +
             "{\"text\":\"R\",\"goto\":0}]]",
         stewardess_dialogue_form(), "\"ops\""},
        {"ops past the end",
         "[[{\"text\":\"L\"},{\"text\":\"R\",\"goto\":\"sort\",\"ops\":[0,0,0,7]}," +
             std::string("{\"text\":\"R\",\"goto\":0},{\"text\":\"R\",\"goto\":0},") +
             "{\"text\":\"R\",\"goto\":0}]]",
         stewardess_dialogue_form(), "\"ops\" position"},
        {"passenger entry of four replies", "[" + ok + "]", passenger_dialogue_form(), "array of 3"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by an earlier file can't satisfy the search below.
        std::string why;
        EXPECT_FALSE(parse_dialogue(c.text, c.form, &why).has_value()) << c.name;
        // Looks for a part of the message, so its wording may grow around these words without
        // breaking the test.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
}

TEST(DialogueFile, ReadsEntriesRepliesActionsAndOps) {
    // Entry 0 mixes the kinds of reply: a position, a sort with ops, and two plain actions. The
    // second entry has to be there, since goto 1 and the 1s in ops would otherwise point past the
    // end.
    const std::string text =
        "[[{\"text\":\"K_A\"},{\"text\":\"1\",\"goto\":1},{\"text\":\"2\",\"goto\":\"sort\",\"ops\":[1,0,1.0,"
        "0]},"
        "{\"text\":\"3\",\"goto\":\"do_NAV\"},{\"text\":\"4\",\"goto\":\"close_dialogue\"}]," +
        entry4("0|1|0|1") + "]";
    std::string why;
    const auto d = parse_dialogue(text, stewardess_dialogue_form(), &why);
    ASSERT_TRUE(d.has_value()) << why;
    ASSERT_EQ(d->size(), 2u);
    const DialogueEntry& e = d->entries[0];
    EXPECT_EQ(e.line, "K_A");
    // Guards the indexing below, which would read outside the vector if a reply were missing.
    ASSERT_EQ(e.replies.size(), 4u);
    EXPECT_EQ(e.replies[0].next, 1);
    EXPECT_EQ(e.replies[1].action, "sort");
    // The third position was written as 1.0: a number with a zero fraction counts as a whole
    // position, unlike the 0.5 refused above.
    EXPECT_EQ(e.replies[1].ops, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_FALSE(e.replies[2].goes_to_entry());
    // The action keeps the spelling it has in the file, capitals included.
    EXPECT_EQ(e.replies[2].action, "do_NAV");
    EXPECT_EQ(e.replies[3].action, "close_dialogue");
    // With two entries, 2 is one past the last. Out-of-range positions give null, so a caller can
    // test the pointer instead of checking the range first.
    EXPECT_EQ(d->entry(2), nullptr);
    EXPECT_EQ(d->entry(-1), nullptr);
}

// The value runs from 0 to 100 and each quarter includes its upper edge: 25.0 still picks the
// first position, 25.01 the second.
TEST(DialogueSort, QuartersPickTheFourPositions) {
    const std::vector<int> ops = {10, 20, 30, 40};
    const std::pair<double, int> cases[] = {{0.0, 10},  {25.0, 10}, {25.01, 20}, {50.0, 20},
                                            {50.5, 30}, {75.0, 30}, {75.01, 40}, {99.99, 40}};
    for (auto [v, want] : cases) EXPECT_EQ(sort_pick(v, ops), want) << v;
    // No ops gives -1, a position for which entry() returns null.
    EXPECT_EQ(sort_pick(10.0, {}), -1);
}

TEST(ReplyCountdown, FiresOnceAfterThreeSecondsAndIsNotRestartedByArming) {
    ReplyCountdown c;
    // Time passed while unarmed isn't saved up: were these 5 s counted, the 2 s update after
    // arming would already fire.
    EXPECT_FALSE(c.update(5.0));  // not armed
    c.arm();
    EXPECT_FALSE(c.update(2.0));
    c.arm();                      // already running: keeps its sum
    EXPECT_FALSE(c.update(1.0));  // exactly 3 s is not past
    // 2 + 1 + 0.1 = 3.1 s, the first sum above 3.
    EXPECT_TRUE(c.update(0.1));
    EXPECT_FALSE(c.armed);
    // Firing disarms the countdown and clears its sum, so the next arming starts from zero, and
    // the 10 s below fire nothing.
    EXPECT_EQ(c.sum, 0.0);
    EXPECT_FALSE(c.update(10.0));
}

// A file that can't be opened gives an empty text and no error here; the caller's parse has to
// notice it.
std::string read_content(const std::string& rel) {
    std::ifstream f(std::filesystem::path(ORV_TEST_SOURCE_DIR) / "content" / rel, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST(DialogueFile, ShippedFilesReadUnderTheirChats) {
    const std::pair<const char*, DialogueForm> files[] = {
        {"Dialogue/copilot.json", copilot_dialogue_form()},
        {"Dialogue/stewardess.json", stewardess_dialogue_form()},
        {"Dialogue/passenger.json", passenger_dialogue_form()},
    };
    for (const auto& [path, form] : files) {
        std::string why;
        const auto d = parse_dialogue(read_content(path), form, &why);
        // Ends the whole test at the first file that doesn't parse, so the files after it in the
        // list go unchecked until that one is mended.
        ASSERT_TRUE(d.has_value()) << path << ": " << why;
        for (const DialogueEntry& e : d->entries) {
            // Lines and replies are translation keys, except the co-pilot's report keywords.
            const bool keyword = copilot_line(e.line, {}).has_value();
            // rfind with position 0 can match at the very start and nowhere else, which makes it a
            // prefix test. The keyword exemption is applied to the lines of all three files,
            // whatever the chat.
            EXPECT_TRUE(keyword || e.line.rfind("K_", 0) == 0) << path << ": " << e.line;
            for (const DialogueReply& r : e.replies)
                EXPECT_EQ(r.text.rfind("K_", 0), 0u) << path << ": " << r.text;
        }
    }
}

}  // namespace
}  // namespace orvanta
