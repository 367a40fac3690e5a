// RaceTrace: the trace lines that record each bird's end of the race, for QA and the level tools:
// {"type":"finish","bird":"bot1","time":41.2} when a bird reaches the end of its flight path and
// {"type":"death","bird":"player","reason":"Gate 3","time":15.6} when it dies. Times are seconds since Fly began.
#pragma once
#include <string>

namespace Skyvane {

class BirdView;
class GameData;

namespace RaceTrace {

// Seconds of the race so far: real time since the state became Fly (0 without race data).
float RaceSeconds(const GameData* gameData);
void Finish(const BirdView& bird, const GameData* gameData);
void Death(const BirdView& bird, const std::string& reason, const GameData* gameData);

}  // namespace RaceTrace
}  // namespace Skyvane
