// The activity selection: a paged strip of four activity tiles, arrows, home and video-ad
// buttons; a tile tap plays its sound and burst and opens the activity a second later.
#pragma once
#include <string>
#include <vector>

#include "engine/particles/emitter.h"
#include "engine/scene/sprite.h"
#include "game/screen/screen.h"

class level_screen : public GameScreen {
public:
    eng::Vec2 touch_point;  // last touch, design coordinates
    eng::Sprite* background;
    eng::ColorLayer* pages;  // the strip of tiles; page k shows at X = -768 k
    eng::Sprite* spa_tile;
    eng::Sprite* makeup_tile;
    eng::Sprite* dress_tile;
    eng::Sprite* photo_tile;
    eng::Sprite* video_button;
    eng::ImageButton* home_item;
    eng::ButtonMenu* home_menu;
    eng::ImageButton* next_item;
    eng::ButtonMenu* next_menu;
    eng::ImageButton* previous_item;
    eng::ButtonMenu* previous_menu;
    int32_t page_index;         // 0 spa .. 3 photo
    int32_t selected_activity;  // 0 none, 1 spa, 2 makeup, 3 dress-up, 4 photo
    // The images of each tile's activity, listed while the strip builds: a tap only hands its
    // list to the decoder.
    std::vector<std::string> activity_images[4];
    // The last selection burst. Held, so that it can still be read once it has ended and
    // left the screen.
    eng::RefPtr<eng::ParticleEmitter> burst;

    // nullptr when the screen could not be built.
    static level_screen* create();
    // A scene holding a fresh activity selection on its first page.
    static eng::Scene* createScene();
    bool init() override;
    // The images the build shows, so that the main menu can have them decoded while it shows.
    static std::vector<std::string> image_files();

    // Arrow handlers: click sound, the strip slides one page (0.5 s); the arrow that would
    // leave the four pages is parked off screen. The sender is ignored.
    void next_clicked(eng::Ref* sender);
    void previous_clicked(eng::Ref* sender);
    // Click sound, then the main menu from the next frame on.
    void Home_clicked(eng::Ref* sender);
    // The selection burst at the tapped point (scheduled 0.1 s after a tile tap).
    void particle(float dt);
    // The switches to the activities (scheduled 1.0 s after a tile tap). An activity whose
    // screen does not exist yet logs one line and the selection stays.
    void spa_replace(float dt);
    void makeup_replace(float dt);
    void dress_replace(float dt);
    void photoview_replace(float dt);

protected:
    bool on_touch_began(eng::Vec2 p) override;
    void on_back() override;
};
