# The enemy cars: set-up tables, update, mounts, their drivers and drive patterns
# (every pattern in a sandbox, one traced-path picture per group), the seat
# gunners, and the enemies' fire on the driving screen. Only the last runs in
# the base edition too.
gv_test(enemies DIRS tests/enemies LIBS gv_tools_common gv_test_frames gv_test_pictures)
gv_test(enemies DIRS tests/enemies LIBS gv_tools_common gv_test_frames gv_test_pictures EDITION base
        EXTENDED_ONLY drive_patterns_test.cpp driver_rules_test.cpp driver_save_test.cpp
                      enemy_setup_draws_test.cpp enemy_setup_test.cpp enemy_update_test.cpp
                      mounts_test.cpp gunner_test.cpp)
