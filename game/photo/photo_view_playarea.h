// The photo view: the character in her final outfit before a chosen background, the camera,
// the saved picture and the popup that shows it in a phone frame.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/particles/emitter.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "game/character/character_layers.h"
#include "game/screen/screen.h"

class photo_view_playarea : public GameScreen, public StandingCharacter {
public:
    static photo_view_playarea* create();
    static eng::Scene* createScene();
    bool init() override;
    // The images the build shows (for the outfit handed over now), so that they can be
    // decoded while the switch is pending.
    static std::vector<std::string> image_files();

    int background_index;  // background shown last: 1..5, back to 0 after the fifth
    eng::Sprite* background;
    eng::Sprite* background_button;
    eng::Sprite* camera_button;
    // The last star burst. Held, because a finished burst leaves the scene by itself.
    eng::RefPtr<eng::ParticleEmitter> star_particle;

    // The character's layers come from StandingCharacter.

    eng::ImageButton* video_button;
    eng::ButtonMenu* video_menu;

    // The camera's picture, made with the screen and made ready a moment after it opens, so
    // that the first photo costs no more than later ones.
    eng::RefPtr<eng::RenderTarget> camera_target;

    // The completion popup: an empty full-screen layer at scale 0 until it grows.
    eng::Layer* popup_layer;
    eng::Sprite* photo_sprite;
    eng::Sprite* phone_frame;
    eng::ImageButton* backdrop_button;
    eng::ButtonMenu* popup_menus[7];  // the popup's six button menus (1..6), built once

    // Capture, save and open the popup (scheduled by the camera; the float is ignored).
    void complete_popup(float dt);
    // The popup's buttons; each ignores its sender.
    void level(eng::Ref* sender);
    void facebook(eng::Ref* sender);
    void Twitter(eng::Ref* sender);
    void VideoAd(eng::Ref* sender);
    void complete_bg(eng::Ref* sender);
    void Cancle_popup(eng::Ref* sender);

protected:
    bool on_touch_began(eng::Vec2 p) override;
    void on_back() override;

private:
    void change_background();
    void take_photo();
    void build_popup_buttons();
};
