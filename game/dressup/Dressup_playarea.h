// The dress-up activity: the standing character, six category buttons, the side panel of
// items and a reward after every choice.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/particles/emitter.h"
#include "engine/scene/sprite.h"
#include "game/character/character_layers.h"
#include "game/screen/screen.h"
#include "game/screen/side_panel.h"

class Dressup_playarea : public GameScreen, public StandingCharacter, public CategorySidePanel {
public:
    static Dressup_playarea* create();
    static eng::Scene* createScene();
    bool init() override;
    // The images the build shows, so that they can be decoded while the switch is pending.
    static std::vector<std::string> image_files();

    // Open flags, one per category: 1 while its items are in the side panel.
    int hair_open, earring_open, necklace_open, dress_open, bracelet_open, shoe_open;
    // side_page, side_panel, side_next and side_back come from CategorySidePanel.

    eng::Sprite* background;
    // The character's layers come from StandingCharacter (character, eye_shadow_layer, ...,
    // dress_layer, bracelet_layer).
    eng::Sprite* dress_button;
    eng::Sprite* earring_button;
    eng::Sprite* hair_button;
    eng::Sprite* necklace_button;
    eng::Sprite* bracelet_button;
    eng::Sprite* shoe_button;

    // Items 1 to 10 of each category (index 0 unused).
    eng::Sprite* hair_items[11];
    eng::Sprite* dress_items[11];
    eng::Sprite* earring_items[11];
    eng::Sprite* necklace_items[11];
    eng::Sprite* bracelet_items[11];
    eng::Sprite* shoe_items[11];

    int celebration_x, celebration_y;  // screen points of the next reward burst
    // The last reward burst. Held, because a finished burst leaves the scene by itself.
    eng::RefPtr<eng::ParticleEmitter> celebration_particle;

    eng::ImageButton* video_button;
    eng::ButtonMenu* video_menu;

    // The reward burst of an item choice (the float is not used).
    void finel_particle(float dt);

protected:
    bool on_touch_began(eng::Vec2 p) override;
    void on_back() override;
    // The reward at the worn layer that changed.
    void item_chosen(int category, eng::Sprite* worn) override;
};
