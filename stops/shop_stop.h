// The SHOP! stop: its entry (the visit dealt, the module offers, the tutorial's
// stocking, the music, the first undo point and the lesson) and the shop's
// playlist. Its frame and draw are the shop screen's.
#pragma once

inline constexpr int kShopPlaylistLength = 6;

// The playlist and its position as a fresh process has them.
void ResetShopMusic();
// The music starts before the shop (the picture sequence that leads into it) and
// goes on playing through its entry.
void StartShopMusicEarly(bool early);
// The playlist's track at position i (0..5) and the position (0..6).
int GetShopPlaylistTrack(int i);
int GetShopPlaylistPosition();
// The shop's music playlist in a new order (the shop's loader ends with it).
void ShuffleShopPlaylist();

// The shop's enter (state 14), named in the screen table.
void EnterShopScreen();
// The music goes on playing when the shop is entered.
bool IsShopMusicEarly();
