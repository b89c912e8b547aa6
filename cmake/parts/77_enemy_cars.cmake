# The enemy cars: set-up tables, update, crew shooting, hit spots and their save
# section, the special models and the mounts.
gv_test(enemy_cars DIRS tests/enemy_cars)
