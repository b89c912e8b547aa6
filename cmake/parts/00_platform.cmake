# The platform layer: SDL2 window, messages, pads, time, files, message boxes;
# the OpenGL graphics device; image decoding. Edition-independent.
gv_module(platform NO_EDITION
  DIRS platform
  LIBS PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::PNG)
