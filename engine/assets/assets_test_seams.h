// Test-only seams of the asset code: a fresh texture table with stand-in
// screen state and renderer flag, a forgotten pack, a stand-in directory. Only
// the asset code's own definitions and the test programs include this; the
// game never calls these.
#pragma once

struct AssetDirectoryRow;

// Replace where the texture code reads the screen state and the renderer's usable
// flag (null restores the game's own). Empties every registered holder's tables
// (see RegisterTextureHolder), then frees every record and clears every table,
// list and queue.
void ResetTexturesForTest(int (*screenState)(), bool (*rendererUsable)());
// Joins the loader and forgets the pack (buffer, counters, reported problem, row
// cursor), so another pack can be started in the same process. Pictures created
// from the pack keep their level 0 in its buffer: release them (ReleaseAllTextures
// or ResetTexturesForTest) before drawing anything after this.
void ResetAssetPackForTest();
// Replaces the compiled-in directory (null restores it). The rows must outlive their use.
void SetAssetDirectoryForTest(const AssetDirectoryRow* rows, int rowCount, int pictureRowCount);
