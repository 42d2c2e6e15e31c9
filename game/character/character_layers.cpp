// Where the character's layers stand, shared by the dress-up and the photo view.
#include "game/character/character_layers.h"

#include "engine/scene/sprite.h"
#include "game/screen/screen.h"

namespace {

// Builds the standing character from tables that pair an image and a design position with the
// member that receives the sprite. build_face walks the face rows in order, all at z 0; build_worn
// adds one worn layer from the file and row its caller picks. face_image_files reads the same face
// rows, so the list to decode ahead follows the build.
struct FaceRow {
    eng::Sprite* StandingCharacter::*member;
    const char* file;
    float x, y;
};
const FaceRow face_rows[FACE_LAYER_COUNT] = {
    {&StandingCharacter::character, "dress_Character.png", 384, 520},
    {&StandingCharacter::eye_shadow_layer, "Eye-Shadow-8_Use.png", 395.979919f, 924.322815f},
    {&StandingCharacter::eye_white, "dress_Eye-White-Part.png", 395.979919f, 919.330933f},
    {&StandingCharacter::eye_lash_layer, "Eye-Lash-1_Use.png", 396.978241f, 919.330933f},
    {&StandingCharacter::blusher_layer, "Blusher-1_Use.png", 397.976654f, 890.378479f},
    {&StandingCharacter::left_eye_ball, "Left-Eye-Ball.png", 373.017639f, 918.332642f},
    {&StandingCharacter::right_eye_ball, "Right-Eye-Ball.png", 418.94223f, 918.332642f},
    {&StandingCharacter::lips_layer, "Lips-1_Use.png", 396.978241f, 879.396606f},
};

// Must keep the order of WornLayer, because worn() indexes it by enum value: HAIR is 3 and picks
// hair_layer.
eng::Sprite* StandingCharacter::*const worn_members[WORN_LAYER_COUNT] = {
    &StandingCharacter::shoe_layer,     &StandingCharacter::dress_layer,   &StandingCharacter::necklace_layer,
    &StandingCharacter::hair_layer,     &StandingCharacter::earring_layer, &StandingCharacter::bracelet_layer,
};

}  // namespace

// Also indexed by WornLayer. The bracelet's z of 500 keeps it above even the dress-up celebration
// burst, which joins the same screen at 25.
const WornLayerRow worn_layer_rows[WORN_LAYER_COUNT] = {
    {460.873352f, 146.600174f, 0},   // shoes
    {398.974976f, 446.109894f, 5},   // dress
    {399.974976f, 793.539185f, 5},   // necklace
    {399.973328f, 875.403137f, 6},   // hair
    {396.978241f, 876.401489f, 10},  // earrings
    {395, 977, 500},                 // bracelet
};

const WornLayerRow photo_dress_row = {401.970062f, 445.103302f, 5};

std::vector<std::string> face_image_files() {
    std::vector<std::string> files;
    for (const FaceRow& r : face_rows) files.push_back(r.file);
    return files;
}

// Returns a reference, so build_worn can assign the new sprite through it.
eng::Sprite*& StandingCharacter::worn(WornLayer w) { return this->*worn_members[w]; }

void StandingCharacter::build_face(GameScreen& screen, void (*before_lashes)()) {
    for (const FaceRow& r : face_rows) {
        // Compares the member, not a row number, so the hook stays with the lashes if rows are
        // moved.
        if (r.member == &StandingCharacter::eye_lash_layer && before_lashes) before_lashes();
        this->*r.member = add_sprite(&screen, r.file, screen.design(r.x, r.y), screen.scale_x, screen.scale_y, 0);
    }
}

void StandingCharacter::build_worn(GameScreen& screen, WornLayer w, const char* file, const WornLayerRow& row) {
    worn(w) = add_sprite(&screen, file, screen.design(row.x, row.y), screen.scale_x, screen.scale_y, row.z);
}
