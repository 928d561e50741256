/*
 * Reads mono and stereo sound files through libsndfile as 16-bit samples. load_file() checks the
 * header and decodes a sound of up to kResidentSeconds into memory; a longer one keeps only its
 * path and format. open_reader() hides the difference, giving a reader over the samples in memory
 * or one that opens the file again and decodes as it goes. Each reader has its own position, so
 * several voices can share a stream.
 */
#include "orv/audio/audio_stream.h"

#include <sndfile.h>

#include "orv/log.h"

namespace orv {

namespace {

struct SndFileCloser {
    void operator()(SNDFILE* f) const {
        if (f) sf_close(f);
    }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

SndFilePtr open_sound(const std::string& file, SF_INFO& info) {
    // libsndfile wants the format field to be 0 when a file is opened for reading, and callers
    // pass the struct unset.
    info = SF_INFO{};
    SndFilePtr f(sf_open(file.c_str(), SFM_READ, &info));
    // Vorbis decodes to floats that may overshoot full scale a little:
    // clip them instead of letting them wrap around.
    if (f) sf_command(f.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return f;
}

class FileReader : public AudioReader {
public:
    explicit FileReader(SndFilePtr f) : f_(std::move(f)) {}
    // Counts frames, not samples: 100 stereo frames write 200 values to out.
    int64_t read(int16_t* out, int64_t frames) override {
        return static_cast<int64_t>(sf_readf_short(f_.get(), out, static_cast<sf_count_t>(frames)));
    }
    bool seek(int64_t frame) override {
        return sf_seek(f_.get(), static_cast<sf_count_t>(frame), SEEK_SET) >= 0;
    }

private:
    SndFilePtr f_;
};

}  // namespace

std::shared_ptr<AudioStream> AudioStream::load_file(const std::string& full_path, const std::string& path) {
    SF_INFO info;
    SndFilePtr f = open_sound(full_path, info);
    if (!f) {
        log_error("audio: cannot read '" + full_path + "': " + sf_strerror(nullptr));
        return nullptr;
    }
    // AudioVoice has OpenAL formats and scratch space for one or two channels only.
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames < 0) {
        log_error("audio: '" + full_path + "' is not a mono or stereo sound");
        return nullptr;
    }
    auto s = std::make_shared<AudioStream>();
    s->path_ = path;
    s->file_ = full_path;
    s->channels_ = info.channels;
    s->sample_rate_ = info.samplerate;
    s->frames_ = info.frames;
    if (s->length() <= kResidentSeconds && info.frames > 0) {
        s->pcm_.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        const sf_count_t got = sf_readf_short(f.get(), s->pcm_.data(), info.frames);
        if (got < info.frames) {
            // A truncated file: keep what decoded, and say how long it really is.
            s->frames_ = got;
            s->pcm_.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
        }
    }
    return s;
}

std::unique_ptr<AudioReader> AudioStream::open_reader() const {
    if (resident()) {
        // Memory reader over the decoded samples.
        class MemoryReader : public AudioReader {
        public:
            explicit MemoryReader(const AudioStream& s) : s_(s) {}
            int64_t read(int16_t* out, int64_t frames) override {
                // With 1000 frames and pos_ at 900, a request for 200 gives 100, and the next
                // gives 0, which marks the end.
                const int64_t n = std::min(frames, s_.frame_count() - pos_);
                if (n <= 0) return 0;
                const size_t ch = static_cast<size_t>(s_.channels());
                std::copy_n(s_.pcm().data() + static_cast<size_t>(pos_) * ch, static_cast<size_t>(n) * ch,
                            out);
                pos_ += n;
                return n;
            }
            bool seek(int64_t frame) override {
                // The frame count itself is allowed: it is the place just past the end, where a
                // read gives 0.
                if (frame < 0 || frame > s_.frame_count()) return false;
                pos_ = frame;
                return true;
            }

        private:
            // Not an owner: the stream must outlive the reader, so AudioVoice holds a shared_ptr
            // to it.
            const AudioStream& s_;
            int64_t pos_ = 0;
        };
        return std::make_unique<MemoryReader>(*this);
    }
    SF_INFO info;
    SndFilePtr f = open_sound(file_, info);
    if (!f) {
        log_error("audio: cannot reopen '" + file_ + "'");
        return nullptr;
    }
    return std::make_unique<FileReader>(std::move(f));
}

}  // namespace orv
