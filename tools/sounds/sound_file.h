#pragma once
// Writing the generated sounds: 16-bit WAV for the clicks, Ogg Vorbis for
// the music, both through libsndfile. Files are written under a temporary
// name and renamed, so an interrupted build never leaves half a file.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// Mono samples in -1..1. Returns false (with a message on stderr) on failure.
bool write_wav(const std::string& path, const std::vector<float>& mono);
bool write_ogg(const std::string& path, const std::vector<float>& left, const std::vector<float>& right,
               double quality);

// libsndfile gives each Ogg stream a random serial number, so the same sound
// would give different bytes on every run. This sets the serial of every page
// of the file's data to `serial` and recomputes the page checksums.
bool set_ogg_serial(std::vector<uint8_t>& file, uint32_t serial);

}  // namespace soundgen
