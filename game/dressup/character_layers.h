// The standing character's layers that the dress-up and the photo view build alike: the body
// and the face (fixed), and the six worn layers (replaced by the wardrobe).
#pragma once

// One sprite of the character: file, design position, z-order.
struct CharacterLayerRow {
    const char* file;
    float x, y;
    int z;
};

// Rows in drawing order: body, eye shadow, eye whites, lashes, blusher, eye balls, lips.
enum FaceLayer { BODY, EYE_SHADOW, EYE_WHITE, EYE_LASH, BLUSHER, LEFT_EYE_BALL, RIGHT_EYE_BALL, LIPS, FACE_LAYER_COUNT };
extern const CharacterLayerRow face_layer_rows[FACE_LAYER_COUNT];

// Worn layers in the drawing order of both screens: shoes, dress, necklace, hair, earrings,
// bracelet. The dress sits 3 units apart on the two screens, so the dress row has two places.
enum WornLayer { SHOE, DRESS, NECKLACE, HAIR, EARRING, BRACELET, WORN_LAYER_COUNT };
struct WornLayerRow {
    float x, y;
    int z;
};
extern const WornLayerRow worn_layer_rows[WORN_LAYER_COUNT];
extern const WornLayerRow photo_dress_row;
