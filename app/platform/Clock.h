// Game time (scaled), real time and frame time of one App. Tests drive it with fixed frame
// lengths; the real app feeds it measured frame lengths.
#pragma once

#include <cstdint>

namespace coinpath {

struct Clock {
  double time = 0;               // scaled game time, seconds since the App started
  double unscaledTime = 0;       // real time since the App started
  double fixedTime = 0;          // game time of the last fixed step
  float deltaTime = 0;           // scaled length of the current frame (fixedDeltaTime inside a fixed step)
  float unscaledDeltaTime = 0;   // real length of the current frame
  float fixedDeltaTime = 0.02f;  // length of one fixed step
  float timeScale = 1;           // 0 pauses game time; the simulator raises it
  float maximumDeltaTime = 0.25f;  // a longer real frame (a stall) is clipped to this
  int64_t frameCount = 0;
  int fixedStepsThisFrame = 0;  // fixed steps the current frame has run so far
  bool inFixedStep = false;
};

// The current App's clock, as the game code reads it.
namespace Time {
double time();
double unscaledTime();
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float timeScale();
void SetTimeScale(float scale);
int64_t frameCount();
int fixedStepsThisFrame();
}  // namespace Time

}  // namespace coinpath
