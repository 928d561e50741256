/*
 * Joins AudioPlayback to a node: the node's ready, process and exit calls are passed on to it, and
 * the shared playback properties are added to those of the base class.
 */
#include "orv/audio/audio_stream_player.h"

#include "orv/value.h"
#include "playback_properties.h"

namespace orv {

AudioStreamPlayer::AudioStreamPlayer() : AudioPlayback(static_cast<Node&>(*this)) {}

AudioStreamPlayer::~AudioStreamPlayer() = default;

void AudioStreamPlayer::_ready() { playback_ready(); }

void AudioStreamPlayer::_process(double delta) { playback_process(delta); }

void AudioStreamPlayer::_exit_tree() { playback_exit_tree(); }

const PropertyTable<Node>& AudioStreamPlayer::properties() const {
    static const PropertyTable<Node> table(&Base::properties(), playback_properties<AudioStreamPlayer>());
    return table;
}

}  // namespace orv
