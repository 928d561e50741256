#pragma once
// Sound players. A player plays one stream (a WAV or Ogg Vorbis file by
// content path) on a bus, with its own volume in dB, pitch and looping; the
// 3D player also has a position. `finished` is emitted when a stream that
// does not loop reaches its end. Players follow the scene tree's pause like
// any node (a paused player holds its place and resumes).
//
// Without a sound device the same players run silently on the stream's own
// clock, so `finished` and music order behave exactly as with sound.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "orv/node.h"
#include "orv/signal.h"

namespace orv {

class AudioStream;  // decoded or streamed sound data, shared by path

class AudioStreamPlayer : public Node {
    ORV_CLASS(AudioStreamPlayer, Node)
public:
    AudioStreamPlayer();
    ~AudioStreamPlayer() override;

    // Content path of the sound ("Assets/Sounds/key1"; the extension may be
    // left out). A missing file: no stream, one log line, play() does nothing.
    void set_stream(const std::string& path);
    const std::string& stream_path() const { return stream_path_; }
    bool has_stream() const;
    // Length of the stream in seconds (0 without one).
    double stream_length() const;

    void play(double from_seconds = 0.0);
    void stop();
    bool is_playing() const { return playing_; }
    double playback_position() const { return position_; }

    float volume_db = 0.0f;
    float pitch_scale = 1.0f;
    bool loop = false;
    bool autoplay = false;
    std::string bus = "Master";

    Signal<> finished;

    bool set_property(std::string_view name, const Value& value) override;
    Value get_property(std::string_view name) const override;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _exit_tree() override;
    // Where the sound comes from; plain players have no position.
    virtual bool positional() const { return false; }
    virtual glm::vec3 source_position() const { return glm::vec3(0.0f); }

private:
    struct Voice;
    std::string stream_path_;
    std::shared_ptr<AudioStream> stream_;
    std::unique_ptr<Voice> voice_;
    bool playing_ = false;
    double position_ = 0.0;
};

}  // namespace orv
