// The process-wide variables, the advertisement pacing and the two first-run keys.
#include "game/app/globals.h"

#include "engine/services/settings.h"
#include "game/bridge/AdmobHelper.h"

// Holds the state that the screens share during one launch, paces the full-screen advertisement
// and marks the first run. These initial values are repeated in reset_game_globals, so a new
// starting value has to change in both places.
bool is_music_on = true;
int32_t FullScreen_ad = 0;
int32_t pass_dress_count = 10;
int32_t pass_earing_count = 10;
int32_t pass_hair_count = 10;
int32_t pass_neckles_count = 10;
int32_t pass_braclate_count = 10;
int32_t pass_shoes_count = 10;
class Setting_Playarea* Setting_Playarea = nullptr;
class Setting_Playarea* Setting_Playarea1 = nullptr;

void reset_game_globals() {
    is_music_on = true;
    FullScreen_ad = 0;
    set_pass_counts(10);
    Setting_Playarea = nullptr;
    Setting_Playarea1 = nullptr;
}

void set_pass_counts(int32_t value) {
    pass_dress_count = value;
    pass_earing_count = value;
    pass_hair_count = value;
    pass_neckles_count = value;
    pass_braclate_count = value;
    pass_shoes_count = value;
}

void pace_fullscreen_ad() {
    // Tested before counting: fifteen calls raise the counter from 0 to 15, the 16th resets it,
    // asks, and still increments to 1, so call 31 asks next.
    if (FullScreen_ad == 15) {
        FullScreen_ad = 0;
        AdmobHelper::AppLovin_FullAd();
    }
    FullScreen_ad++;
}

// The keys only mark that the game has been launched once on this device.
static const char* const first_run_keys[] = {"temp2", "temp"};

void mark_first_run(eng::SettingsStore& store) {
    for (const char* key : first_run_keys) {
        // Once both keys read 1, later launches write nothing.
        if (store.getInt(key) != 1) {
            store.setInt(key, 1);
            store.flush();
        }
    }
}
