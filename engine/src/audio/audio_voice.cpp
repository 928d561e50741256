/*
 * Streams one sound to one OpenAL source through a small set of buffers. create() takes the source
 * and buffers, start() fills and plays them, and update() has to be called regularly to take back
 * played buffers and refill them. Once started, a buffer is either in free_ or queued on the
 * source. The OpenAL names belong to the device generation they were made in; update(), the
 * setters and the destructor check that it still lives, while start() leaves this to its caller.
 */
#include "audio_voice.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "orv/audio/audio_server.h"
#include "orv/log.h"

namespace orv {

int g_audio_device_generation = 1;

std::unique_ptr<AudioVoice> AudioVoice::create(std::shared_ptr<AudioStream> stream, bool mono) {
    if (!stream || stream->sample_rate() <= 0) return nullptr;
    std::unique_ptr<AudioVoice> v(new AudioVoice());
    v->reader_ = stream->open_reader();
    if (!v->reader_) return nullptr;
    v->stream_ = std::move(stream);
    // Only stereo needs folding; a mono stream is fed as it is.
    v->mono_ = mono && v->stream_->channels() == 2;
    v->generation_ = g_audio_device_generation;
    // Clears an error left by some earlier call, which would otherwise be taken for a failure of
    // alGenSources.
    alGetError();
    alGenSources(1, &v->source_);
    if (alGetError() != AL_NO_ERROR) {
        log_warn("audio: no sound source is free; '" + v->stream_->path() + "' plays silently");
        // A source of 0 tells the destructor that there is nothing to give back and that this
        // voice was never counted.
        v->source_ = 0;
        return nullptr;
    }
    alGenBuffers(kBuffers, v->buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &v->source_);
        v->source_ = 0;
        log_warn("audio: no sound buffer is free; '" + v->stream_->path() + "' plays silently");
        return nullptr;
    }
    v->scratch_.resize(static_cast<size_t>(kBufferFrames) * 2);
    ++AudioServer::get().active_voices_;
    return v;
}

AudioVoice::~AudioVoice() {
    if (!source_ || !device_alive()) return;
    alSourceStop(source_);
    // OpenAL does not delete a buffer that is still attached to a source, so the source lets go
    // first.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBuffers, buffers_.data());
    --AudioServer::get().active_voices_;
}

bool AudioVoice::device_alive() const { return generation_ == g_audio_device_generation; }

ALint AudioVoice::state() const {
    ALint s = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &s);
    return s;
}

// Fills one buffer, crossing the loop seam inside it so that no gap is heard there. Returns false
// only if not a single frame was read. ended_ can be set although the buffer is good, as with the
// last, shorter part of a sound.
bool AudioVoice::fill(ALuint buffer, bool loop) {
    const int ch = stream_->channels();
    const int64_t total = stream_->frame_count();
    int64_t got = 0;
    bool read_nothing_after_wrap = false;
    while (got < kBufferFrames) {
        const int64_t n = reader_->read(scratch_.data() + static_cast<size_t>(got) * ch, kBufferFrames - got);
        got += n;
        if (got >= kBufferFrames) break;
        // The end of the stream: go round again, or stop here. A stream that
        // gives nothing even from its start ends too, instead of spinning.
        if (!loop || total <= 0 || (n == 0 && read_nothing_after_wrap) || !reader_->seek(0)) {
            ended_ = true;
            break;
        }
        read_nothing_after_wrap = n == 0;
    }
    if (got <= 0) return false;
    AudioServer::get().fed_frames_ += got;
    ALenum format = ch == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    if (mono_) {
        // Fold to one channel in place: 3D sources must be mono to be placed.
        for (int64_t i = 0; i < got; ++i) {
            // The sum is made in int, where it cannot overflow: 30000 and 20000 give 25000.
            // Writing at i never overtakes reading at 2i.
            const int a = scratch_[static_cast<size_t>(2 * i)], b = scratch_[static_cast<size_t>(2 * i + 1)];
            scratch_[static_cast<size_t>(i)] = static_cast<int16_t>((a + b) / 2);
        }
        format = AL_FORMAT_MONO16;
    }
    const int out_ch = mono_ ? 1 : ch;
    // The size is in bytes, 2 for each 16-bit sample: 1000 mono frames make 2000.
    alBufferData(buffer, format, scratch_.data(), static_cast<ALsizei>(got * out_ch * 2),
                 stream_->sample_rate());
    return true;
}

void AudioVoice::restart_at(int64_t frame, bool loop) {
    // The queue can be detached only from a source that is not playing or paused, so the stop
    // comes first.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // every buffer is free again
    free_.assign(buffers_.begin(), buffers_.end());
    const int64_t total = stream_->frame_count();
    frame = total > 0 ? std::clamp<int64_t>(frame, 0, total) : 0;
    ended_ = !reader_->seek(frame);
    while (!ended_ && !free_.empty()) {
        const ALuint b = free_.back();
        if (!fill(b, loop)) break;
        free_.pop_back();
        alSourceQueueBuffers(source_, 1, &b);
    }
    started_ = true;
    if (!paused_) alSourcePlay(source_);
}

void AudioVoice::start(double seconds, bool loop) {
    restart_at(static_cast<int64_t>(std::llround(seconds * stream_->sample_rate())), loop);
}

void AudioVoice::update(double clock_seconds, bool loop) {
    if (!started_ || !device_alive()) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        free_.push_back(b);
    }
    const ALint st = state();
    // A stop with ended_ set is the sound's natural end and is left alone.
    if (!paused_ && st == AL_STOPPED && !ended_) {
        // The device ran dry (the game stalled): pick up where the clock is now.
        restart_at(static_cast<int64_t>(std::llround(clock_seconds * stream_->sample_rate())), loop);
        return;
    }
    while (!ended_ && !free_.empty()) {
        const ALuint b = free_.back();
        if (!fill(b, loop)) break;
        free_.pop_back();
        alSourceQueueBuffers(source_, 1, &b);
    }
}

void AudioVoice::set_paused(bool paused) {
    if (paused == paused_ || !device_alive()) return;
    paused_ = paused;
    if (!started_) return;
    if (paused)
        alSourcePause(source_);
    else if (state() == AL_PAUSED)
        alSourcePlay(source_);
}

void AudioVoice::set_gain(float gain) {
    // The player sends its level every frame; an unchanged one costs no OpenAL call.
    if (gain == gain_ || !device_alive()) return;
    gain_ = gain;
    alSourcef(source_, AL_GAIN, gain);
}

void AudioVoice::set_pitch(float pitch) {
    if (pitch == pitch_ || !device_alive()) return;
    pitch_ = pitch;
    alSourcef(source_, AL_PITCH, pitch);
}

void AudioVoice::set_placement(bool positional, glm::vec3 position, float unit_size, float max_distance) {
    if (!device_alive()) return;
    if (positional) {
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source_, AL_POSITION, position.x, position.y, position.z);
        // Under the inverse distance model the gain is 1 at this distance and half at twice it.
        // The floor keeps it above 0.
        alSourcef(source_, AL_REFERENCE_DISTANCE, std::max(unit_size, 0.001f));
        // The fading stops at this distance, but the sound is not cut off there; 0 or less means
        // no limit.
        alSourcef(source_, AL_MAX_DISTANCE, max_distance > 0 ? max_distance : FLT_MAX);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // Placed on the listener with no rolloff, the sound keeps its level wherever the listener
        // goes.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0, 0, 0);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

}  // namespace orv
