// Coverage of the game's translation table: every key the game code or a
// content file names has a row with text in all seven languages, and the
// table itself is well formed and has no empty cell (the table is where every
// visible text of the game lives, so a blank cell is a text the player would
// see as a bare key).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "orv/translation.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kHeader = {"key", "en", "fr", "es", "pt", "de", "zh", "ja"};

std::string read_text(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

bool ident_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// The translation keys named in a text: tokens "K_" + [A-Za-z0-9_]+ that do not
// continue an identifier (so a node named "SK_btn" is not a key). Tokens ending
// in '_' are prefixes that code completes at run time ("K_APT_" + code) and are
// left out.
std::set<std::string> keys_in(const std::string& text) {
    std::set<std::string> out;
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] != 'K' || text[i + 1] != '_') continue;
        if (i > 0 && ident_char(text[i - 1])) continue;
        size_t end = i + 2;
        while (end < text.size() && ident_char(text[end])) ++end;
        if (end > i + 2 && text[end - 1] != '_') out.insert(text.substr(i, end - i));
        i = end - 1;
    }
    return out;
}

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Every key used under a source folder, with the first file (relative to the
// source tree) that names it.
void collect_used_keys(const fs::path& root, const std::vector<std::string>& suffixes,
                       std::map<std::string, std::string>& used, size_t& files_scanned) {
    std::error_code ec;
    const fs::path source(ORV_TEST_SOURCE_DIR);
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::end(it); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string name = it->path().filename().string();
        if (std::none_of(suffixes.begin(), suffixes.end(),
                         [&](const std::string& s) { return ends_with(name, s); }))
            continue;
        ++files_scanned;
        for (const auto& key : keys_in(read_text(it->path())))
            used.emplace(key, fs::relative(it->path(), source).string());
    }
}

class TranslationCoverage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path path = fs::path(ORV_TEST_SOURCE_DIR) / "content" / "Translations" / "translations.csv";
        parsed_ = orv::parse_csv(read_text(path), rows_, &error_);
    }

    // The table's rows after the header, leaving out wholly blank lines (the
    // loader skips them too).
    static std::vector<const std::vector<std::string>*> body() {
        std::vector<const std::vector<std::string>*> out;
        for (size_t r = 1; r < rows_.size(); ++r)
            if (!std::all_of(rows_[r].begin(), rows_[r].end(), blank)) out.push_back(&rows_[r]);
        return out;
    }

    static std::string join(const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines) s += "\n  " + l;
        return s;
    }

    static inline bool parsed_ = false;
    static inline std::string error_;
    static inline std::vector<std::vector<std::string>> rows_;
};

TEST(TranslationCoverageScan, FindsKeysAndSkipsPrefixesAndForeignIdentifiers) {
    struct Case {
        const char* text;
        std::set<std::string> keys;
    };
    const Case cases[] = {
        {"tr(\"K_LOADING\")", {"K_LOADING"}},
        {"\"text\": \"K_SLCTPL_FMODE\", \"other\": \"K_MAP\"", {"K_SLCTPL_FMODE", "K_MAP"}},
        {"tr(\"K_APT_\" + code)", {}},           // a prefix completed at run time
        {"\"K_\" + name", {}},                   // bare prefix
        {"\"name\": \"SK_btn\", BACK_K_X", {}},  // inside other identifiers
        {"K_TUT_S10A K_TUT_S10A,K_A1", {"K_TUT_S10A", "K_A1"}},
        {"K_GP_MSSG_CP5A\nK_X_", {"K_GP_MSSG_CP5A"}},
        {"no keys at all", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(keys_in(c.text), c.keys) << c.text;
}

TEST_F(TranslationCoverage, EveryRowHasAllColumnsAndAUniqueKey) {
    ASSERT_TRUE(parsed_) << error_;
    ASSERT_FALSE(rows_.empty());
    EXPECT_EQ(rows_[0], kHeader);

    std::vector<std::string> problems;
    std::map<std::string, size_t> seen;
    for (size_t r = 1; r < rows_.size(); ++r) {
        const auto& row = rows_[r];
        if (std::all_of(row.begin(), row.end(), blank)) continue;
        const std::string& key = row[0];
        if (row.size() != kHeader.size())
            problems.push_back("row " + std::to_string(r + 1) + " (" + key + ") has " +
                               std::to_string(row.size()) + " cells, not " + std::to_string(kHeader.size()));
        // Keys built from aircraft names carry their hyphens ("K_AN-26"); a key
        // only has to start with "K_" and hold no blank.
        if (key.rfind("K_", 0) != 0 || key.size() < 3 || key.find_first_of(" \t\r\n") != std::string::npos)
            problems.push_back("row " + std::to_string(r + 1) + " has the malformed key '" + key + "'");
        if (auto [it, fresh] = seen.emplace(key, r + 1); !fresh)
            problems.push_back(key + " appears on rows " + std::to_string(it->second) + " and " +
                               std::to_string(r + 1));
    }
    EXPECT_TRUE(problems.empty()) << join(problems);
}

TEST_F(TranslationCoverage, NoCellOfTheTableIsEmpty) {
    ASSERT_TRUE(parsed_) << error_;
    std::vector<std::string> problems;
    for (const auto* row : body())
        for (size_t c = 1; c < kHeader.size(); ++c)
            if (c >= row->size() || blank((*row)[c]))
                problems.push_back((*row)[0] + " has no text in " + kHeader[c]);
    EXPECT_GT(body().size(), 0u);
    EXPECT_TRUE(problems.empty()) << join(problems);
}

TEST_F(TranslationCoverage, EveryKeyUsedByCodeAndContentHasTextInEveryLanguage) {
    ASSERT_TRUE(parsed_) << error_;
    const fs::path source(ORV_TEST_SOURCE_DIR);
    std::map<std::string, std::string> used;
    size_t files = 0;
    collect_used_keys(source / "game", {".cpp", ".h"}, used, files);
    collect_used_keys(source / "content", {".json"}, used,
                      files);  // also *.scene.json; the CSV is not scanned
    ASSERT_GT(files, 0u) << "no source file found under " << source;

    std::map<std::string, const std::vector<std::string>*> table;
    for (const auto* row : body()) table.emplace((*row)[0], row);

    std::vector<std::string> problems;
    for (const auto& [key, where] : used) {
        auto it = table.find(key);
        if (it == table.end()) {
            problems.push_back(key + " (used in " + where + ") has no row");
            continue;
        }
        for (size_t c = 1; c < kHeader.size(); ++c)
            if (c >= it->second->size() || blank((*it->second)[c]))
                problems.push_back(key + " (used in " + where + ") has no text in " + kHeader[c]);
    }
    EXPECT_TRUE(problems.empty()) << join(problems);
}

}  // namespace

namespace {

// The chats' dialogue files are content too: their keys are part of the scan
// above (every *.json under content/), and this names them so that moving the
// files out of the scan, or shipping one without keys, fails here.
TEST_F(TranslationCoverage, DialogueFilesAreScannedAndEveryKeyHasText) {
    ASSERT_TRUE(parsed_) << error_;
    const fs::path source(ORV_TEST_SOURCE_DIR);
    std::map<std::string, const std::vector<std::string>*> table;
    for (const auto* row : body()) table.emplace((*row)[0], row);
    std::vector<std::string> problems;
    for (const char* file : {"copilot.json", "stewardess.json", "passenger.json"}) {
        const fs::path p = source / "content" / "Dialogue" / file;
        ASSERT_TRUE(fs::is_regular_file(p)) << p;
        const auto keys = keys_in(read_text(p));
        EXPECT_FALSE(keys.empty()) << file << " names no translation key";
        for (const auto& key : keys) {
            auto it = table.find(key);
            if (it == table.end()) {
                problems.push_back(key + " (" + file + ") has no row");
                continue;
            }
            for (size_t c = 1; c < kHeader.size(); ++c)
                if (c >= it->second->size() || blank((*it->second)[c]))
                    problems.push_back(key + " (" + file + ") has no text in " + kHeader[c]);
        }
    }
    EXPECT_TRUE(problems.empty()) << join(problems);
}

}  // namespace
