// The translations table (CSV), then lookups in every locale it names.
#include "fuzz_support.h"
#include "orv/translation.h"

// Loads the input as a CSV table and, if that succeeds, runs up to eight of its keys and one fixed
// key through tr in four fixed locales, whether or not the table has them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvfuzz::quiet_log();
    auto& server = orv::TranslationServer::get();
    if (!server.load_csv_text(orvfuzz::text_of(data, size), "fuzz.csv")) return 0;
    const auto keys = server.keys();
    for (const std::string& locale : {"en", "fr", "ja", "xx"}) {
        server.set_locale(locale);
        for (size_t i = 0; i < keys.size() && i < 8; ++i) server.tr(keys[i]);
        server.tr("K_NOT_THERE");
    }
    return 0;
}
