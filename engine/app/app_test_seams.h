// Test-only seams of the application layer. Only its own definitions and the
// test programs include this; the game never calls these.
#pragma once

struct DisplayMetrics;

// Replaces the system's display values (nullptr goes back to the system) and
// resets the stored geometry to its start values.
void SetDisplayMetricsForTest(const DisplayMetrics* metrics);
