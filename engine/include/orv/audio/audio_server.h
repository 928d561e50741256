#pragma once
// AudioServer: the sound output of the whole program. It owns the buses
// ("Master", "Music", "GPlay", "Engines"; every other bus plays through
// "Master"), the listener, and the OpenAL device, which it opens on first use.
//
// Volumes are in dB: 0 is the sound as recorded, -120 (or lower) is silent,
// and a muted bus is silent whatever its level. When no sound device can be
// opened, or the only one is OpenAL's null output, the server runs without
// one: the players keep their stream clocks and decode nothing, so the game
// behaves exactly as with sound, only silently.
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class AudioPlayback;

// -120 dB and below is silence (gain 0), not just a very small gain.
inline constexpr float kSilentDb = -120.0f;
float db_to_linear(float db);
float linear_to_db(float linear);

class AudioServer {
public:
    static AudioServer& get();
    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    // --- buses ---------------------------------------------------------------
    int bus_count() const { return static_cast<int>(buses_.size()); }
    // -1 when there is no bus of that name.
    int get_bus_index(std::string_view name) const;
    std::string get_bus_name(int index) const;
    // Unknown indexes or names are logged and ignored (reads give 0 dB, not muted).
    void set_bus_volume_db(int index, float db);
    float get_bus_volume_db(int index) const;
    void set_bus_mute(int index, bool mute);
    bool is_bus_mute(int index) const;
    void set_bus_volume_db(std::string_view name, float db);
    float get_bus_volume_db(std::string_view name) const { return get_bus_volume_db(get_bus_index(name)); }
    void set_bus_mute(std::string_view name, bool mute);
    bool is_bus_mute(std::string_view name) const { return is_bus_mute(get_bus_index(name)); }
    // The linear gain a player on this bus gets from the buses (its own bus,
    // then "Master"). An unknown bus plays as "Master".
    float bus_gain(std::string_view name) const;
    // Puts every bus back to 0 dB, not muted (tests).
    void reset_buses();

    // --- output device ---------------------------------------------------------
    enum class Output { Unopened, Device, Silent };
    // Opens the default OpenAL device the first time it is needed; false when
    // the program runs silently.
    bool ensure_output();
    Output output() const { return output_; }
    bool has_device() const { return output_ == Output::Device; }
    // The opened device's name ("" without one).
    const std::string& device_name() const { return device_name_; }
    // Closes the device; the next use opens it again (unless silence was
    // asked for). Players that still hold voices lose them and go on
    // silently until they play again.
    void shutdown();
    // Counts voices that hold a device source right now (tests, diagnostics).
    int active_voice_count() const { return active_voices_; }
    // Sample frames the device voices have taken from their streams so far:
    // decoded from the file for long sounds, copied from memory for short
    // ones (tests, diagnostics). Players without a device take none.
    int64_t fed_frames() const { return fed_frames_; }
    // Runs without a device even when one could open (tests compare the two
    // ways); false lets the next use open the device again.
    void set_silent(bool silent);
    // OpenAL Soft's null output (ALSOFT_DRIVERS=null) sounds nowhere, so the
    // server counts it as no device: nothing is decoded for it. Tests of the
    // device voices use it as a device instead (true); like set_silent, the
    // next use opens the output again.
    void set_use_null_output(bool use);

    // --- listener ----------------------------------------------------------------
    // Where the 3D players are heard from: the current camera's place and
    // orientation (forward is the camera's -z axis).
    void set_listener(glm::vec3 position, glm::vec3 forward = {0, 0, -1}, glm::vec3 up = {0, 1, 0});
    glm::vec3 listener_position() const { return listener_pos_; }
    glm::vec3 listener_forward() const { return listener_fwd_; }
    glm::vec3 listener_up() const { return listener_up_; }

    // --- per frame ---------------------------------------------------------------
    // Brings every player's output up to date: silences at once the players
    // that do not run now (the tree is paused), resumes the others, applies
    // bus levels. The engine's loop calls it once per frame; players also keep
    // themselves up to date in their own updates, so without it a paused
    // player falls silent within its short stream lead.
    void update();

private:
    friend class AudioPlayback;
    friend struct AudioVoice;
    AudioServer();
    int index_or_log(std::string_view name) const;
    bool valid(int index) const { return index >= 0 && index < bus_count(); }
    void apply_listener() const;
    void register_player(AudioPlayback* p);
    void unregister_player(AudioPlayback* p);

    struct Bus {
        std::string name;
        float volume_db = 0.0f;
        bool mute = false;
    };
    std::vector<Bus> buses_;
    std::vector<AudioPlayback*> players_;
    Output output_ = Output::Unopened;
    bool forced_silent_ = false;
    bool use_null_output_ = false;
    std::string device_name_;
    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    int active_voices_ = 0;
    int64_t fed_frames_ = 0;
    glm::vec3 listener_pos_{0.0f}, listener_fwd_{0, 0, -1}, listener_up_{0, 1, 0};
};

inline AudioServer& audio_server() { return AudioServer::get(); }

}  // namespace orv
