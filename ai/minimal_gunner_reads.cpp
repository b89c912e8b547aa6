// Minimal versions of the driver values the gunners read, until the driver
// record carries them: one target, script flag, axis flag and weapon-swap blend
// shared by every driver (the centre of the road, clear, clear, 1 unless a test
// sets them); the trail is read from the record's ring. The road points and
// preset paths are the fixed tables.
#include "ai/enemy_driver.h"
#include "ai/gunner_neighbours.h"
#include "ai/minimal_gunner_reads.h"

namespace {
float g_target[2] = {0.5f, 0.5f};
bool g_script = false, g_axis = false;
float g_blend = 1.0f;
}  // namespace

void GetDriverTarget(const AIDriver*, float* x, float* y) {
  *x = g_target[0];
  *y = g_target[1];
}
bool GetDriverScriptFlag(const AIDriver*) { return g_script; }
bool GetDriverAxisFlag(const AIDriver*) { return g_axis; }
float GetDriverWeaponSwapBlend(const AIDriver*) { return g_blend; }
void GetDriverTrailSample(const AIDriver* d, int back, float* x, float* y) {
  const int i = (d->trailPosition - back) & 63;
  *x = d->trail[i][0];
  *y = d->trail[i][1];
}

const float (*GetPathPoints())[2] {
  static const float kPoints[17][2] = {
      {0.262449f, 0.293367f}, {0.262449f, 0.51881f},  {0.262449f, 0.752591f}, {0.423862f, 0.231271f},
      {0.423862f, 0.473407f}, {0.423862f, 0.72381f},  {0.58263f, 0.272932f},  {0.58263f, 0.506711f},
      {0.58263f, 0.740517f},  {0.741302f, 0.306362f}, {0.741302f, 0.481709f}, {0.741302f, 0.698812f},
      {0.497483f, 0.116691f}, {0.499858f, 0.800722f}, {0.341359f, 0.5f},      {0.661386f, 0.5f},
      {0.5f, 0.5f}};
  return kPoints;
}

const PresetPath* GetPresetPaths() {
  static const PresetPath kPaths[38] = {
      {4, {0, 1, 2, 1}},   {2, {0, 2}},        {4, {9, 10, 11, 10}}, {2, {9, 11}},        {6, {0, 3, 6, 9, 6, 3}},
      {2, {0, 9}},         {6, {1, 4, 7, 10, 7, 4}}, {2, {1, 10}},   {6, {2, 5, 8, 11, 8, 5}}, {2, {2, 11}},
      {4, {12, 14, 13, 15}}, {4, {12, 15, 13, 14}}, {4, {12, 1, 13, 10}}, {4, {12, 10, 13, 1}}, {4, {0, 9, 11, 2}},
      {4, {0, 12, 0, 1}},  {4, {9, 12, 9, 10}}, {4, {2, 13, 2, 1}},  {4, {11, 13, 11, 10}},
      {8, {12, 9, 10, 9, 12, 0, 1, 0}}, {8, {12, 0, 1, 0, 12, 9, 10, 9}}, {8, {13, 11, 10, 11, 13, 2, 1, 2}},
      {8, {13, 2, 1, 2, 13, 11, 10, 11}}, {8, {12, 16, 13, 16, 1, 16, 10, 16}},
      {8, {12, 16, 13, 16, 10, 16, 1, 16}}, {8, {12, 16, 1, 16, 13, 16, 10, 16}},
      {3, {16, 12, 16}},   {3, {16, 1, 16}},   {3, {16, 13, 16}},    {3, {16, 10, 16}},   {3, {16, 0, 16}},
      {3, {16, 9, 16}},    {3, {16, 2, 16}},   {3, {16, 11, 16}},    {2, {0, 11}},        {2, {9, 2}},
      {2, {11, 0}},        {2, {2, 9}}};
  return kPaths;
}
int GetPresetPathCount() { return 38; }

void SetMinimalDriverReadsForTest(float targetX, float targetY, bool scriptFlag, bool axisFlag, float blend) {
  g_target[0] = targetX;
  g_target[1] = targetY;
  g_script = scriptFlag;
  g_axis = axisFlag;
  g_blend = blend;
}
