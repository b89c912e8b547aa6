gv_module(render DIRS engine/render DEPS platform core assets neighbours app tuning)
