#pragma once
// Translation table: `Translations/translations.csv` with the columns
// key,en,fr,es,pt,de,zh,ja. A missing key translates to itself.
#include <map>
#include <string>
#include <vector>

namespace orv {

class TranslationServer {
public:
    static TranslationServer& get();

    // Loads (replacing) the table from CSV text: RFC 4180 quoting, a header row
    // naming the locales. Returns false (and logs) on a malformed table.
    bool load_csv_text(const std::string& text, const std::string& origin = "translations");
    bool load_csv_file(const std::string& path);

    void set_locale(const std::string& locale);  // "en", "fr", ... ; unknown falls back to "en"
    const std::string& locale() const { return locale_; }
    const std::vector<std::string>& locales() const { return locales_; }

    std::string tr(const std::string& key) const;
    // Text of a key in one locale, empty when the table has none.
    std::string text(const std::string& key, const std::string& locale) const;
    bool has_key(const std::string& key) const;
    std::vector<std::string> keys() const;

private:
    std::vector<std::string> locales_;
    std::map<std::string, std::vector<std::string>> rows_;
    std::string locale_ = "en";
    int locale_index_ = 0;
    mutable std::map<std::string, bool> fallback_logged_;
    void select_locale(const std::string& locale, const char* origin);
};

inline std::string tr(const std::string& key) { return TranslationServer::get().tr(key); }

// Splits CSV text into rows of fields (RFC 4180: quoted fields may hold commas,
// line breaks and doubled quotes; lines end in LF or CRLF; a leading UTF-8 BOM
// is dropped). Rows keep the number of fields they have. Returns false and sets
// `error` on an unterminated quoted field.
bool parse_csv(const std::string& text, std::vector<std::vector<std::string>>& rows,
               std::string* error = nullptr);

}  // namespace orv
