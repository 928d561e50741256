#pragma once
// A count of the saves that reach the disk, for screen tests. The game's save
// file calls its fault hook on the save writer's thread, where the hook adds
// to the count; reading or setting the count first waits for the saves still
// pending, so a test sees every save the screen made before it looked.
#include <ostream>

#include "game/data/game_manager.h"

namespace orvtest {

class SaveCount {
public:
    // `gm` is read at each use: fixtures set it after the count is made.
    explicit SaveCount(orvanta::GameManager* const& gm) : gm_(gm) {}
    // On the writer's thread, from the save file's hook: never waits.
    SaveCount& operator++() {
        ++n_;
        return *this;
    }
    operator int() const {
        settle();
        return n_;
    }
    SaveCount& operator=(int n) {
        settle();
        n_ = n;
        return *this;
    }

private:
    void settle() const {
        if (gm_) gm_->flush_saves();
    }
    orvanta::GameManager* const& gm_;
    int n_ = 0;
};

inline std::ostream& operator<<(std::ostream& out, const SaveCount& c) { return out << static_cast<int>(c); }

}  // namespace orvtest
