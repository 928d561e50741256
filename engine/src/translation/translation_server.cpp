// The translation table. The header row names the columns: the first is the
// key, every other one a locale ("en", "fr", ...), in any order. A text left
// empty in some locale falls back to English, then to the key itself.
#include <fstream>
#include <sstream>

#include "../core/strings.h"
#include "orv/log.h"
#include "orv/translation.h"

namespace orv {

// The instance is created on the first call, so it does not depend on the initialisation order of
// other globals.
TranslationServer& TranslationServer::get() {
    static TranslationServer instance;
    return instance;
}

namespace {

// True when each cell is empty or only whitespace, as in a row of bare commas left by a
// spreadsheet.
bool blank_row(const std::vector<std::string>& row) {
    for (const auto& f : row)
        if (!trim(f).empty()) return false;
    return true;
}

}  // namespace

// Parses and checks everything in locals and replaces the members only at the end, so a table that
// is refused leaves the previous one in use.
bool TranslationServer::load_csv_text(const std::string& text, const std::string& origin) {
    std::vector<std::vector<std::string>> rows;
    std::string err;
    if (!parse_csv(text, rows, &err)) {
        log_error(origin + ": " + err);
        return false;
    }
    size_t first = 0;
    while (first < rows.size() && blank_row(rows[first])) ++first;
    if (first == rows.size()) {
        log_error(origin + ": the translation table has no header row");
        return false;
    }
    const auto& header = rows[first];
    std::vector<std::string> locales;
    // The key column is left out, so locales[i] belongs to header column i + 1. "key,en,fr" gives
    // {en, fr}.
    for (size_t c = 1; c < header.size(); ++c) locales.push_back(trim(header[c]));
    if (locales.empty()) {
        log_error(origin + ": the header names no locale column");
        return false;
    }
    // An unnamed column keeps its slot, as removing it would shift the texts of the columns after
    // it. The printed number adds one for the key column and one to count from 1.
    for (size_t c = 0; c < locales.size(); ++c)
        if (locales[c].empty())
            log_warn(origin + ": locale column " + std::to_string(c + 2) + " has no name");

    std::map<std::string, std::vector<std::string>> table;
    for (size_t r = first + 1; r < rows.size(); ++r) {
        auto& row = rows[r];
        if (blank_row(row)) continue;
        // row[0] exists because blank_row() has already filtered out a row without cells.
        const std::string key = trim(row[0]);
        if (key.empty()) {
            log_warn(origin + ": row " + std::to_string(r + 1) + " has no key; skipped");
            continue;
        }
        if (row.size() > header.size())
            log_warn(origin + ": key '" + key + "' has more cells than the header; extra cells ignored");
        // Sized by the header and not by the row: missing cells become empty texts, and tr() and
        // text() can index by locale without a bounds check.
        std::vector<std::string> texts(locales.size());
        for (size_t c = 0; c < locales.size() && c + 1 < row.size(); ++c) texts[c] = std::move(row[c + 1]);
        if (table.count(key)) log_warn(origin + ": key '" + key + "' appears twice; the later row wins");
        table[key] = std::move(texts);
    }

    locales_ = std::move(locales);
    rows_ = std::move(table);
    fallback_logged_.clear();
    // Comes last because it searches the new locales_. It also checks a locale that was requested
    // before any table was loaded.
    select_locale(locale_, origin.c_str());
    return true;
}

bool TranslationServer::load_csv_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        log_error("translations: cannot read '" + path + "'");
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return load_csv_text(ss.str(), path);
}

// Tries the exact name, then the part before "_" or "-", then English. With columns en and pt,
// "pt_BR" selects pt while "de" logs a warning and selects en.
void TranslationServer::select_locale(const std::string& wanted, const char* origin) {
    auto find = [&](const std::string& name) -> int {
        for (size_t i = 0; i < locales_.size(); ++i)
            if (locales_[i] == name) return static_cast<int>(i);
        return -1;
    };
    int idx = find(wanted);
    std::string chosen = wanted;
    if (idx < 0) {
        // "pt_BR" or "pt-BR" uses "pt" when the table has no regional column.
        const size_t cut = wanted.find_first_of("_-");
        if (cut != std::string::npos) {
            chosen = wanted.substr(0, cut);
            idx = find(chosen);
        }
    }
    if (idx < 0 && !locales_.empty()) {
        if (wanted != "en") log_warn(std::string(origin) + ": unknown locale '" + wanted + "'; using \"en\"");
        chosen = "en";
        // Without an English column the index stays -1, and tr() then ends up returning keys.
        idx = find("en");
    }
    locale_ = chosen;
    locale_index_ = idx;
}

void TranslationServer::set_locale(const std::string& locale) {
    if (locales_.empty()) {
        // No table yet: remember the wish; loading a table checks it.
        locale_ = locale;
        locale_index_ = -1;
        return;
    }
    select_locale(locale, "translations");
}

// Returns the text in the current locale, else the English text, else the key. A key missing from
// the table is returned without a warning.
std::string TranslationServer::tr(const std::string& key) const {
    auto it = rows_.find(key);
    if (it == rows_.end()) return key;
    const auto& texts = it->second;
    if (locale_index_ >= 0 && !texts[locale_index_].empty()) return texts[locale_index_];
    std::string fallback = text(key, "en");
    // Logged once per key and locale, since the same text may be requested again and again.
    // Loading a table clears this record.
    if (!fallback_logged_[key + "|" + locale_]) {
        fallback_logged_[key + "|" + locale_] = true;
        log_warn("translations: '" + key + "' has no text in \"" + locale_ + "\"" +
                 (fallback.empty() ? "; showing the key" : "; showing the English text"));
    }
    return fallback.empty() ? key : fallback;
}

// An exact lookup without any fallback; an unknown key, an unknown locale and an empty cell all
// give "".
std::string TranslationServer::text(const std::string& key, const std::string& locale) const {
    auto it = rows_.find(key);
    if (it == rows_.end()) return {};
    for (size_t i = 0; i < locales_.size(); ++i)
        if (locales_[i] == locale) return it->second[i];
    return {};
}

bool TranslationServer::has_key(const std::string& key) const { return rows_.count(key) != 0; }

// The keys come out sorted, as the table is a std::map.
std::vector<std::string> TranslationServer::keys() const {
    std::vector<std::string> out;
    out.reserve(rows_.size());
    for (const auto& [k, v] : rows_) out.push_back(k);
    return out;
}

}  // namespace orv
