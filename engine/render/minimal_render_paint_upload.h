// The end-of-frame upload of changed paint surfaces and the speckle step. Paint
// surfaces are not part of the build yet; until engine/render/paint_surface.h
// exists (and declares UploadPaintSurfaces), EndFrame calls this minimal version,
// which has no surfaces to upload.
#pragma once

void UploadPaintSurfaces();
