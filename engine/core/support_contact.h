// The support address shown under every start-up error box (renderer and audio).
// One setting, kept in one place.
#pragma once

inline constexpr const char* kSupportContactAddress = "support@gorevane.example";
