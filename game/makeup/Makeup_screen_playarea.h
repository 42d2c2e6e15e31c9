// The makeup table: a close-up portrait in layers, a bottom bar of eight category buttons on
// three pages, the side panel of items and a reward after every choice.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/particles/emitter.h"
#include "engine/scene/sprite.h"
#include "game/screen/screen.h"
#include "game/screen/side_panel.h"

class Makeup_screen_playarea : public GameScreen, public CategorySidePanel {
public:
    static Makeup_screen_playarea* create();
    static eng::Scene* createScene();
    bool init() override;
    // The images the build shows, so that they can be decoded while the switch is pending.
    static std::vector<std::string> image_files();

    // The bottom bar's page: 1 when built; the arrows count it and move the buttons at once.
    int bottom_page;
    // Open flags, one per category: 1 while its items are in the side panel.
    int lens_open, eye_lash_open, eye_shadow_open, hair_open, lips_open, blusher_open, earring_open, necklace_open;
    // side_page, side_panel, side_next and side_back come from CategorySidePanel.

    // The portrait, bottom to top.
    eng::Sprite* background;
    eng::Sprite* eye_white;
    eng::Sprite* eye_ball_layer;  // the lenses go on here
    eng::Sprite* character;
    eng::Sprite* eye_shadow_layer;
    eng::Sprite* eye_lash_layer;
    eng::Sprite* necklace_layer;
    eng::Sprite* earring_layer;  // z-order 10: above the settings panel
    eng::Sprite* hair_layer;
    eng::Sprite* lips_layer;
    eng::Sprite* blusher_layer;

    // The bottom bar: its two panels, its arrows and the eight category buttons.
    eng::Sprite* bottom_panel_low;
    eng::Sprite* bottom_panel_high;
    eng::Sprite* bottom_next;
    eng::Sprite* bottom_back;
    eng::Sprite* lens_button;
    eng::Sprite* eye_lash_button;
    eng::Sprite* eye_shadow_button;
    eng::Sprite* hair_button;
    eng::Sprite* lips_button;
    eng::Sprite* blusher_button;
    eng::Sprite* earring_button;
    eng::Sprite* necklace_button;

    // Items 1 to 10 of each category (index 0 unused).
    eng::Sprite* lens_items[11];
    eng::Sprite* eye_lash_items[11];
    eng::Sprite* eye_shadow_items[11];
    eng::Sprite* hair_items[11];
    eng::Sprite* lips_items[11];
    eng::Sprite* blusher_items[11];
    eng::Sprite* earring_items[11];
    eng::Sprite* necklace_items[11];

    // The last reward burst. Held, because a finished burst leaves the scene by itself.
    eng::RefPtr<eng::ParticleEmitter> celebration_particle;

    eng::ImageButton* video_button;
    eng::ButtonMenu* video_menu;

    // The reward burst of an item choice, always at the middle of the face (the float is not
    // used).
    void finel_particle(float dt);

protected:
    // The bar's next and back arrows, then the side panel's tests, all on every touch.
    bool on_touch_began(eng::Vec2 p) override;
    void on_back() override;
    void item_chosen(int category, eng::Sprite* layer) override;
};
