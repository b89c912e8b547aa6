gv_module(tuning DIRS tuning DEPS core)
