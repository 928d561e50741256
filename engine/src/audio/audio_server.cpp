/*
 * Owns the one OpenAL device and context, the volume buses, the listener and the list of
 * registered players. The output is opened on demand by ensure_output(), and the result, good or
 * bad, is kept until shutdown(), so a machine without sound is not probed at every play. Closing a
 * device raises g_audio_device_generation, by which voices learn that their OpenAL names are gone.
 * Bus settings are not pushed to voices: players read bus_gain() in refresh_output(), which
 * update() calls for each of them.
 */
#include "orv/audio/audio_server.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "audio_voice.h"
#include "orv/audio/audio_playback.h"
#include "orv/log.h"

namespace orv {

// Turns decibels into an amplitude factor: 0 gives 1 and 20 gives 10. From kSilentDb down the
// result is exactly 0, not a tiny factor.
float db_to_linear(float db) {
    if (!(db > kSilentDb)) return 0.0f;  // also NaN
    return std::pow(10.0f, db / 20.0f);
}

float linear_to_db(float linear) {
    // The logarithm of 0 or of a negative number is not finite; these and NaN map to the floor.
    if (!(linear > 0.0f)) return kSilentDb;
    return std::max(kSilentDb, 20.0f * std::log10(linear));
}

AudioServer& AudioServer::get() {
    static AudioServer server;
    return server;
}

AudioServer::AudioServer() { reset_buses(); }

AudioServer::~AudioServer() { shutdown(); }

// Replaces the whole list, so volumes and mutes set so far are lost. "Master" is looked up by this
// name in bus_gain().
void AudioServer::reset_buses() { buses_ = {{"Master"}, {"Music"}, {"GPlay"}, {"Engines"}}; }

// --- buses ----------------------------------------------------------------------

int AudioServer::get_bus_index(std::string_view name) const {
    for (size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AudioServer::index_or_log(std::string_view name) const {
    const int i = get_bus_index(name);
    if (i < 0) log_warn("audio: there is no bus '" + std::string(name) + "'");
    return i;
}

void AudioServer::set_bus_volume_db(std::string_view name, float db) {
    if (const int i = index_or_log(name); i >= 0) set_bus_volume_db(i, db);
}

void AudioServer::set_bus_mute(std::string_view name, bool mute) {
    if (const int i = index_or_log(name); i >= 0) set_bus_mute(i, mute);
}

std::string AudioServer::get_bus_name(int index) const {
    return valid(index) ? buses_[static_cast<size_t>(index)].name : "";
}

void AudioServer::set_bus_volume_db(int index, float db) {
    if (!valid(index)) {
        log_warn("audio: no bus number " + std::to_string(index));
        return;
    }
    // A stored NaN would silence the bus through db_to_linear(); the last level is kept instead.
    if (std::isnan(db)) return;
    buses_[static_cast<size_t>(index)].volume_db = db;
}

float AudioServer::get_bus_volume_db(int index) const {
    return valid(index) ? buses_[static_cast<size_t>(index)].volume_db : 0.0f;
}

void AudioServer::set_bus_mute(int index, bool mute) {
    if (!valid(index)) {
        log_warn("audio: no bus number " + std::to_string(index));
        return;
    }
    buses_[static_cast<size_t>(index)].mute = mute;
}

bool AudioServer::is_bus_mute(int index) const {
    return valid(index) && buses_[static_cast<size_t>(index)].mute;
}

// The bus's gain times Master's, with Master counted once: a sound on Master itself, or on an
// unknown bus, gets Master's gain alone. If Music gives 0.5 and Master 0.5, the result is 0.25. A
// mute on either gives 0.
float AudioServer::bus_gain(std::string_view name) const {
    auto gain_of = [this](int i) {
        const Bus& b = buses_[static_cast<size_t>(i)];
        return b.mute ? 0.0f : db_to_linear(b.volume_db);
    };
    const int master = get_bus_index("Master");
    const float master_gain = master >= 0 ? gain_of(master) : 1.0f;
    const int i = get_bus_index(name);
    if (i < 0 || i == master) return master_gain;
    return gain_of(i) * master_gain;
}

// --- device -----------------------------------------------------------------------

namespace {

// OpenAL Soft's null output (ALSOFT_DRIVERS=null, what a machine without
// sound falls back to) opens like any device but sounds nowhere.
bool plays_nowhere(ALCdevice* dev) {
    const auto named = [](const ALCchar* s) { return s && std::string_view(s) == "No Output"; };
    if (named(alcGetString(dev, ALC_DEVICE_SPECIFIER))) return true;
    // The second name may be asked for only where the extension exists, so that test has to come
    // first.
    return alcIsExtensionPresent(dev, "ALC_ENUMERATE_ALL_EXT") &&
           named(alcGetString(dev, ALC_ALL_DEVICES_SPECIFIER));
}

}  // namespace

bool AudioServer::ensure_output() {
    if (output_ != Output::Unopened) return output_ == Output::Device;
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (dev && !use_null_output_ && plays_nowhere(dev)) {
        // Feeding it would decode every sound for nothing, every frame.
        alcCloseDevice(dev);
        output_ = Output::Silent;
        log_info("audio: the sound output goes nowhere (null output); the game plays silently");
        return false;
    }
    ALCcontext* ctx = dev ? alcCreateContext(dev, nullptr) : nullptr;
    // Either step may have failed, so each handle is checked, and the context goes before the
    // device it belongs to.
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        if (dev) alcCloseDevice(dev);
        output_ = Output::Silent;
        log_warn("audio: no sound device could be opened; the game plays silently");
        return false;
    }
    device_ = dev;
    context_ = ctx;
    output_ = Output::Device;
    const ALCchar* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    device_name_ = name ? name : "";
    // Distance fades the 3D players; the Doppler shift is off because the
    // world is moved back to the origin now and then, which would sound as a jump.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
    // set_listener() only stores its values while no device is open; the new context gets them
    // here.
    apply_listener();
    log_info("audio: playing on '" + device_name_ + "'");
    return true;
}

void AudioServer::shutdown() {
    if (output_ == Output::Device) {
        // A context must not be current while it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
        alcCloseDevice(static_cast<ALCdevice*>(device_));
        // This has to happen before the voices are released below. Their destructors then see a
        // dead device, make no OpenAL calls and leave the count, set to 0 here, alone.
        ++g_audio_device_generation;
    }
    device_ = context_ = nullptr;
    device_name_.clear();
    active_voices_ = 0;
    output_ = forced_silent_ ? Output::Silent : Output::Unopened;
    // Voices made on the closed device are dropped by their players.
    for (AudioPlayback* p : players_) p->release_voice();
}

// Takes effect by closing the output. Players that were sounding lose their voice but keep their
// clock, and get a new voice only from the next play().
void AudioServer::set_silent(bool silent) {
    forced_silent_ = silent;
    shutdown();
}

void AudioServer::set_use_null_output(bool use) {
    use_null_output_ = use;
    shutdown();
}

// --- listener ----------------------------------------------------------------------

void AudioServer::set_listener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    listener_pos_ = position;
    listener_fwd_ = forward;
    listener_up_ = up;
    if (output_ == Output::Device) apply_listener();
}

void AudioServer::apply_listener() const {
    alListener3f(AL_POSITION, listener_pos_.x, listener_pos_.y, listener_pos_.z);
    // OpenAL expects the forward vector first, then the up vector.
    const ALfloat orientation[6] = {listener_fwd_.x, listener_fwd_.y, listener_fwd_.z,
                                    listener_up_.x,  listener_up_.y,  listener_up_.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

// --- players ----------------------------------------------------------------------

void AudioServer::register_player(AudioPlayback* p) { players_.push_back(p); }

void AudioServer::unregister_player(AudioPlayback* p) { std::erase(players_, p); }

void AudioServer::update() {
    for (AudioPlayback* p : players_) p->refresh_output();
}

}  // namespace orv
