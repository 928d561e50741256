#pragma once
// The Steam client as the game uses it: the few calls SteamSetup makes. The
// game talks only to this interface; which client sits behind it is a
// matter of the build. Builds without the client get the stand-in, which
// says that no client is there, so nothing is called and every answer keeps
// its documented default. A build that links the real client defines
// ORV_WITH_STEAM and provides make_steam_client() in its own source file.
#include <cstdint>
#include <memory>
#include <string>

namespace orvanta {

struct SteamInitResult {
    int status = 0;       // 1 = success
    std::string message;  // what the client says about the result
};

class SteamClient {
public:
    virtual ~SteamClient() = default;
    // Does this build carry the client interface at all?
    virtual bool available() const = 0;
    // `option` is the initialisation's one true/false setting (the game passes false).
    virtual SteamInitResult init(bool option) = 0;
    virtual bool is_steam_running_on_steam_deck() = 0;
    virtual bool logged_on() = 0;
    virtual uint64_t steam_id() = 0;
    virtual std::string persona_name() = 0;
    virtual void run_callbacks() = 0;
};

// The client of this build.
std::unique_ptr<SteamClient> make_steam_client();

}  // namespace orvanta
