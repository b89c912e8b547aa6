# Image decoding of the platform layer (DDS, PNG, DXT on the CPU).
gv_test(image_decode DIRS tests/assets/decode PLATFORM_ONLY LIBS gv_tools_common)

# The asset pack loader, the directory, the texture table and the start-up loaders.
gv_test(assets DIRS tests/assets/main LIBS gv_tools_common)
gv_test(assets DIRS tests/assets/main LIBS gv_tools_common EDITION base)

# Loader throughput against a plain read, and start-up to a ready main menu.
if(GV_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    # bench_assets runs the extended edition, bench_assets_base the base edition.
    foreach(ed plus base)
      if(ed STREQUAL "plus")
        set(b bench_assets)
      else()
        set(b bench_assets_base)
      endif()
      add_executable(${b} ${PROJECT_SOURCE_DIR}/bench/assets_bench.cpp)
      target_link_libraries(${b} PRIVATE gv_all_${ed} benchmark::benchmark gv_options)
      set_target_properties(${b} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
      add_dependencies(${b} gv_asset_packs)
    endforeach()
  endif()
endif()
