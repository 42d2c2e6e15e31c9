// The process-wide variables that the screens share. They start with these values at every
// launch and are never saved.
#pragma once
#include <cstdint>

class Setting_Playarea;
namespace eng { class SettingsStore; }

extern bool is_music_on;           // sound switch of the settings panels
extern int32_t FullScreen_ad;      // item choices since the last full-screen advertisement
extern int32_t pass_dress_count;   // outfit handed to the photo view
extern int32_t pass_earing_count;
extern int32_t pass_hair_count;
extern int32_t pass_neckles_count;
extern int32_t pass_braclate_count;
extern int32_t pass_shoes_count;
// The spa's and the photo view's own settings panels (non-owning; set when the screen is
// built, used only while it lives). The first shares its name with the panel class, so the
// class is written `class Setting_Playarea` where a type is needed next to it.
extern class Setting_Playarea* Setting_Playarea;
extern class Setting_Playarea* Setting_Playarea1;

// Resets every variable to its starting value (the start of a launch; tests call it too).
void reset_game_globals();

// Full-screen advertisement pacing, run at the start of every makeup and dress-up item
// choice: the 16th choice asks for one, then every 15th.
void pace_fullscreen_ad();

// Sets all six outfit numbers handed to the photo view.
void set_pass_counts(int32_t value);

// First-run keys "temp2" then "temp": each one that does not read 1 gets 1, flushed at once.
// A failed flush only leaves the key unset; the next launch tries again.
void mark_first_run(eng::SettingsStore& store);
