#include "orv/audio/audio_stream_player.h"

#include "orv/value.h"

namespace orv {

AudioStreamPlayer::AudioStreamPlayer() : AudioPlayback(static_cast<Node&>(*this)) {}

AudioStreamPlayer::~AudioStreamPlayer() = default;

void AudioStreamPlayer::_ready() { playback_ready(); }

void AudioStreamPlayer::_process(double delta) { playback_process(delta); }

void AudioStreamPlayer::_exit_tree() { playback_exit_tree(); }

bool AudioStreamPlayer::set_property(std::string_view name, const Value& value) {
    if (auto taken = set_playback_property(name, value)) return *taken;
    return Base::set_property(name, value);
}

Value AudioStreamPlayer::get_property(std::string_view name) const {
    if (auto v = get_playback_property(name)) return *v;
    return Base::get_property(name);
}

}  // namespace orv
