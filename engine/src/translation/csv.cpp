// A small RFC 4180 reader for the translation tables, which are edited in
// spreadsheets: quoted fields carry commas, line breaks and doubled quotes.
#include <string>
#include <vector>

#include "orv/translation.h"

namespace orv {

bool parse_csv(const std::string& text, std::vector<std::vector<std::string>>& rows, std::string* error) {
    rows.clear();
    size_t i = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;

    std::vector<std::string> row;
    std::string field;
    bool in_quotes = false;
    bool row_started = false;  // distinguishes an empty last line from a row with one empty field
    int line = 1, quote_line = 0;

    auto end_row = [&] {
        row.push_back(std::move(field));
        field.clear();
        rows.push_back(std::move(row));
        row.clear();
        row_started = false;
    };

    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (in_quotes) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    in_quotes = false;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        switch (c) {
            case '"':
                // A quote opens a quoted section; text around it is kept as typed.
                in_quotes = true;
                quote_line = line;
                row_started = true;
                break;
            case ',':
                row.push_back(std::move(field));
                field.clear();
                row_started = true;
                break;
            case '\r':
                if (i + 1 < text.size() && text[i + 1] == '\n') break;  // CRLF: the LF ends the row
                field += c;
                row_started = true;
                break;
            case '\n':
                ++line;
                end_row();
                break;
            default:
                field += c;
                row_started = true;
                break;
        }
    }
    if (in_quotes) {
        if (error) *error = "quoted field opened on line " + std::to_string(quote_line) + " is never closed";
        return false;
    }
    if (row_started || !row.empty()) end_row();
    return true;
}

}  // namespace orv
