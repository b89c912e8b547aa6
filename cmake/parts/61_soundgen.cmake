# Generated built-in sound effects and music track 0 (tools/soundgen).
gv_module(sounddata DEPS core)
