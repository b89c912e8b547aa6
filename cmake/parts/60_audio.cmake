gv_module(audio DIRS engine/audio DEPS platform core assets neighbours app)
