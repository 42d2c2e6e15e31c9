// The headless demo: a short visit of every screen, with a picture of each.
#pragma once

// Written into the --shots folder (default: ./moonfeast-demo) as NN_<screen>.png. Each visit
// starts from the main menu and ends with three back keys, which always lead back to it.
//
// Two benchmarks play tours like this one in places, kept apart on purpose: the memory round
// (bench/bench_memory.cpp) and the window's play (bench/bench_window_play.cpp). A benchmark's
// taps never move, so that its figures stay comparable from one run to the next, while this
// tour follows the pictures it is for; and each tour plays what it measures. This one shows the
// spa's first three tools and the looks of two screens, and takes no photo; the round, played
// twenty times from the main menu back to it, also puts on a necklace, changes backgrounds and
// takes two photos, so that every kind of texture comes and goes; the window's play visits each
// activity once from the strip and back to it, with longer waits after each tile, and times the
// moments of play.
inline const char* const kDemoScript = R"(# the main menu and the activity strip
wait 2.0
shot 01_main_menu
tap 384 200
wait 1.5
shot 02_activities

# the spa: the first cream over the face, the shower that washes it off, the towel in hand
tap 384 600
wait 2.0
shot 03_spa
drag 140 230 380 860 4.0
wait 1.1
tap 384 600
wait 0.5
shot 04_spa_cream
drag 415 250 420 860 4.0
wait 1.1
tap 384 600
wait 0.5
shot 04_spa_shower
press 665 205
move 318 808
move 384 805
move 455 814
move 506 605
move 464 537
wait 0.3
shot 04_spa_towel
release 464 537
wait 1.2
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
