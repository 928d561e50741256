#include "orv/audio/audio_stream_player_3d.h"

#include "orv/value.h"

namespace orv {

AudioStreamPlayer3D::AudioStreamPlayer3D() : AudioPlayback(static_cast<Node&>(*this)) {}

AudioStreamPlayer3D::~AudioStreamPlayer3D() = default;

void AudioStreamPlayer3D::_ready() { playback_ready(); }

void AudioStreamPlayer3D::_process(double delta) { playback_process(delta); }

void AudioStreamPlayer3D::_exit_tree() { playback_exit_tree(); }

bool AudioStreamPlayer3D::set_property(std::string_view name, const Value& value) {
    if (auto taken = set_playback_property(name, value)) return *taken;
    if (name == "unit_size") return value_to_float(value, unit_size);
    if (name == "max_distance") return value_to_float(value, max_distance);
    return Base::set_property(name, value);
}

Value AudioStreamPlayer3D::get_property(std::string_view name) const {
    if (auto v = get_playback_property(name)) return *v;
    if (name == "unit_size") return unit_size;
    if (name == "max_distance") return max_distance;
    return Base::get_property(name);
}

}  // namespace orv
