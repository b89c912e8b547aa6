# Shared code of the build-time generators (host tools).
add_library(gv_tools_common STATIC
  ${PROJECT_SOURCE_DIR}/tools/common/ogg_encode.cpp
  ${PROJECT_SOURCE_DIR}/tools/common/png_write.cpp)
target_include_directories(gv_tools_common PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(gv_tools_common PUBLIC PkgConfig::VORBISENC PkgConfig::PNG)
