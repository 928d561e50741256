/*
 * Builds the property list that lets a sound player node be read and set by name, once for each
 * player class T. Fields are reached through small lambdas, the pause state through T's own
 * methods. The stream is exchanged as a path text, so setting it runs set_stream.
 */
#pragma once
// The properties both sound players share, for the table of each player
// class T (a node that is also an AudioPlayback).
#include <vector>

#include "orv/audio/audio_playback.h"
#include "orv/properties.h"

namespace orv {

template <class T>
std::vector<Property<Node>> playback_properties() {
    using P = Props<T>;
    // "playing" can be read but not assigned; a scene that should sound by itself sets "autoplay"
    // instead.
    return {
        P::accessor(
            "stream", [](const T& p) { return p.stream_path(); },
            [](T& p, const std::string& path) { p.set_stream(path); }),
        P::accessor(
            "volume_db", [](const T& p) { return p.volume_db; }, [](T& p, float v) { p.volume_db = v; }),
        P::accessor(
            "pitch_scale", [](const T& p) { return p.pitch_scale; },
            [](T& p, float v) { p.pitch_scale = v; }),
        P::accessor(
            "loop", [](const T& p) { return p.loop; }, [](T& p, bool v) { p.loop = v; }),
        P::accessor(
            "autoplay", [](const T& p) { return p.autoplay; }, [](T& p, bool v) { p.autoplay = v; }),
        P::accessor(
            "bus", [](const T& p) { return p.bus; }, [](T& p, std::string v) { p.bus = std::move(v); }),
        P::accessor("stream_paused", &T::is_stream_paused, &T::set_stream_paused),
        P::read_only("playing", [](const T& p) { return p.is_playing(); }),
    };
}

}  // namespace orv
