# Frame timer, file/string/math helpers and the game's random generator.
gv_module(core DIRS engine/core DEPS platform tuning neighbours)
gv_test(core DIRS tests/core DEPS core)
