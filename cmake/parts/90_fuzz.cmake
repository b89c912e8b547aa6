# libFuzzer targets for the settings loader and the save loader (GV_FUZZ=ON, clang
# only). They link the base edition of the whole game, so every save section
# owner that exists is fuzzed with the stream. The game's objects are built with
# AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzer's coverage; the
# build-time generators are left alone.
if(NOT GV_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "GV_FUZZ needs clang (configure with CC=clang CXX=clang++)")
endif()

set(GV_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

# Applied once every fragment has declared its layers.
function(gv_fuzz_instrument_modules)
  get_property(layers GLOBAL PROPERTY GV_LAYERS)
  foreach(t ${layers} gv_edition_base)
    if(TARGET ${t})
      target_compile_options(${t} PRIVATE ${GV_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)
      # Anything that links the instrumented objects gets the sanitizer runtimes.
      target_link_options(${t} INTERFACE ${GV_FUZZ_FLAGS})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL gv_fuzz_instrument_modules)

foreach(name settings_loader save_loader)
  add_executable(fuzz_${name} ${PROJECT_SOURCE_DIR}/fuzz/${name}_fuzz.cpp)
  if(name STREQUAL "save_loader")
    target_sources(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/save_seeds.cpp)
  endif()
  target_compile_options(fuzz_${name} PRIVATE ${GV_FUZZ_FLAGS} -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE ${GV_FUZZ_FLAGS} -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE gv_all_base gv_options)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
endforeach()

# Writes the seed corpora (run by scripts/fuzz.sh).
add_executable(fuzz_make_seeds ${PROJECT_SOURCE_DIR}/fuzz/make_seeds.cpp ${PROJECT_SOURCE_DIR}/fuzz/save_seeds.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/word_runs.cpp)
target_compile_options(fuzz_make_seeds PRIVATE ${GV_FUZZ_FLAGS})
target_link_options(fuzz_make_seeds PRIVATE ${GV_FUZZ_FLAGS})
target_link_libraries(fuzz_make_seeds PRIVATE gv_all_base gv_options)
set_target_properties(fuzz_make_seeds PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
