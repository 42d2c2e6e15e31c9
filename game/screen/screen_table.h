// The per-screen values of the skeleton, one row per screen.
#pragma once

struct ScreenRow {
    const char* name;
    float back_key_delay;       // 0: active at build; else seconds after the build
    bool reenables_input;       // switches input on at build
    int settings_panel_z;       // 0: no settings panel
    bool video_is_button;       // image-button form (activities) or plain sprite (menus)
    float video_x, video_y;     // design position of the video-ad button
};

// Every screen of the game; the navigation table (game/app/) has one row for each.
enum class ScreenId { MainMenu, ActivitySelection, Spa, Makeup, Dressup, PhotoView };
constexpr int screen_id_count = int(ScreenId::PhotoView) + 1;

const ScreenRow& screen_row(ScreenId id);
