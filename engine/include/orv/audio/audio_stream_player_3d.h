#pragma once
// AudioStreamPlayer3D: a sound player with a place in the world. It is heard
// from the listener (AudioServer::set_listener: the current camera) and grows
// quieter with distance: at `unit_size` it plays at its own level, at twice
// that distance at half, and beyond `max_distance` (when set) no quieter.
// A stereo stream is folded to one channel, since only a single source can
// be placed. Everything else is as AudioStreamPlayer, including the stream
// clock, `finished` and the pause.
//
// Scene-file properties: those of AudioStreamPlayer, the Node3D ones, and
// "unit_size", "max_distance".
#include "orv/audio/audio_playback.h"
#include "orv/scene3d/node3d.h"

namespace orv {

class AudioStreamPlayer3D : public Node3D, public AudioPlayback {
    ORV_CLASS(AudioStreamPlayer3D, Node3D)
public:
    AudioStreamPlayer3D();
    ~AudioStreamPlayer3D() override;

    float unit_size = 10.0f;
    float max_distance = 0.0f;  // 0: no limit

    const PropertyTable<Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _exit_tree() override;
    bool positional() const override { return true; }
    glm::vec3 source_position() const override { return global_position(); }
    float attenuation_unit() const override { return unit_size; }
    float attenuation_limit() const override { return max_distance; }
};

}  // namespace orv
