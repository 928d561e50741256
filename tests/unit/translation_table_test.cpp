// The translation table: the CSV reader, lookups with their fallbacks, locale
// switching, and the game's own table.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "orv/render/utf8.h"
#include "orv/translation.h"
#include "test_support.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The name becomes the suffix of the generated test's name, so it must be unique in the list and
// hold only letters, digits and underscores.
struct CsvCase {
    const char* name;
    std::string text;
    Rows rows;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CsvCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class TranslationCsv : public ::testing::TestWithParam<CsvCase> {};

// The nested vectors are compared whole, so a missing or extra empty cell fails just as wrong text
// does.
TEST_P(TranslationCsv, SplitsRowsAndFields) {
    Rows rows;
    std::string err;
    ASSERT_TRUE(orv::parse_csv(GetParam().text, rows, &err)) << err;
    EXPECT_EQ(rows, GetParam().rows);
}

// The cases pin down the reader's edges. Commas separate cells, so ",," after "a" makes three
// cells and a lone "," makes two. A blank line is a row with one empty cell, but an empty text has
// no rows at all. Short and long rows are kept as they are, not padded to the first row's width.
// CRLF ends a row outside quotes and is kept unchanged inside them, and a leading byte order mark
// is dropped from the first cell.
INSTANTIATE_TEST_SUITE_P(
    Translation, TranslationCsv,
    ::testing::Values(
        CsvCase{"plain", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        CsvCase{"no_final_newline", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"quoted_comma", "k,\"x, y\",z\n", {{"k", "x, y", "z"}}},
        CsvCase{"doubled_quotes", "k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}},
        CsvCase{"newline_in_quotes", "k,\"line 1\nline 2\"\nk2,v\n", {{"k", "line 1\nline 2"}, {"k2", "v"}}},
        CsvCase{"crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"crlf_in_quotes", "k,\"l1\r\nl2\"\r\n", {{"k", "l1\r\nl2"}}},
        CsvCase{"bom", "\xEF\xBB\xBFkey,en\nK,v\n", {{"key", "en"}, {"K", "v"}}},
        CsvCase{"empty_fields", "a,,\n,\n", {{"a", "", ""}, {"", ""}}},
        CsvCase{"empty_quoted", "\"\",x\n", {{"", "x"}}},
        CsvCase{"ragged", "a,b,c\nd\ne,f,g,h\n", {{"a", "b", "c"}, {"d"}, {"e", "f", "g", "h"}}},
        CsvCase{"blank_line", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        CsvCase{"utf8",
                "K,\xE5\x8A\xA0\xE8\xBD\xBD,\xC3\xA0 bord\n",
                {{"K", "\xE5\x8A\xA0\xE8\xBD\xBD", "\xC3\xA0 bord"}}},
        CsvCase{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslationCsvErrors, UnterminatedQuoteFailsWithItsLine) {
    Rows rows;
    std::string err;
    EXPECT_FALSE(orv::parse_csv("key,en\nK,ok\nK2,\"never closed\nmore\n", rows, &err));
    EXPECT_NE(err.find("line 3"), std::string::npos) << err;
}

// Each row serves one fallback: K_PARTIAL has English and six empty cells, K_NOTHING has seven
// empty cells, and K_SHORT stops after French, so its later columns do not exist. The sorted key
// list and the log counts below depend on these rows.
const char* kTable =
    "key,en,fr,es,pt,de,zh,ja\n"
    "K_HELLO,Hello,Bonjour,Hola,Olá,Hallo,你好,こんにちは\n"
    "K_PARTIAL,Only English,,,,,,\n"
    "K_NOTHING,,,,,,,\n"
    "K_SHORT,Short row,Ligne courte\n"
    "\"K_QUOTED\",\"Hello, \"\"pilot\"\"\",\"Bonjour,\npilote\",,,,,\n";

class TranslationServerTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body. Every test gets its own server, so
    // a locale chosen in one test does not carry over to the next.
    void SetUp() override { ASSERT_TRUE(ts.load_csv_text(kTable, "test.csv")); }
    orv::TranslationServer ts;
};

TEST_F(TranslationServerTest, LooksUpTheCurrentLocaleWithFallbacks) {
    struct Case {
        const char* locale;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"en", "K_HELLO", "Hello"},
        {"fr", "K_HELLO", "Bonjour"},
        {"ja", "K_HELLO", "こんにちは"},
        {"fr", "K_PARTIAL", "Only English"},  // empty cell: the English text
        {"de", "K_NOTHING", "K_NOTHING"},     // empty everywhere: the key
        {"zh", "K_SHORT", "Short row"},       // cells missing from a short row
        {"fr", "K_SHORT", "Ligne courte"},
        {"en", "K_QUOTED", "Hello, \"pilot\""},
        {"fr", "K_QUOTED", "Bonjour,\npilote"},
        {"fr", "K_MISSING", "K_MISSING"},  // unknown key: itself
        {"en", "", ""},
    };
    orvtest::LogCapture log;  // the fallbacks are logged; AnEmptyCell... checks that
    for (const auto& c : cases) {
        ts.set_locale(c.locale);
        EXPECT_EQ(ts.tr(c.key), c.text) << c.locale << " " << c.key;
    }
}

TEST_F(TranslationServerTest, AnEmptyCellIsLoggedOncePerKeyAndLocale) {
    orvtest::LogCapture log;
    ts.set_locale("fr");
    for (int i = 0; i < 4; ++i) ts.tr("K_PARTIAL");
    ts.set_locale("es");
    ts.tr("K_PARTIAL");
    ts.tr("K_MISSING");
    // Four lookups in fr give one message and the lookup in es gives a second. The unknown key
    // returns itself without a message.
    EXPECT_EQ(log.count_containing("K_PARTIAL"), 2u);
    EXPECT_EQ(log.count_containing("K_MISSING"), 0u);
}

TEST_F(TranslationServerTest, UnknownLocalesFallBackToEnglish) {
    orvtest::LogCapture log;
    ts.set_locale("xx");
    EXPECT_EQ(ts.locale(), "en");
    EXPECT_EQ(ts.tr("K_HELLO"), "Hello");
    // One message in all for the switch and the lookup after it; the search includes the quotes
    // around the rejected name.
    EXPECT_EQ(log.count_containing("'xx'"), 1u);

    ts.set_locale("pt_BR");  // a regional locale uses its language column
    EXPECT_EQ(ts.locale(), "pt");
    EXPECT_EQ(ts.tr("K_HELLO"), "Olá");
}

TEST_F(TranslationServerTest, ReportsLocalesKeysAndRawTexts) {
    EXPECT_EQ(ts.locales(), (std::vector<std::string>{"en", "fr", "es", "pt", "de", "zh", "ja"}));
    // Keys come back sorted, not in table order: K_PARTIAL stands before K_NOTHING in kTable.
    // Locales, in contrast, follow the header.
    EXPECT_EQ(ts.keys(),
              (std::vector<std::string>{"K_HELLO", "K_NOTHING", "K_PARTIAL", "K_QUOTED", "K_SHORT"}));
    EXPECT_TRUE(ts.has_key("K_HELLO"));
    EXPECT_FALSE(ts.has_key("K_MISSING"));
    // text() gives the bare cell without any fallback, so this is empty where tr() would return
    // "Only English". An unknown locale gives an empty text too.
    EXPECT_EQ(ts.text("K_PARTIAL", "fr"), "");
    EXPECT_EQ(ts.text("K_HELLO", "de"), "Hallo");
    EXPECT_EQ(ts.text("K_HELLO", "xx"), "");
}

TEST(TranslationServerLoad, ColumnsAreFoundByTheHeader) {
    orv::TranslationServer ts;
    ts.set_locale("fr");  // chosen before any table: kept for the load
    // French stands before English here, so a loader that took the first text column for English
    // would swap the two answers.
    ASSERT_TRUE(ts.load_csv_text("\xEF\xBB\xBFkey,fr,en\r\nK_YES,oui,yes\r\n"));
    EXPECT_EQ(ts.locale(), "fr");
    EXPECT_EQ(ts.tr("K_YES"), "oui");
    ts.set_locale("en");
    EXPECT_EQ(ts.tr("K_YES"), "yes");
}

TEST(TranslationServerLoad, MalformedTablesFailAndKeepTheOldOne) {
    orv::TranslationServer ts;
    ASSERT_TRUE(ts.load_csv_text("key,en\nK_A,a\n"));
    // In order: no text, only blank lines, a header without a locale column, and a quote that
    // never closes. The last two name K_A themselves, so a load that replaced the table before
    // failing would show up as a changed answer for K_A.
    const char* broken[] = {"", "\n\n", "key\nK_A\n", "key,en\nK_A,\"open\n"};
    for (const char* text : broken) {
        // A new capture for each text, so a message from an earlier round cannot satisfy the
        // check.
        orvtest::LogCapture log;
        EXPECT_FALSE(ts.load_csv_text(text, "broken.csv")) << text;
        EXPECT_TRUE(log.contains("broken.csv")) << text;
        EXPECT_EQ(ts.tr("K_A"), "a") << text;
    }
    orvtest::LogCapture log;
    EXPECT_FALSE(ts.load_csv_file("/nonexistent/translations.csv"));
    EXPECT_TRUE(log.contains("/nonexistent/translations.csv"));
}

TEST(TranslationServerLoad, RowsWithoutKeysAndDuplicatesAreReported) {
    orv::TranslationServer ts;
    orvtest::LogCapture log;
    // The row with an empty key is dropped and the later K_A replaces the earlier one. Each of the
    // two gives one log line, yet the load still succeeds.
    ASSERT_TRUE(ts.load_csv_text("key,en\n,orphan\nK_A,first\nK_A,second\n", "dup.csv"));
    EXPECT_EQ(ts.tr("K_A"), "second");
    EXPECT_EQ(ts.keys().size(), 1u);
    EXPECT_EQ(log.lines().size(), 2u);
}

// The game's own table.
TEST(TranslationGameTable, EveryRowHasRealTextInEveryLocale) {
    const std::string path = orvtest::source_content_dir() + "/Translations/translations.csv";
    orv::TranslationServer ts;
    orvtest::LogCapture log;
    ASSERT_TRUE(ts.load_csv_file(path));
    // The streamed front() is evaluated only if the check fails, and then there is at least one
    // line to read.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(ts.locales(), (std::vector<std::string>{"en", "fr", "es", "pt", "de", "zh", "ja"}));
    for (const char* k : {"K_LOADING", "K_WELCOME", "K_PRESSKEY"}) EXPECT_TRUE(ts.has_key(k)) << k;
    EXPECT_EQ(ts.text("K_LOADING", "en"), "Loading...");
    EXPECT_EQ(ts.text("K_WELCOME", "en"), "Welcome aboard");
    EXPECT_EQ(ts.text("K_PRESSKEY", "en"), "Press any key");

    for (const auto& key : ts.keys()) {
        EXPECT_EQ(key.rfind("K_", 0), 0u) << key;
        for (const auto& loc : ts.locales()) {
            // Read with text(), because tr() would hide an empty cell behind the English text or
            // the key.
            const std::string t = ts.text(key, loc);
            EXPECT_FALSE(t.empty()) << key << " has no text in " << loc;
            const auto cps = orv::utf8_decode(t);
            EXPECT_EQ(std::count(cps.begin(), cps.end(), orv::kReplacementChar), 0)
                << key << " in " << loc << " is not clean UTF-8";
        }
    }
}

// This goes to the parser directly because the server accepts short rows, as K_SHORT shows. A
// blank line in the file would fail here too, being a row of one cell.
TEST(TranslationGameTable, EveryRowHasExactlyTheHeaderCells) {
    const std::string path = orvtest::source_content_dir() + "/Translations/translations.csv";
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    Rows rows;
    ASSERT_TRUE(orv::parse_csv(ss.str(), rows));
    ASSERT_FALSE(rows.empty());
    // The number counts parsed rows, not file lines; the two drift apart after a cell that
    // contains a line break.
    for (size_t r = 1; r < rows.size(); ++r) EXPECT_EQ(rows[r].size(), rows[0].size()) << "row " << r + 1;
}

}  // namespace
