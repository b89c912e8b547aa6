# The platform layer: SDL2 window, messages, pads, time, files, message boxes;
# the OpenGL graphics device; image decoding. Only this layer sees SDL, Xlib and GL.
gv_layer(platform DIRS platform PRIVATE_LIBS PkgConfig::SDL2 PkgConfig::X11 PkgConfig::EPOXY PkgConfig::PNG)
