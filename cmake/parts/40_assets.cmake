gv_module(assets DIRS engine/assets DEPS platform core render neighbours app)
