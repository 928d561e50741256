#pragma once
// The process-wide FreeType library handle. Every Font holds a shared_ptr to
// it, so it is created once on first use and lives until the last font goes.
#include <ft2build.h>

#include <memory>
#include FT_FREETYPE_H

namespace orv {

class FreeTypeLibrary {
public:
    // Null (logged once per attempt) when FreeType cannot start.
    static std::shared_ptr<FreeTypeLibrary> get();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    FT_Library handle() const { return library_; }

private:
    explicit FreeTypeLibrary(FT_Library lib) : library_(lib) {}
    FT_Library library_;
};

}  // namespace orv
