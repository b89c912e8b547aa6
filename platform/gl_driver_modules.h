// Inside the platform layer only: keeps the OpenGL driver's shared objects mapped
// once they are loaded.
//
// Releasing the display (the last OpenGL window's end, ShutDownPlatform) makes the
// driver unload its own modules. Some of them keep memory that only their own
// globals point to; unmapped, that memory would look lost to the leak checker
// although the driver, not the game, owns it. Kept mapped, it stays reachable
// through those globals and everything else still ends: the context, the display
// and the driver's threads.
#pragma once

namespace plat::gfx {

// Notes the modules loaded before any OpenGL library (once; later calls do nothing).
void NoteModulesBeforeOpenGl();
// Keeps every module loaded since that note loaded for the rest of the process.
void KeepOpenGlDriverModulesLoaded();

}  // namespace plat::gfx
