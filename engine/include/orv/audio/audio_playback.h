#pragma once
// AudioPlayback: what the plain and the 3D sound player share: one stream by
// content path, its clock, the volume in dB, pitch, looping, the bus, and the
// `finished` signal. The players are nodes (a Node and a Node3D); this part
// is mixed into both and is driven by their updates.
//
// The stream clock is the truth: it advances with the frame time (real time,
// not the game speed) times the pitch, and `finished` is emitted when it
// reaches the end of a stream that does not loop. The sound device, when
// there is one, only follows it; without one everything behaves the same.
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orv/signal.h"
#include "orv/value_fwd.h"

namespace orv {

class AudioStream;
class Node;
struct AudioVoice;

class AudioPlayback {
public:
    // Content path of the sound ("Assets/Sounds/key1"; the extension may be
    // left out). A missing file: no stream, one log line, play() does nothing.
    // Setting a stream stops the one playing.
    void set_stream(const std::string& path);
    const std::string& stream_path() const { return stream_path_; }
    bool has_stream() const { return stream_ != nullptr; }
    // Length of the stream in seconds (0 without one).
    double stream_length() const;

    // Plays from a point of the stream (clamped to it). Needs the node in the tree.
    void play(double from_seconds = 0.0);
    void stop();
    bool is_playing() const { return playing_; }
    double playback_position() const { return position_; }
    // Holds the stream where it is (the player keeps `is_playing()`); false resumes.
    void set_stream_paused(bool paused) { stream_paused_ = paused; }
    bool is_stream_paused() const { return stream_paused_; }

    float volume_db = 0.0f;
    float pitch_scale = 1.0f;
    bool loop = false;
    bool autoplay = false;
    std::string bus = "Master";

    Signal<> finished;

    // A device voice exists for this player, and it is sounding (not held
    // by a pause) right now (tests, diagnostics).
    bool has_voice() const { return voice_ != nullptr; }
    bool is_sounding() const;

protected:
    explicit AudioPlayback(Node& owner);
    virtual ~AudioPlayback();
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    // Where the sound comes from; plain players have no position.
    virtual bool positional() const { return false; }
    virtual glm::vec3 source_position() const { return glm::vec3(0.0f); }
    // 3D players: distance at which the sound is at its own level, and beyond
    // which it gets no quieter (0: no limit).
    virtual float attenuation_unit() const { return 1.0f; }
    virtual float attenuation_limit() const { return 0.0f; }

    // Called by the owning node.
    void playback_ready();
    void playback_process(double delta);
    void playback_exit_tree();

private:
    friend class AudioServer;
    // Pauses, resumes and levels the device voice to match the player now.
    void refresh_output();
    void release_voice();
    float output_gain() const;
    float clock_rate() const;

    Node& owner_;
    std::string stream_path_;
    std::shared_ptr<AudioStream> stream_;
    std::unique_ptr<AudioVoice> voice_;
    bool playing_ = false;
    bool stream_paused_ = false;
    double position_ = 0.0;
};

}  // namespace orv
