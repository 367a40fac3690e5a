/*
 * Maps a sound id to fixed text through a switch without a default; a value matching no case gives
 * "?".
 */
#include "engine/audio/SoundId.hpp"

namespace Skyvane::Engine {

const char* SoundName(SoundId id) {
    switch (id) {
        case SoundId::Flap: return "flap";
        case SoundId::Collect: return "collect";
        case SoundId::Boost: return "boost";
        case SoundId::Hit: return "hit";
        case SoundId::Win: return "win";
        case SoundId::Click: return "click";
    }
    return "?";
}

}  // namespace Skyvane::Engine
