gv_module(input DIRS engine/input DEPS platform core store neighbours app)
