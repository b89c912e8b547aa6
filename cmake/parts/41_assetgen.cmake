# Generated built-in pictures, fonts and the asset directory (tools/assetgen).
#
# The host tool assetgen reads the manifest in data/assets and writes both
# asset packs into ${PROJECT_BINARY_DIR}/game, the directory source of each
# edition and the built-in pictures and glyph tables. It runs only when the
# manifest or the generator changed.
add_executable(assetgen
  ${PROJECT_SOURCE_DIR}/tools/assetgen/main.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/manifest.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/loader_rows.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/output.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/image.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/dds.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/painters.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/shop_icons.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/fonts.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/audio.cpp)
target_link_libraries(assetgen PRIVATE gv_tools_common PkgConfig::FREETYPE Threads::Threads)
target_compile_options(assetgen PRIVATE -O2 -Wall -Wextra)
set_target_properties(assetgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

set(gv_assetgen_inputs
  ${PROJECT_SOURCE_DIR}/data/assets/pictures.tsv
  ${PROJECT_SOURCE_DIR}/data/assets/sounds.tsv
  ${PROJECT_SOURCE_DIR}/data/assets/builtin.tsv
  ${PROJECT_SOURCE_DIR}/data/assets/loaders.tsv)
set(gv_assetgen_outputs
  ${PROJECT_BINARY_DIR}/game/ZirAziduX.hb.gvx
  ${PROJECT_BINARY_DIR}/game/ZirAzidu.hb.gvx
  ${PROJECT_BINARY_DIR}/generated/plus/asset_directory_data.cpp
  ${PROJECT_BINARY_DIR}/generated/base/asset_directory_data.cpp
  ${PROJECT_BINARY_DIR}/generated/plus/builtin_images_data.cpp
  ${PROJECT_BINARY_DIR}/generated/base/builtin_images_data.cpp)
# GV_ASSET_PACKS_FROM names another build folder of the same sources whose packs
# and generated sources this build takes instead of generating its own: the CI
# run generates them once, in its first build, and the sanitizer and fuzzing
# builds link to its packs (about 900 MB) and copy its generated sources.
set(GV_ASSET_PACKS_FROM "" CACHE PATH "A build folder whose generated asset packs this build shares")
if(GV_ASSET_PACKS_FROM)
  get_filename_component(gv_packs_from ${GV_ASSET_PACKS_FROM} ABSOLUTE)
  if(gv_packs_from STREQUAL PROJECT_BINARY_DIR)
    message(FATAL_ERROR "GV_ASSET_PACKS_FROM names this build folder itself")
  endif()
  set(gv_shared_commands "")
  set(gv_shared_inputs "")
  foreach(out ${gv_assetgen_outputs})
    file(RELATIVE_PATH rel ${PROJECT_BINARY_DIR} ${out})
    list(APPEND gv_shared_inputs ${gv_packs_from}/${rel})
    get_filename_component(dir ${out} DIRECTORY)
    list(APPEND gv_shared_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${dir})
    if(rel MATCHES "\\.gvx$")
      list(APPEND gv_shared_commands COMMAND ${CMAKE_COMMAND} -E create_symlink ${gv_packs_from}/${rel} ${out})
    else()
      list(APPEND gv_shared_commands COMMAND ${CMAKE_COMMAND} -E copy ${gv_packs_from}/${rel} ${out})
    endif()
  endforeach()
  # Nothing here runs the generator itself.
  set_target_properties(assetgen PROPERTIES EXCLUDE_FROM_ALL TRUE)
  add_custom_command(
    OUTPUT ${gv_assetgen_outputs}
    ${gv_shared_commands}
    DEPENDS ${gv_shared_inputs}
    COMMENT "Sharing the asset packs and generated sources of ${gv_packs_from}"
    VERBATIM)
else()
  add_custom_command(
    OUTPUT ${gv_assetgen_outputs}
    COMMAND assetgen ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}
    DEPENDS assetgen ${gv_assetgen_inputs}
    COMMENT "Generating the asset packs, directories and built-in pictures"
    VERBATIM)
endif()
add_custom_target(gv_asset_packs ALL DEPENDS ${gv_assetgen_outputs})

# The texture loaders' first rows and counts (engine/assets/loader_rows.h includes
# them). A small tool of its own, so the game's sources need not wait for the packs.
add_executable(assetgen_loader_rows
  ${PROJECT_SOURCE_DIR}/tools/assetgen/loader_rows_main.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/loader_rows.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/manifest.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/output.cpp)
target_include_directories(assetgen_loader_rows PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(assetgen_loader_rows PRIVATE -Wall -Wextra)
set_target_properties(assetgen_loader_rows PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)
set(gv_loader_rows_header ${PROJECT_BINARY_DIR}/generated/common/loader_rows_data.h)
add_custom_command(
  OUTPUT ${gv_loader_rows_header}
  COMMAND assetgen_loader_rows ${PROJECT_SOURCE_DIR} ${gv_loader_rows_header}
  DEPENDS assetgen_loader_rows ${gv_assetgen_inputs}
  COMMENT "Generating the texture loaders' rows from data/assets/loaders.tsv"
  VERBATIM)
gv_generated_headers(gv_gen_loader_rows ${gv_loader_rows_header})

# Each edition compiles only its own generated sources.
foreach(ed plus base)
  set(gv_gamedata_${ed}
    ${PROJECT_BINARY_DIR}/generated/${ed}/asset_directory_data.cpp
    ${PROJECT_BINARY_DIR}/generated/${ed}/builtin_images_data.cpp)
endforeach()
foreach(ed plus base)
  gv_edition_data(${ed} ${gv_gamedata_${ed}})
  # The built-in blobs are pulled in with .incbin: rebuild when they change.
  set_source_files_properties(${PROJECT_BINARY_DIR}/generated/${ed}/builtin_images_data.cpp PROPERTIES
    GENERATED TRUE OBJECT_DEPENDS ${PROJECT_BINARY_DIR}/game/ZirAziduX.hb.gvx)
endforeach()
gv_edition_depends(gv_asset_packs)
# The programs need their packs next to them.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL gv_assetgen_program_deps)
function(gv_assetgen_program_deps)
  foreach(exe GorevanePlus Gorevane)
    if(TARGET ${exe})
      add_dependencies(${exe} gv_asset_packs)
    endif()
  endforeach()
endfunction()

pkg_check_modules(GV_VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
# The tests compile the generated sources themselves, so they do not wait for
# the rest of the game to build.
foreach(ed plus base)
  if(ed STREQUAL "plus")
    gv_test(assetgen DIRS tests/assetgen PLATFORM_ONLY LIBS PkgConfig::FREETYPE PkgConfig::GV_VORBISFILE)
    set(t test_assetgen)
    set(flag 1)
  else()
    gv_test(assetgen DIRS tests/assetgen EDITION base PLATFORM_ONLY LIBS PkgConfig::FREETYPE PkgConfig::GV_VORBISFILE)
    set(t test_assetgen_base)
    set(flag 0)
  endif()
  # The painters too: a test reads the words a picture shows besides its label.
  # Each painter file keeps helpers of the same names, so each compiles alone.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tools/assetgen/painters.cpp
    ${PROJECT_SOURCE_DIR}/tools/assetgen/shop_icons.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(${t} PRIVATE ${gv_gamedata_${ed}}
    ${PROJECT_SOURCE_DIR}/tools/assetgen/painters.cpp
    ${PROJECT_SOURCE_DIR}/tools/assetgen/shop_icons.cpp
    ${PROJECT_SOURCE_DIR}/tools/assetgen/manifest.cpp
    ${PROJECT_SOURCE_DIR}/tools/assetgen/loader_rows.cpp
    ${PROJECT_SOURCE_DIR}/tools/assetgen/dds.cpp
    ${PROJECT_SOURCE_DIR}/tools/assetgen/image.cpp)
  target_compile_definitions(${t} PRIVATE GV_EXTENDED_EDITION=${flag})
  add_dependencies(${t} gv_asset_packs)
endforeach()

if(GV_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_assetgen ${PROJECT_SOURCE_DIR}/bench/assetgen_bench.cpp
      ${PROJECT_SOURCE_DIR}/tools/assetgen/image.cpp
      ${PROJECT_SOURCE_DIR}/tools/assetgen/dds.cpp
      ${PROJECT_SOURCE_DIR}/tools/assetgen/painters.cpp
      ${PROJECT_SOURCE_DIR}/tools/assetgen/shop_icons.cpp
      ${PROJECT_SOURCE_DIR}/tools/assetgen/manifest.cpp)
    target_include_directories(bench_assetgen PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(bench_assetgen PRIVATE -O2)
    target_link_libraries(bench_assetgen PRIVATE gv_tools_common PkgConfig::FREETYPE benchmark::benchmark Threads::Threads)
    set_target_properties(bench_assetgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  endif()
endif()
