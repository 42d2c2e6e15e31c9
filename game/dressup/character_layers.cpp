// Where the character's layers stand, shared by the dress-up and the photo view.
#include "game/dressup/character_layers.h"

const CharacterLayerRow face_layer_rows[FACE_LAYER_COUNT] = {
    {"dress_Character.png", 384, 520, 0},
    {"Eye-Shadow-8_Use.png", 395.979919f, 924.322815f, 0},
    {"dress_Eye-White-Part.png", 395.979919f, 919.330933f, 0},
    {"Eye-Lash-1_Use.png", 396.978241f, 919.330933f, 0},
    {"Blusher-1_Use.png", 397.976654f, 890.378479f, 0},
    {"Left-Eye-Ball.png", 373.017639f, 918.332642f, 0},
    {"Right-Eye-Ball.png", 418.94223f, 918.332642f, 0},
    {"Lips-1_Use.png", 396.978241f, 879.396606f, 0},
};

const WornLayerRow worn_layer_rows[WORN_LAYER_COUNT] = {
    {460.873352f, 146.600174f, 0},   // shoes
    {398.974976f, 446.109894f, 5},   // dress
    {399.974976f, 793.539185f, 5},   // necklace
    {399.973328f, 875.403137f, 6},   // hair
    {396.978241f, 876.401489f, 10},  // earrings
    {395, 977, 500},                 // bracelet
};

const WornLayerRow photo_dress_row = {401.970062f, 445.103302f, 5};
