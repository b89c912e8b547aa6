# The engine (program shell, frame timer, renderer, assets, input, audio, store)
# and the tuning values. The edition files among them go to gv_edition_*.
gv_layer(engine DIRS engine tuning)
gv_test(core DIRS tests/core)
