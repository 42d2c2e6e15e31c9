// The headless demo: a short visit of every screen, with a picture of each.
#pragma once

// Written into the --shots folder (default: ./moonfeast-demo) as NN_<screen>.png. Each visit
// starts from the main menu and ends with three back keys, which always lead back to it.
inline const char* const kDemoScript = R"(# the main menu and the activity strip
wait 2.0
shot 01_main_menu
tap 384 200
wait 1.5
shot 02_activities

# the spa: the first cream from the tool panel over the face
tap 384 600
wait 2.0
shot 03_spa
drag 140 230 384 600 0.5
drag 384 600 300 520 1.0
drag 300 520 470 640 1.0
release 470 640
wait 1.5
shot 04_spa_cream
back
wait 1.2
back
wait 1.2
back
wait 1.2

# the makeup table: a lens, then the bar's second page for a hairstyle and a lipstick
tap 384 200
wait 1.5
tap 700 220
wait 1.0
tap 384 600
wait 2.0
shot 05_makeup
tap 150 190
wait 1.2
tap 715 695
wait 1.0
tap 735 310
wait 0.3
tap 150 200
wait 1.2
tap 715 925
wait 1.0
tap 380 230
wait 1.2
tap 715 810
wait 2.0
shot 06_makeup_look
back
wait 1.2
back
wait 1.2
back
wait 1.2

# the wardrobe: a dress and a hairstyle
tap 384 200
wait 1.5
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 384 600
wait 2.0
shot 07_dressup
tap 70 820
wait 1.2
tap 715 620
wait 1.5
tap 70 560
wait 1.2
tap 715 530
wait 1.5
shot 08_dressup_dressed
back
wait 1.2
back
wait 1.2
back
wait 1.2

# the photo view
tap 384 200
wait 1.5
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 384 600
wait 2.0
shot 09_photo
dump 09_photo
back
wait 1.2
back
wait 1.2
back
wait 1.2
shot 10_main_menu_again
quit
)";
