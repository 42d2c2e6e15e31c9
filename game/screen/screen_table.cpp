// The per-screen values of the skeleton.
#include "game/screen/screen_table.h"

static const ScreenRow screen_rows[] = {
    // name                    back key  reenables  panel z  video button  video position
    {"HelloWorld",             1.0f,     false,     5,       false,        100, 200},
    {"level_screen",           0,        false,     0,       false,        700.430603f, 958.25061f},
    {"spa_screen_playarea",    0,        true,      5,       true,         700.430603f, 948.25061f},
    {"Makeup_screen_playarea", 0,        false,     5,       true,         60.430603f, 850.25061f},
    {"Dressup_playarea",       0,        false,     550,     true,         200, 820},
    {"photo_view_playarea",    0,        false,     550,     true,         700.430603f, 968.23061f},
};

const ScreenRow& screen_row(ScreenId id) {
    return screen_rows[static_cast<int>(id)];
}
