// Temporary: declarations of services whose own headers have not landed yet. Each
// line goes as soon as its header exists; the definitions are in
// minimal_app_pending_links.cpp.
#pragma once

// The four built-in font sheets (the bitmap fonts).
void LoadFonts();
