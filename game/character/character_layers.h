// The standing character that the dress-up and the photo view build alike: the body and
// the face (fixed), and the six worn layers (replaced by the wardrobe).
#pragma once
#include <string>
#include <vector>

class GameScreen;
namespace eng { class Sprite; }

// Rows in drawing order: body, eye shadow, eye whites, lashes, blusher, eye balls, lips.
enum FaceLayer { BODY, EYE_SHADOW, EYE_WHITE, EYE_LASH, BLUSHER, LEFT_EYE_BALL, RIGHT_EYE_BALL, LIPS, FACE_LAYER_COUNT };
// Worn layers in the drawing order of both screens.
enum WornLayer { SHOE, DRESS, NECKLACE, HAIR, EARRING, BRACELET, WORN_LAYER_COUNT };

// Where a worn layer stands: design position and z-order.
struct WornLayerRow {
    float x, y;
    int z;
};
extern const WornLayerRow worn_layer_rows[WORN_LAYER_COUNT];
// The photo view's dress stands 3 units apart from the dress-up's.
extern const WornLayerRow photo_dress_row;

// The body's and face's image files, for decoding ahead of a screen change.
std::vector<std::string> face_image_files();

// The character's sprites, members of both screens (non-owning; the screen owns them).
struct StandingCharacter {
    eng::Sprite* character;
    eng::Sprite* eye_shadow_layer;
    eng::Sprite* eye_white;
    eng::Sprite* eye_lash_layer;
    eng::Sprite* blusher_layer;
    eng::Sprite* left_eye_ball;
    eng::Sprite* right_eye_ball;
    eng::Sprite* lips_layer;
    eng::Sprite* shoe_layer;
    eng::Sprite* dress_layer;
    eng::Sprite* necklace_layer;
    eng::Sprite* hair_layer;
    eng::Sprite* earring_layer;
    eng::Sprite* bracelet_layer;

    eng::Sprite*& worn(WornLayer w);
    // Adds the body and the face to `screen`, row by row, scaled by its layout factors;
    // `before_lashes` runs just before the lashes (the dress-up logs there).
    void build_face(GameScreen& screen, void (*before_lashes)() = nullptr);
    // Adds worn layer `w` showing `file` at `row`.
    void build_worn(GameScreen& screen, WornLayer w, const char* file, const WornLayerRow& row);
};
