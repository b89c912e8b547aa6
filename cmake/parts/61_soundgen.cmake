# Generated built-in sound effects and music track 0 (tools/soundgen).
# The generator is a host tool run by the build; it rewrites its outputs only when
# their content changes, so a rebuild of the tool alone recompiles nothing.
add_executable(gv_soundgen
  ${PROJECT_SOURCE_DIR}/tools/soundgen/soundgen_main.cpp
  ${PROJECT_SOURCE_DIR}/tools/soundgen/effects.cpp
  ${PROJECT_SOURCE_DIR}/tools/soundgen/music.cpp
  ${PROJECT_SOURCE_DIR}/tools/soundgen/synth.cpp)
target_link_libraries(gv_soundgen PRIVATE gv_tools_common Threads::Threads)
target_compile_options(gv_soundgen PRIVATE -O2)

set(gv_sounddata_dir ${PROJECT_BINARY_DIR}/generated/common/sounddata)
set(gv_sounddata_cpp ${gv_sounddata_dir}/builtin_sound_data.cpp)
set(gv_sounddata_bins ${gv_sounddata_dir}/sound_effects.bin ${gv_sounddata_dir}/music_track0.bin)
add_custom_command(
  OUTPUT ${gv_sounddata_cpp} ${gv_sounddata_bins}
  COMMAND gv_soundgen ${gv_sounddata_dir}
  DEPENDS gv_soundgen
  COMMENT "Synthesising the built-in sound effects and music track 0"
  VERBATIM)
add_custom_target(gv_sounddata_files DEPENDS ${gv_sounddata_cpp} ${gv_sounddata_bins})
# The source pulls the two data files in with .incbin: recompile when they change.
set_source_files_properties(${gv_sounddata_cpp} PROPERTIES GENERATED TRUE OBJECT_DEPENDS "${gv_sounddata_bins}")

target_sources(gv_engine PRIVATE ${gv_sounddata_cpp})
add_dependencies(gv_engine gv_sounddata_files)
