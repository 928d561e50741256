/*
 * Joins AudioPlayback to a node by passing on its ready, process and exit calls, and adds
 * unit_size and max_distance to the shared playback properties.
 */
#include "orv/audio/audio_stream_player_3d.h"

#include "orv/value.h"
#include "playback_properties.h"

namespace orv {

AudioStreamPlayer3D::AudioStreamPlayer3D() : AudioPlayback(static_cast<Node&>(*this)) {}

AudioStreamPlayer3D::~AudioStreamPlayer3D() = default;

void AudioStreamPlayer3D::_ready() { playback_ready(); }

void AudioStreamPlayer3D::_process(double delta) { playback_process(delta); }

void AudioStreamPlayer3D::_exit_tree() { playback_exit_tree(); }

const PropertyTable<Node>& AudioStreamPlayer3D::properties() const {
    using P = Props<AudioStreamPlayer3D>;
    // The list is built once, on the first call; all instances share the table.
    static const PropertyTable<Node> table(&Base::properties(), [] {
        auto list = playback_properties<AudioStreamPlayer3D>();
        list.push_back(P::field("unit_size", &AudioStreamPlayer3D::unit_size));
        list.push_back(P::field("max_distance", &AudioStreamPlayer3D::max_distance));
        return list;
    }());
    return table;
}

}  // namespace orv
