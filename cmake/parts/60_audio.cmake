# Sound effects, music, playlist and voice-clip streams, the device list. OpenAL
# Soft and libvorbisfile are loaded at run time by file name (never linked), so the
# game still runs, silently, where either is missing.
gv_test(audio DIRS tests/audio LIBS gv_tools_common)

# Stand-in OpenAL libraries for the device-list tests (whole, and without
# alDopplerVelocity), placed beside the test program.
add_library(gv_fake_openal SHARED ${PROJECT_SOURCE_DIR}/tests/audio/fake_openal/fake_openal.cpp)
add_library(gv_fake_openal_no_doppler_velocity SHARED ${PROJECT_SOURCE_DIR}/tests/audio/fake_openal/fake_openal.cpp)
target_compile_definitions(gv_fake_openal_no_doppler_velocity PRIVATE GV_FAKE_NO_DOPPLER_VELOCITY=1)
set_target_properties(gv_fake_openal gv_fake_openal_no_doppler_velocity PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
add_dependencies(test_audio gv_fake_openal gv_fake_openal_no_doppler_velocity)
