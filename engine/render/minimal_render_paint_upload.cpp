// Minimal end-of-frame paint-surface step: there are no paint surfaces yet, so
// nothing is uploaded or speckled. Retires itself once paint_surface.h exists.
#if !__has_include("engine/render/paint_surface.h")
#include "engine/render/minimal_render_paint_upload.h"

void UploadPaintSurfaces() {}
#endif
