#pragma once
// AudioStream: a sound file (WAV or Ogg Vorbis) by content path, loaded
// through the resource cache and shared while anything holds it. Short sounds
// are decoded once into memory; long ones (music) are decoded while they play,
// each player with its own reader.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv {

// Reads 16-bit interleaved frames from a stream, from any frame on.
class AudioReader {
public:
    virtual ~AudioReader() = default;
    // Reads up to `frames` frames into `out` (frames x channels samples);
    // returns how many were read (0 at the end).
    virtual int64_t read(int16_t* out, int64_t frames) = 0;
    virtual bool seek(int64_t frame) = 0;
};

class AudioStream {
public:
    // Sounds up to this length are kept decoded in memory.
    static constexpr double kResidentSeconds = 8.0;

    static std::vector<std::string> extensions() { return {".ogg", ".wav"}; }
    static std::shared_ptr<AudioStream> load_file(const std::string& full_path, const std::string& path);

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    int64_t frame_count() const { return frames_; }
    double length() const { return sample_rate_ > 0 ? static_cast<double>(frames_) / sample_rate_ : 0.0; }
    bool resident() const { return !pcm_.empty(); }
    // The decoded samples of a resident stream (interleaved), empty otherwise.
    const std::vector<int16_t>& pcm() const { return pcm_; }

    // A reader positioned at frame 0; nullptr (logged) if the file cannot be reopened.
    std::unique_ptr<AudioReader> open_reader() const;

private:
    std::string path_, file_;
    int channels_ = 0;
    int sample_rate_ = 0;
    int64_t frames_ = 0;
    std::vector<int16_t> pcm_;
};

using AudioStreamPtr = std::shared_ptr<AudioStream>;

}  // namespace orv
