#pragma once
// AudioVoice: one OpenAL source fed from a stream through a few short
// buffers. The voice never runs far ahead of its player's clock: it keeps
// only about a quarter of a second queued, so a player whose updates stop
// falls silent by itself, and after a gap (a stalled frame, a pause) it
// restarts from the player's clock instead of where the device stopped.
#include <AL/al.h>

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "orv/audio/audio_stream.h"

namespace orv {

struct AudioVoice {
    static constexpr int kBuffers = 3;
    static constexpr int kBufferFrames = 4096;

    // nullptr (logged) when the device has no source or buffer left for it.
    // `mono` folds a stereo stream to one channel (3D sources must be mono).
    static std::unique_ptr<AudioVoice> create(std::shared_ptr<AudioStream> stream, bool mono);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Starts sounding at a point of the stream (seconds).
    void start(double seconds, bool loop);
    // Keeps the queue filled; restarts from `clock_seconds` after an underrun.
    void update(double clock_seconds, bool loop);
    void set_paused(bool paused);
    void set_gain(float gain);
    void set_pitch(float pitch);
    // Positional voices are placed in the world; the others sit on the listener.
    void set_placement(bool positional, glm::vec3 position, float unit_size, float max_distance);
    // False once the device it was made on has been closed.
    bool device_alive() const;
    bool paused() const { return paused_; }

private:
    AudioVoice() = default;
    void restart_at(int64_t frame, bool loop);
    // Decodes the next buffer's worth into `buffer`; false at the end of a stream that does not loop.
    bool fill(ALuint buffer, bool loop);
    ALint state() const;

    std::shared_ptr<AudioStream> stream_;
    std::unique_ptr<AudioReader> reader_;
    bool mono_ = false;
    ALuint source_ = 0;
    std::array<ALuint, kBuffers> buffers_{};
    std::vector<ALuint> free_;
    std::vector<int16_t> scratch_;
    bool ended_ = false;  // the whole (non-looping) stream is queued
    bool paused_ = false;
    bool started_ = false;
    int generation_ = 0;
    float gain_ = -1.0f, pitch_ = -1.0f;
};

// Incremented each time the device closes: voices of an older generation
// hold names that no longer exist. A plain int so that it outlives the server.
extern int g_audio_device_generation;

}  // namespace orv
