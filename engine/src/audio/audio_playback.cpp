/*
 * Plays one sound stream for an owning node. The position is kept by a clock of its own, advanced
 * in playback_process(), so a sound runs, loops and ends with the finished signal even when there
 * is no device or voice. The AudioVoice is only the audible part: play() makes it,
 * refresh_output() brings its pause, level, pitch and place up to date, and it can be dropped
 * while the clock runs on.
 */
#include "orv/audio/audio_playback.h"

#include <algorithm>
#include <cmath>

#include "audio_voice.h"
#include "orv/audio/audio_server.h"
#include "orv/audio/audio_stream.h"
#include "orv/log.h"
#include "orv/node.h"
#include "orv/resource.h"
#include "orv/scene_tree.h"
#include "orv/value.h"

namespace orv {

AudioPlayback::AudioPlayback(Node& owner) : owner_(owner) { AudioServer::get().register_player(this); }

AudioPlayback::~AudioPlayback() {
    release_voice();
    AudioServer::get().unregister_player(this);
}

void AudioPlayback::set_stream(const std::string& path) {
    stop();
    release_voice();
    stream_path_ = path;
    stream_ = path.empty() ? nullptr : resources().load<AudioStream>(path);
}

double AudioPlayback::stream_length() const { return stream_ ? stream_->length() : 0.0; }

void AudioPlayback::play(double from_seconds) {
    if (!stream_) return;  // the missing file was logged when it was set
    if (!owner_.is_inside_tree()) {
        log_warn("audio: '" + owner_.name() + "' cannot play outside the scene tree");
        return;
    }
    position_ = std::clamp(std::isfinite(from_seconds) ? from_seconds : 0.0, 0.0, stream_length());
    playing_ = true;
    if (!AudioServer::get().ensure_output()) return;
    if (voice_ && !voice_->device_alive()) voice_.reset();
    if (!voice_) voice_ = AudioVoice::create(stream_, positional());
    if (!voice_) return;
    refresh_output();  // paused or not, level and place, before the first sound
    voice_->start(position_, loop);
}

void AudioPlayback::stop() {
    playing_ = false;
    position_ = 0.0;
    release_voice();
}

void AudioPlayback::release_voice() { voice_.reset(); }

bool AudioPlayback::is_sounding() const { return voice_ && voice_->device_alive() && !voice_->paused(); }

// The clock and the voice's pitch both use this limited rate, which keeps them in step. A
// pitch_scale of 0 or below becomes 0.01, so the clock never stands still because of it.
float AudioPlayback::clock_rate() const {
    return std::isfinite(pitch_scale) ? std::clamp(pitch_scale, 0.01f, 16.0f) : 1.0f;
}

float AudioPlayback::output_gain() const {
    return db_to_linear(volume_db) * AudioServer::get().bus_gain(bus);
}

void AudioPlayback::refresh_output() {
    if (!voice_) return;
    if (!voice_->device_alive()) {
        voice_.reset();
        return;
    }
    voice_->set_paused(!(playing_ && !stream_paused_ && owner_.can_process()));
    voice_->set_gain(output_gain());
    voice_->set_pitch(clock_rate());
    voice_->set_placement(positional(), source_position(), attenuation_unit(), attenuation_limit());
}

void AudioPlayback::playback_ready() {
    if (autoplay && stream_) play();
}

void AudioPlayback::playback_process(double delta) {
    if (!playing_) return;
    if (!stream_paused_) {
        // The frame time comes scaled by the game speed; sound runs in real time.
        const SceneTree* tree = owner_.tree();
        const double scale = tree ? tree->time_scale() : 1.0;
        // At a time scale of 0.5 a real frame of 0.016 s arrives as 0.008, and the division
        // restores 0.016. At scale 0 the clock waits.
        const double real = scale > 0 ? delta / scale : 0.0;
        position_ += real * clock_rate();
        const double length = stream_length();
        if (position_ >= length) {
            if (loop && length > 0) {
                // The overshoot is kept: with a length of 2.0, position 2.1 goes on at 0.1.
                position_ = std::fmod(position_, length);
            } else {
                // The state is cleared before the signal, or it would wipe out what a handler's
                // play() has just set.
                playing_ = false;
                position_ = 0.0;
                release_voice();
                finished.emit();  // a handler may start the next sound at once
                return;
            }
        }
    }
    if (voice_) voice_->update(position_, loop);
    refresh_output();
}

void AudioPlayback::playback_exit_tree() { stop(); }

}  // namespace orv
