#pragma once
// playList: the script of the global object BgMusic, the game's music
// player. At its set-up it lists the music folder, shuffles the tracks once
// for the whole run and starts the first one; each time a track ends the
// next one starts, going round the same shuffled order for ever. It plays
// through the "Music" bus, whose level the start screen silences and the
// main menu sets from the save.
#include <string>
#include <vector>

#include "orv/audio/audio_stream_player.h"

namespace orvanta {

class playList : public orv::AudioStreamPlayer {
    ORV_CLASS(playList, orv::AudioStreamPlayer)
public:
    static constexpr const char* kMusicFolder = "Assets/Sounds/Music";

    playList();

    // Loads the track at `counter`, starts it, and moves `counter` on
    // (back to 0 after the last track).
    void changeMusic();

    // The playlist (file names in the music folder), in its shuffled order.
    std::vector<std::string> tracks;
    int counter = 0;

protected:
    void _ready() override;
};

}  // namespace orvanta
