# The engine (program shell, frame timer, renderer, assets, input, audio, store)
# and the tuning values. The edition files among them go to gv_edition_*.
gv_layer(engine DIRS engine tuning)
# Engine-only: the null game stands in for the game.
gv_test(core DIRS tests/core ENGINE_ONLY)

# A module with a thread-local block of its own, opened at run time by the leak
# checker test.
add_library(gv_test_tls_module SHARED ${PROJECT_SOURCE_DIR}/tests/core/tls_module/tls_module.cpp)
set_target_properties(gv_test_tls_module PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
add_dependencies(test_core gv_test_tls_module)
