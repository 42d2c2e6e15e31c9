// The spa's tables, one row per line, in the order the game lists them.
#include "game/spa/spa_tables.h"

namespace spa {

// A pointer to member can name one sprite member but not an element of an array member, so each
// array is reached through a small function that returns its first element. The caller adds the
// index: L(brow_hair_list, 4) is resolved as brow_hair_list(s)[4], the first hair of the right
// brow. Element 0 is never built and stays null, as the screen object starts zero-filled.
eng::Sprite** brow_hair_list(Spa& s) { return s.brow_hairs; }
// The one table row that uses this list carries spots, so the build ignores the slot's own index 0
// and passes i = 1 to 6 instead. Pimple i is therefore stored at element i but placed at
// pimple_spots[i - 1].
eng::Sprite** pimple_list(Spa& s) { return s.pimples; }
// The dots' row stands before the pimples' row in face_rows and both have z 0, so each pimple is
// drawn over the dot that shares its spot. Swapping the two rows would put the dots on top.
eng::Sprite** pimple_dot_list(Spa& s) { return s.pimple_dots; }
// The drops are built with factor 0, so they exist from the start at scale 0 and cannot be seen
// until something grows them. drops_at(0) is thus true before the first shower. That test compares
// floats exactly, so a growth or a shrink has to end on the precise value that is asked for.
eng::Sprite** water_drop_list(Spa& s) { return s.water_drops; }

// Turns a table slot into the node it stands for on this screen. The member is read at the time of
// the call, so the tables can be constant and built before any screen exists. The result is null
// for an empty slot and also for a slot whose node was not created, and callers have to allow for
// both, as park does by skipping the entry.
eng::Node* Slot::get(Spa& s) const {
    // A slot is meant to hold one kind of reference, so the order of these tests matters only if
    // two were set, when the sprite would win. The sprite pointer converts to its node base on
    // return, which lets park move sprites and emitters alike.
    if (sprite) return s.*sprite;
    // This can still return null although the slot is filled: build_face_node stores the result of
    // the emitter's creation even when the particle file could not be loaded.
    if (emitter) return s.*emitter;
    // The index is not checked against the array. Valid values are 1 to 6 for hairs, pimples and
    // dots and 1 to 10 for drops. The rows with spots hold index 0 in their slots, which would
    // give the unused null element here, so such a slot cannot be used to reach a single pimple or
    // drop.
    if (list) return list(s)[index];
    // Park lists have a fixed length and most steps fill fewer places, so the unused places at the
    // end arrive here and are skipped by the caller.
    return nullptr;
}

// Centres in design units, where the screen is 768 wide and 1024 high; the build scales them
// through design(). Both the dots and the pimples read this one array, which is what keeps pimple
// i exactly on dot i, so moving a spot moves the pair. The array counts from 0 and the sprites
// from 1: pimple 4 sits at pimple_spots[3], about (437, 546). The length must agree with the count
// of 6 in both face_rows entries and with the loops in target_sprites.
const eng::Vec2 pimple_spots[6] = {
    {253.214417f, 650.714722f}, {296.14389f, 585.831116f}, {496.814331f, 650.729431f},
    {436.912689f, 545.904907f}, {392.984833f, 685.673706f}, {407.960205f, 840.414612f},
};
// Drop i is placed at drop_spots[i - 1], in design units. The number ten is repeated in the drops'
// row of face_rows, in the loop of drops_at and in the size of water_drops, which has 11 elements
// because element 0 is unused. An eleventh spot needs all of these raised together, or the build
// would write past the end of the array.
const eng::Vec2 drop_spots[10] = {
    {318.107819f, 808.513f},    {383.999573f, 805.517883f}, {454.883179f, 814.503174f}, {505.79953f, 604.847534f},
    {463.868408f, 536.958984f}, {330.088135f, 509.004913f}, {270.186523f, 564.913086f}, {299.138977f, 632.801575f},
    {381.004486f, 630.804871f}, {377.011047f, 726.647461f},
};

using L_ = Look;
using P_ = BuiltAt;

// The face and the tools, in build (and so drawing) order. Tools, their tips and emitters start
// parked outside the design space (a Y of -2000 or -5000, an X of 2000 or more).
const FaceRow face_rows[] = {
    // node                             file                              x             y            f     z    look        place
    {S(&Spa::background),         "spa_I Pad Size.png",                384,          512,          1.0f, 0,   L_::plain,  P_::design},
    {S(&Spa::eye_white),          "Eye White part.png",                368.025818f,  708.677002f,  1.0f, 0,   L_::plain,  P_::design},
    {S(&Spa::left_eye_ball),      "Left Eye Balla.png",                274.179962f,  704.683533f,  1.0f, 0,   L_::plain,  P_::design},
    {S(&Spa::right_eye_ball),     "Right Eye Ball.png",                466.863495f,  705.681885f,  1.0f, 0,   L_::plain,  P_::design},
    {S(&Spa::character),          "spa_character.png",                 373.017639f,  552.9328f,    1.0f, 0,   L_::plain,  P_::design},
    {S(&Spa::head_towel),         "Towel.png",                         368.025818f,  842.457214f,  1.0f, 0,   L_::plain,  P_::design},
    {S(&Spa::lips),               "Lips.png",                          374.015961f,  553.931152f,  1.0f, 0,   L_::plain,  P_::design},
    {S(&Spa::bottom_panel_low),   "Penal.png",                         384,          57,           1.0f, 0,   L_::plain,  P_::design},
    {S(&Spa::bottom_panel_high),  "Penal.png",                         384.997955f,  200.483749f,  1.0f, 0,   L_::plain,  P_::design},
    {S(&Spa::dirt_layer),         "Face-Dirty-Mask.png",               372.019257f,  667.744202f,  1.0f, 0,   L_::plain,  P_::design},
    {L(brow_hair_list, 1),        "Hair-1_Left-Eye-Brow'.png",         248.222595f,  800.526123f,  1.0f, 0,   L_::plain,  P_::design},
    {L(brow_hair_list, 2),        "Hair-2_Left-Eye-Brow.png",          293.148804f,  783.554016f,  1.0f, 0,   L_::plain,  P_::design},
    {L(brow_hair_list, 3),        "hair-3_Left-Eye-Brow.png",          303.132416f,  785.55072f,   1.0f, 0,   L_::turned, P_::design},
    {L(brow_hair_list, 4),        "Hair-1_Right-Wyw-Brow.png",         445.897919f,  783.554016f,  1.0f, 0,   L_::plain,  P_::design},
    {L(brow_hair_list, 5),        "Hair-2_Right-Eye-Brow.png",         475.848755f,  793.537598f,  1.0f, 0,   L_::plain,  P_::design},
    {L(brow_hair_list, 6),        "Hair-3_Right-Eye-Brow.png",         517.779846f,  788.545776f,  1.0f, 0,   L_::plain,  P_::design},
    {L(pimple_dot_list, 0),       "Pimple-Dots'.png",                  0,            0,            1.0f, 0,   L_::plain,  P_::design, pimple_spots, 6},
    {L(pimple_list, 0),           "Pimple.png",                        0,            0,            1.0f, 0,   L_::plain,  P_::design, pimple_spots, 6},
    {S(&Spa::left_dark_circle),   "Left Eye Dark part.png",            270.186523f,  690.719604f,  1.0f, 0,   L_::plain,  P_::design},
    {S(&Spa::right_dark_circle),  "Right Eye Dark Part.png",           472.853668f,  690.718018f,  1.0f, 0,   L_::plain,  P_::design},
    {S(&Spa::bottom_next),        "down_panal_next_button.png",        735000.422363f, 380.334534f, 1.0f, 0,  L_::plain,  P_::design},
    {S(&Spa::bottom_back),        "down_panal_back_button.png",        -50,          360.334534f,  1.0f, 0,   L_::plain,  P_::design},
    {S(&Spa::mask_layer_1),       "Face Mask.png",                     381,          660,          1.0f, 0,   L_::clear,  P_::design},
    {S(&Spa::cream1_tip),         "1471709227_Star Red.png",           154.376724f,  -2000,        0.7f, 500, L_::hidden, P_::design},
    {S(&Spa::cream1_applier),     "Cream Applier.png",                 154.376724f,  -2000,        1.0f, 500, L_::plain,  P_::design},
    {L(water_drop_list, 0),       "Water_Drop.png",                    0,            0,            0.0f, 0,   L_::plain,  P_::design, drop_spots, 10},
    {S(&Spa::shower1_tip),        "1471709227_Star Red.png",           414.948761f,  -2000,        0.6f, 0,   L_::hidden, P_::design},
    {E(&Spa::shower1_spray),      "shower_particle.plist",             414.948761f,  -2000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::shower1),            "Shower.png",                        514.948761f,  -5000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::towel1),             "Towel Use.png",                     665.53717f,   -5000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::dark_remover_tip),   "1471709227_Star Red.png",           665.53717f,   -2000,        0.8f, 0,   L_::hidden, P_::design},
    {S(&Spa::dark_remover),       "Eye Dark Part Remover.png",         665.53717f,   -2000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::dot_remover_tip),    "1471709227_Star Red.png",           665.53717f,   -2000,        0.9f, 0,   L_::hidden, P_::design},
    {S(&Spa::dot_remover),        "Pimple Dot remover.png",            665.53717f,   -2000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::pimple_remover_tip), "1471709227_Star Red.png",           665.53717f,   -2000,        0.8f, 0,   L_::hidden, P_::design},
    {S(&Spa::pimple_remover),     "Pimple Remover_Use.png",            665.53717f,   -2000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::tweezers_tip),       "1471709227_Star Red.png",           665.53717f,   -2000,        0.8f, 0,   L_::hidden, P_::design},
    {S(&Spa::tweezers),           "Twizzer_use.png",                   665.53717f,   -2000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::steamer),            "Stemer.png",                        665.53717f,   -2000,        1.0f, 500, L_::plain,  P_::design},
    {E(&Spa::steam),              "steam.plist",                       665.53717f,   -2000,        1.0f, 501, L_::plain,  P_::under_steamer},
    {S(&Spa::towel4),             "Towel Use.png",                     665.53717f,   -2000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::left_eye_cucumber),  "LEft Cuce Use.png",                 276.176697f,  705.681885f,  1.0f, 0,   L_::hidden, P_::design},
    {S(&Spa::right_eye_cucumber), "Right Cuce Use.png",                471.855286f,  697.695007f,  1.0f, 0,   L_::hidden, P_::design},
    {S(&Spa::left_cucumber),      "LEft Cuce Use.png",                 665.53717f,   -2000,        1.0f, 101, L_::plain,  P_::design},
    {S(&Spa::right_cucumber),     "Right Cuce Use.png",                665.53717f,   -2000,        1.0f, 101, L_::plain,  P_::design},
    {S(&Spa::shower3_star),       "1471709227_Star Red.png",           414.948761f,  -2000,        0.6f, 0,   L_::hidden, P_::design},
    {E(&Spa::shower3_spray),      "shower_particle.plist",             414.948761f,  -2000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::shower3),            "Shower.png",                        414.948761f,  -5000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::towel3),             "Towel Use.png",                     665.53717f,   -2000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::mask_layer_2),       "Cream 2 Face mask.png",             379,          657,          1.0f, 0,   L_::clear,  P_::design},
    {S(&Spa::cream2_tip),         "1471709227_Star Red.png",           364.03241f,   -2000,        0.8f, 0,   L_::hidden, P_::design},
    {S(&Spa::cream2_applier),     "Cream 2 Applier.png",               364.03241f,   -2000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::shower2_tip),        "1471709227_Star Red.png",           4140.948761f, -2000,        0.6f, 0,   L_::hidden, P_::design},
    {E(&Spa::shower2_spray),      "shower_particle.plist",             414.948761f,  -2000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::shower2),            "Shower.png",                        414.948761f,  -5000,        1.0f, 500, L_::plain,  P_::design},
    {S(&Spa::towel2),             "Towel Use.png",                     6650.53717f,  -2000,        1.0f, 500, L_::plain,  P_::design},
    {E(&Spa::lotion_sparkle),     "multicolor_shine_star copy.plist",  2000,         2000,         1.0f, 0,   L_::plain,  P_::far_corner},
    {S(&Spa::lotion_applier),     "Applier.png",                       665.53717f,   -2000,        1.0f, 500, L_::plain,  P_::design},
};
// The count has to be taken here, where the array's full size is known, and it follows the table
// when a row is added or removed. It counts rows and not nodes: the dots' row builds six sprites
// and the drops' row ten, yet each adds one to the count.
const int face_row_count = int(sizeof face_rows / sizeof *face_rows);

// The distance the panel travels for one page: next moves it by minus this value and back by plus
// this value. Icons not marked page two have an x measured from the start of the first page, so
// the tweezers at 2969 lie 665 into the fourth page (3 * 768 = 2304). Icons marked page two have
// an x within their page, and icon_position adds the page's start. Changing the width therefore
// also means recomputing every x from the third page on.
const float page_width = 768;

// The tool panel's icons in their pages; these are also their home positions.
const IconRow icon_rows[] = {
    // icon                          file                          x            y            f     page two  page  step
    {&Spa::cream1_icon,          "Face Mask Cream .png",       140.376724f, 220.416504f, 1.0f, false,    1,    1},
    {&Spa::shower1_icon,         "Shower.png",                 414.948761f, 240.496857f, 1.0f, false,    1,    2},
    {&Spa::towel1_icon,          "Towle penal.png",            665.53717f,  195.519821f, 1.0f, false,    1,    3},
    {&Spa::cream2_icon,          "Cream 2.png",                154,         187.549347f, 0.9f, true,     2,    4},
    {&Spa::shower2_icon,         "Shower.png",                 414,         240.549347f, 1.0f, true,     2,    5},
    {&Spa::towel2_icon,          "Towle penal.png",            665,         195.549347f, 1.0f, true,     2,    6},
    {&Spa::plate,                "Plate.png",                  1686,        200.416504f, 1.0f, false,    3,    0},
    {&Spa::left_cucumber_icon,   "Cuce 1 Plate.png",           1646,        230.416504f, 1.0f, false,    3,    7},
    {&Spa::right_cucumber_icon,  "Cuce 2 Plate.png",           1721,        230.416504f, 1.0f, false,    3,    8},
    {&Spa::shower3_icon,         "Shower.png",                 1936,        240.549347f, 1.0f, false,    3,    9},
    {&Spa::towel3_icon,          "Towle penal.png",            2191,        185.549347f, 1.0f, false,    3,    10},
    {&Spa::pimple_remover_icon,  "Pimple Remover Penal.png",   2458,        177.549347f, 1.0f, false,    4,    11},
    {&Spa::dot_remover_icon,     "Pimple Dot remover.png",     2718,        177.549347f, 1.0f, false,    4,    12},
    {&Spa::tweezers_icon,        "Twizzer.png",                2969,        177.549347f, 1.0f, false,    4,    13},
    {&Spa::dark_remover_icon,    "Eye Dark Part Remover.png",  3222,        220.416504f, 0.9f, false,    5,    14},
    {&Spa::lotion_icon,          "Face Lotion Penal.png",      3642,        250.416504f, 0.9f, false,    5,    15},
    {&Spa::steamer_icon,         "Stemer.png",                 4040,        258.416504f, 1.0f, false,    6,    16},
    {&Spa::towel4_icon,          "Towle penal.png",            4505,        195.519821f, 1.0f, false,    6,    17},
};
// There are 18 rows for 17 steps, because the plate is scenery with step 0 and no tool. Row number
// and step thus drift apart from the seventh row on, so an icon must be found by its member, as
// icon_home does, and not by step - 1. The plate has to stay ahead of the two slices, since icons
// are added in this order at the same z and it must lie under them.
const int icon_row_count = int(sizeof icon_rows / sizeof *icon_rows);

using A_ = ParkAt;
using F_ = Family;
// The x of a parked tool in design units, shared by the finish parks and the release parks so that
// both send a tool to the same place. Several tools share a value: cream_park_x also serves the
// dark-circle remover, and towel_park_x the pimple and dot removers. Overlap does no harm there,
// as the y alone takes them out of view.
constexpr float cream_park_x = 154.376724f, shower_park_x = 414.948761f, towel_park_x = 665.53717f;
// The lotion applier and its sparkle park at the steamer's x as well. The steam parks 20 units to
// the left of the steamer (190.948761 - 170.948761).
constexpr float tweezers_park_x = 660.53717f, steamer_park_x = 190.948761f, steam_park_x = 170.948761f;
// Far below the design space, whose y runs from 0 to 1024, so a parked tool can neither be seen
// nor have its box meet the face. The value must stay well beyond the height of the largest tool,
// because a position is the sprite's centre and not its top edge.
constexpr float park_y = -2000;

// The seventeen steps. A pick-up puts the extras at these offsets from the tool.
const StepRow step_rows[17] = {
    // step  tool                         page  icon                        tool                    family         row  pick-up extras                                                                 finish parks
    {1,  "face-mask cream",          1, &Spa::cream1_icon,         &Spa::cream1_applier,  F_::cream,    0, {{S(&Spa::cream1_tip), 0, 0, A_::on_tool}},                                       {{S(&Spa::cream1_applier), cream_park_x, park_y, A_::design}, {S(&Spa::cream1_tip), 0, 0, A_::on_tool}}},
    {2,  "shower",                   1, &Spa::shower1_icon,        &Spa::shower1,         F_::shower,   0, {{E(&Spa::shower1_spray), -60, 60, A_::on_tool}, {S(&Spa::shower1_tip), -65, 70, A_::on_tool}}, {{S(&Spa::shower1), shower_park_x, park_y, A_::design}, {E(&Spa::shower1_spray), shower_park_x, park_y, A_::design}, {S(&Spa::shower1_tip), shower_park_x, park_y, A_::design}}},
    {3,  "towel",                    1, &Spa::towel1_icon,         &Spa::towel1,          F_::towel,    0, {},                                                                                 {{S(&Spa::towel1), towel_park_x, park_y, A_::design}}},
    {4,  "second cream",             2, &Spa::cream2_icon,         &Spa::cream2_applier,  F_::cream,    1, {},                                                                                 {{S(&Spa::cream2_applier), cream_park_x, park_y, A_::design}, {S(&Spa::cream2_tip), 0, 0, A_::on_tool}}},
    {5,  "shower",                   2, &Spa::shower2_icon,        &Spa::shower2,         F_::shower,   1, {{E(&Spa::shower2_spray), -60, 60, A_::on_tool}, {S(&Spa::shower2_tip), -65, 70, A_::on_tool}}, {{S(&Spa::shower2), shower_park_x, park_y, A_::design}, {E(&Spa::shower2_spray), shower_park_x, park_y, A_::design}, {S(&Spa::shower2_tip), shower_park_x, park_y, A_::design}}},
    {6,  "towel",                    2, &Spa::towel2_icon,         &Spa::towel2,          F_::towel,    1, {},                                                                                 {{S(&Spa::towel2), towel_park_x, park_y, A_::design}}},
    {7,  "left cucumber slice",      3, &Spa::left_cucumber_icon,  &Spa::left_cucumber,   F_::slice,    0, {},                                                                                 {{S(&Spa::left_cucumber), 2000, 2000, A_::screen}}},
    {8,  "right cucumber slice",     3, &Spa::right_cucumber_icon, &Spa::right_cucumber,  F_::slice,    1, {},                                                                                 {{S(&Spa::right_cucumber), 2000, 2000, A_::screen}}},
    {9,  "shower",                   3, &Spa::shower3_icon,        &Spa::shower3,         F_::shower,   2, {{E(&Spa::shower3_spray), -60, 60, A_::on_tool}, {S(&Spa::shower3_star), -65, 70, A_::on_tool}}, {{S(&Spa::shower3), shower_park_x, park_y, A_::design}, {E(&Spa::shower3_spray), shower_park_x, park_y, A_::design}, {S(&Spa::shower3_star), shower_park_x, park_y, A_::design}}},
    {10, "towel",                    3, &Spa::towel3_icon,         &Spa::towel3,          F_::towel,    2, {},                                                                                 {{S(&Spa::towel3), towel_park_x, park_y, A_::design}}},
    {11, "pimple remover",           4, &Spa::pimple_remover_icon, &Spa::pimple_remover,  F_::remover,  0, {},                                                                                 {{S(&Spa::pimple_remover), towel_park_x, park_y, A_::design}, {S(&Spa::pimple_remover_tip), towel_park_x, park_y, A_::design}}},
    {12, "pimple-dot remover",       4, &Spa::dot_remover_icon,    &Spa::dot_remover,     F_::remover,  1, {},                                                                                 {{S(&Spa::dot_remover), towel_park_x, park_y, A_::design}, {S(&Spa::dot_remover_tip), towel_park_x, park_y, A_::design}}},
    {13, "tweezers",                 4, &Spa::tweezers_icon,       &Spa::tweezers,        F_::tweezers, 0, {},                                                                                 {{S(&Spa::tweezers), tweezers_park_x, park_y, A_::design}, {S(&Spa::tweezers_tip), tweezers_park_x, park_y, A_::design}}},
    {14, "eye dark-circle remover",  5, &Spa::dark_remover_icon,   &Spa::dark_remover,    F_::remover,  2, {},                                                                                 {{S(&Spa::dark_remover), cream_park_x, park_y, A_::design}}},
    {15, "face lotion",              5, &Spa::lotion_icon,         &Spa::lotion_applier,  F_::lotion,   0, {},                                                                                 {{S(&Spa::lotion_applier), steamer_park_x, park_y, A_::design}, {E(&Spa::lotion_sparkle), steamer_park_x, park_y, A_::design}}},
    {16, "steamer",                  6, &Spa::steamer_icon,        &Spa::steamer,         F_::steamer,  0, {},                                                                                 {{S(&Spa::steamer), steamer_park_x, park_y, A_::design}, {E(&Spa::steam), steam_park_x, park_y, A_::design}}},
    {17, "towel",                    6, &Spa::towel4_icon,         &Spa::towel4,          F_::towel,    3, {},                                                                                 {{S(&Spa::towel4), towel_park_x, park_y, A_::design}}},
};

// --- what each family's drag rule reads, by the step table's row number ------------------

const CreamRow cream_rows[] = {
    // mask               tip               next icon           restarting pause
    {&Spa::mask_layer_1, &Spa::cream1_tip, &Spa::shower1_icon, false},  // step 1
    {&Spa::mask_layer_2, &Spa::cream2_tip, &Spa::shower2_icon, true},   // step 4
};

// The mask's hit test is always mask_layer_1's box, for the second shower too.
const ShowerRow shower_rows[] = {
    // wets the drops        washes             spray                tip or star          next icon
    {S(&Spa::shower1_tip), &Spa::mask_layer_1, &Spa::shower1_spray, &Spa::shower1_tip,  &Spa::towel1_icon},  // step 2
    {S(&Spa::shower2_tip), &Spa::mask_layer_2, &Spa::shower2_spray, &Spa::shower2_tip,  &Spa::towel2_icon},  // step 5
    {S(&Spa::shower3),     nullptr,            &Spa::shower3_spray, &Spa::shower3_star, &Spa::towel3_icon},  // step 9
};

// Picked by the row number in step_rows and not by the step: steps 3, 6, 10 and 17 hold rows 0, 1,
// 2 and 3. The first three towels end a panel page, as the tools of steps 4, 7 and 11 stand on
// pages 2, 3 and 4, so the panel has to slide on. After step 17 no tool is left to slide to.
const TowelRow towel_rows[] = {
    // slides  works the settings panel
    {true,   false},  // step 3
    {true,   false},  // step 6
    {true,   false},  // step 10
    {false,  true},   // step 17
};

// The handlers, and not the release table, move the sequence on here, which is why release rows 7
// and 8 have 0 as their next step. cucumber_method sets step 8 and pulses the right slice's icon;
// cucumber_method2 sets step 9 and hides the slices on the eyes. Until the delay has passed the
// old step is still current.
const SliceRow slice_rows[] = {
    // laid on                  step change           after   handler
    {&Spa::left_eye_cucumber,  "cucumber_method",    1.0f,   &Spa::cucumber_method},   // step 7
    {&Spa::right_eye_cucumber, "cucumber_method2",   2.0f,   &Spa::cucumber_method2},  // step 8
};

// Steps 11, 12 and 14 hold rows 0, 1 and 2; step 13 lies between them but belongs to the tweezers
// family. These steps have no pick-up extras in step_rows, so picking the tool up leaves the tip
// where it was parked, and the offset from the tool is given here. Each next icon is that of the
// following step, so a change in the order of the steps must be made here too.
const RemoverRow remover_rows[] = {
    // tip                      tip offset   targets                    fades  stops sounds  next icon
    {&Spa::pimple_remover_tip, {-110, 15},  Targets::pimples,          false, true,         &Spa::dot_remover_icon},  // step 11
    {&Spa::dot_remover_tip,    {-70, 5},    Targets::dots,             false, true,         &Spa::tweezers_icon},     // step 12
    {&Spa::dark_remover_tip,   {-45, 80},   Targets::dark_circles,     true,  false,        &Spa::lotion_icon},       // step 14
};

// Copies the sprites a tool works on into the caller's array, packed from element 0, and returns
// how many were written. The caller must supply room for six, since the 6 in the parameter is not
// enforced by the language, and must read no further than the returned count. The entries are the
// screen's own sprites, not copies, and one may be null if its image could not be made.
int target_sprites(Spa& s, Targets t, eng::Sprite* out[6]) {
    // With no default case, a compiler that checks enum switches can report a new kind of target
    // that has been left out here.
    switch (t) {
    // Sprites count from 1 and the output from 0, so pimple 1 goes to out[0] and pimple 6 to
    // out[5]. Starting the loop at 0 would hand out the null element and miss the last pimple.
    case Targets::pimples: for (int i = 1; i <= 6; ++i) out[i - 1] = s.pimples[i]; return 6;
    // The order matches that of the pimples, so the same output index means the same spot on the
    // face for both kinds: out[3] is pimple 4 in one case and dot 4 in the other.
    case Targets::dots: for (int i = 1; i <= 6; ++i) out[i - 1] = s.pimple_dots[i]; return 6;
    // No row of remover_rows asks for the hairs, as they are the work of step 13, whose family has
    // its own drag rule. The first three entries are the left brow's and the last three the right
    // brow's.
    case Targets::hairs: for (int i = 1; i <= 6; ++i) out[i - 1] = s.brow_hairs[i]; return 6;
    // Two entries are written and out[2] to out[5] keep whatever the caller had in them, so a loop
    // that always ran to six would read stale or unset pointers.
    case Targets::dark_circles: out[0] = s.left_dark_circle; out[1] = s.right_dark_circle; return 2;
    }
    // Reached for a value that none of the cases covers. A count of 0 makes a loop over the
    // targets do nothing and leaves the array untouched.
    return 0;
}

// A constant and not a table column, because the tweezers are the one tool of their family. Added
// to a tool at (400, 600), it gives (320, 610), up and to the left of the sprite's centre.
const eng::Vec2 tweezers_tip_offset = {-80, 10};
// One value for the three showers. It differs from the (-60, 60) at which the pick-up extras in
// step_rows place the spray, so the two have to be adjusted separately.
const eng::Vec2 shower_spray_offset = {-10, 50};
// It has the same x as the tip's pick-up offset of (-65, 70) but lies 55 units lower. Since a
// tip's box is the tool's active spot, changing this shifts where the water takes effect relative
// to the drawn shower.
const eng::Vec2 shower_tip_offset = {-65, 15};
// Ten rising delays, one for each water drop, so that the drops grow one after another and not at
// once. The array counts from 0 while the drops count from 1. The last drop waits 3.4, so the
// steamer's work cannot be complete before that.
const float steam_delays[10] = {0.2f, 0.5f, 1.0f, 1.4f, 1.6f, 1.8f, 2.2f, 2.6f, 2.9f, 3.4f};

// Holds one handler for each of the eight families used in step_rows. Nothing beside an entry
// names its family, so position is the sole link and the order must follow the Family enumeration;
// a new family needs its handler at the matching place. The step's row number then picks the data
// within the family: step 9 is a shower with row 2, so drag_shower works with shower_rows[2].
void (Spa::*const drag_rules[])(const StepRow&, eng::Vec2) = {
    &Spa::drag_cream, &Spa::drag_shower, &Spa::drag_towel, &Spa::drag_slice,
    &Spa::drag_remover, &Spa::drag_tweezers, &Spa::drag_lotion, &Spa::drag_steamer,
};

// --- the release table: rule s runs at the end of a touch while step s is current ---------

using T_ = Finished;
// Step s has its rule at index s - 1. A rule tests whether the work is done and, if so, names the
// step to go to: an opaque mask_layer_1 ends step 1 and leads to step 2, where the same mask must
// become clear. A next step of 0 in rows 7, 8 and 15 means that a timed handler changes the step
// instead. The 18 in the last row lies beyond step_row's range, so no icon answers any more. The
// size is fixed at 17, so a forgotten row would compile as an empty one at the end.
const ReleaseRow release_rows[17] = {
    // resets  stops  opening sound  pulse                pauses  test                   tested                tested on                  yes: stops  sound        next  pause  parks again  no: frees
    {true,  true,  nullptr,      nullptr,             false,  T_::mask_opaque,       &Spa::mask_layer_1,   nullptr,                   true,       "ohwow.mp3", 2,    0,     false,       true},   // 1
    {true,  true,  nullptr,      nullptr,             false,  T_::mask_clear,        &Spa::mask_layer_1,   nullptr,                   false,      "cool.mp3",  3,    0,     false,       true},   // 2
    {true,  true,  nullptr,      nullptr,             false,  T_::drops_dry,         nullptr,              nullptr,                   true,       "nice1.mp3", 4,    0.8f,  false,       true},   // 3
    {true,  true,  nullptr,      nullptr,             false,  T_::mask_opaque,       &Spa::mask_layer_2,   nullptr,                   false,      nullptr,     5,    0,     false,       true},   // 4
    {true,  true,  nullptr,      nullptr,             false,  T_::mask_clear,        &Spa::mask_layer_2,   nullptr,                   false,      "cool.mp3",  6,    0,     false,       true},   // 5
    {true,  true,  nullptr,      nullptr,             false,  T_::drops_dry,         nullptr,              nullptr,                   true,       "nice1.mp3", 7,    0.8f,  false,       true},   // 6
    {false, false, nullptr,      nullptr,             false,  T_::slice_on_eye,      &Spa::left_cucumber,  &Spa::left_eye_cucumber,   false,      nullptr,     0,    0,     true,        false},  // 7
    {false, false, nullptr,      nullptr,             false,  T_::slice_on_eye,      &Spa::right_cucumber, &Spa::right_eye_cucumber,  false,      nullptr,     0,    0,     true,        false},  // 8
    {true,  true,  nullptr,      nullptr,             false,  T_::drops_full,        nullptr,              nullptr,                   false,      "cool.mp3",  10,   0,     false,       true},   // 9
    {true,  true,  nullptr,      nullptr,             false,  T_::drops_dry,         nullptr,              nullptr,                   true,       "nice1.mp3", 11,   0.8f,  false,       true},   // 10
    {false, true,  nullptr,      nullptr,             false,  T_::pimples_gone,      nullptr,              nullptr,                   true,       "nice1.mp3", 12,   0,     false,       true},   // 11
    {false, true,  nullptr,      nullptr,             false,  T_::dots_gone,         nullptr,              nullptr,                   true,       "nice1.mp3", 13,   0,     false,       true},   // 12
    {false, true,  nullptr,      nullptr,             false,  T_::hairs_gone,        nullptr,              nullptr,                   true,       "nice1.mp3", 14,   0.8f,  false,       true},   // 13
    {false, true,  nullptr,      nullptr,             false,  T_::dark_circles_gone, nullptr,              nullptr,                   true,       "nice1.mp3", 15,   0,     false,       true},   // 14
    {false, true,  "ohwow.mp3",  &Spa::tweezers_icon, true,   T_::none,              nullptr,              nullptr,                   false,      nullptr,     0,    0,     false,       false},  // 15
    {true,  true,  nullptr,      nullptr,             false,  T_::drops_full,        nullptr,              nullptr,                   false,      "cool.mp3",  17,   0,     false,       true},   // 16
    {true,  true,  nullptr,      nullptr,             false,  T_::drops_dry,         nullptr,              nullptr,                   true,       "nice1.mp3", 18,   0,     false,       true},   // 17
};

// Indexed by step - 1, like release_rows. The tool must come first in its row, because on_tool
// places are read from the tool's position after it has been parked; listed earlier, the tip would
// stay on the face. At scale 1 the second cream's applier goes to y -2000 and its tip to -2200.
// These lists are not interchangeable with the finish parks in step_rows: row 4 has a different
// tip offset there, and row 14 parks the dark-circle remover's tip only here.
const Park release_parks[17][max_parks] = {
    {{S(&Spa::cream1_applier), cream_park_x, park_y, A_::design}, {S(&Spa::cream1_tip), 0, 0, A_::on_tool}},
    {{S(&Spa::shower1), shower_park_x, park_y, A_::design}, {E(&Spa::shower1_spray), shower_park_x, park_y, A_::design}, {S(&Spa::shower1_tip), shower_park_x, park_y, A_::design}},
    {{S(&Spa::towel1), towel_park_x, park_y, A_::design}},
    {{S(&Spa::cream2_applier), cream_park_x, park_y, A_::design}, {S(&Spa::cream2_tip), 0, -200, A_::on_tool}},
    {{S(&Spa::shower2), shower_park_x, park_y, A_::design}, {E(&Spa::shower2_spray), shower_park_x, park_y, A_::design}, {S(&Spa::shower2_tip), shower_park_x, park_y, A_::design}},
    {{S(&Spa::towel2), towel_park_x, park_y, A_::design}},
    {{S(&Spa::left_cucumber), 2000, 2000, A_::screen}},
    {{S(&Spa::right_cucumber), 2000, 2000, A_::screen}},
    {{S(&Spa::shower3), shower_park_x, park_y, A_::design}, {E(&Spa::shower3_spray), shower_park_x, park_y, A_::design}, {S(&Spa::shower3_star), shower_park_x, park_y, A_::design}},
    {{S(&Spa::towel3), towel_park_x, park_y, A_::design}},
    {{S(&Spa::pimple_remover), towel_park_x, park_y, A_::design}, {S(&Spa::pimple_remover_tip), towel_park_x, park_y, A_::design}},
    {{S(&Spa::dot_remover), towel_park_x, park_y, A_::design}, {S(&Spa::dot_remover_tip), towel_park_x, park_y, A_::design}},
    {{S(&Spa::tweezers), tweezers_park_x, park_y, A_::design}, {S(&Spa::tweezers_tip), tweezers_park_x, park_y, A_::design}},
    {{S(&Spa::dark_remover), cream_park_x, park_y, A_::design}, {S(&Spa::dark_remover_tip), cream_park_x, park_y, A_::design}},
    {{S(&Spa::lotion_applier), steamer_park_x, park_y, A_::design}, {E(&Spa::lotion_sparkle), steamer_park_x, park_y, A_::design}},
    {{S(&Spa::steamer), steamer_park_x, park_y, A_::design}, {E(&Spa::steam), steam_park_x, park_y, A_::design}},
    {{S(&Spa::towel4), towel_park_x, park_y, A_::design}},
};

}  // namespace spa
