#pragma once
// The superseded flight models of the player's plane: the live FS flying an
// earlier FlightVariant. Nothing on the career road uses them; developers
// fly them in the developer scenes or in a flight scene through the
// launcher's script substitution.
//   FS_ORIGINAL, FSBKP, FS_MEXIDO, FSBKP2  the early line, oldest first
//   FS_COPIA_DEZ2025                       the December copy
#include "game/plane/parts/FS.h"

namespace orvanta {

class FS_ORIGINAL : public FS {
    ORV_CLASS(FS_ORIGINAL, FS)
public:
    FS_ORIGINAL() : FS(FlightVariant::LineageOriginal) {}
};

class FSBKP : public FS {
    ORV_CLASS(FSBKP, FS)
public:
    FSBKP() : FS(FlightVariant::LineageBkp) {}
};

class FS_MEXIDO : public FS {
    ORV_CLASS(FS_MEXIDO, FS)
public:
    FS_MEXIDO() : FS(FlightVariant::LineageMexido) {}
};

class FSBKP2 : public FS {
    ORV_CLASS(FSBKP2, FS)
public:
    FSBKP2() : FS(FlightVariant::LineageBkp2) {}
};

class FS_COPIA_DEZ2025 : public FS {
    ORV_CLASS(FS_COPIA_DEZ2025, FS)
public:
    FS_COPIA_DEZ2025() : FS(FlightVariant::December) {}
};

}  // namespace orvanta
