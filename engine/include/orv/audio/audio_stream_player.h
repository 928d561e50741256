#pragma once
// Sound players. A player plays one stream (a WAV or Ogg Vorbis file by
// content path) on a bus, with its own volume in dB, pitch and looping; the
// 3D player also has a position. `finished` is emitted when a stream that
// does not loop reaches its end. Players follow the scene tree's pause like
// any node (a paused player holds its place and resumes).
//
// Without a sound device the same players run silently on the stream's own
// clock, so `finished` and music order behave exactly as with sound.
//
// Scene-file properties: "stream" (content path), "volume_db", "pitch_scale",
// "loop", "autoplay", "bus", "stream_paused".
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "orv/audio/audio_playback.h"
#include "orv/node.h"
#include "orv/signal.h"

namespace orv {

class AudioStream;  // decoded or streamed sound data, shared by path

class AudioStreamPlayer : public Node, public AudioPlayback {
    ORV_CLASS(AudioStreamPlayer, Node)
public:
    AudioStreamPlayer();
    ~AudioStreamPlayer() override;

    const PropertyTable<Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _exit_tree() override;
};

}  // namespace orv
