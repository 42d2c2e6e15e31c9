// The headless demo: a short visit of every screen, with a picture of each.
#pragma once

// Written into the --shots folder (default: ./moonfeast-demo) as NN_<screen>.png.
inline const char* const kDemoScript = R"(# the main menu, the activity strip, then every activity and back
wait 2.0
shot 01_main_menu
tap 384 200
wait 1.5
shot 02_activities
tap 384 600
wait 2.0
shot 03_spa
drag 200 300 560 700 1.5
shot 04_spa_tool
back
wait 1.5
tap 700 220
wait 1.0
tap 384 600
wait 2.0
shot 05_makeup
back
wait 1.5
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 384 600
wait 2.0
shot 06_dressup
back
wait 1.5
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 384 600
wait 2.0
shot 07_photo
dump 07_photo
back
wait 1.5
back
wait 1.5
shot 08_main_menu_again
quit
)";
