// The photo view: its tables, its build, its touch handler and the completion popup.
#include "game/photo/photo_view_playarea.h"

#include <string>

#include "engine/actions/actions.h"
#include "engine/scene/render_target.h"
#include "game/app/globals.h"
#include "game/bridge/AdmobHelper.h"
#include "game/character/character_layers.h"
#include "game/screen/Setting_Playarea.h"
#include "game/screen/navigation.h"

namespace {

// The outfit rule: the global's value picks the file, except the test value, which picks a
// fixed one. Rows in the order the worn layers are built.
struct OutfitRow {
    int32_t* global;
    int test_value;
    const char* file_when_equal;
    const char* pattern;
};
const OutfitRow outfit_rows[WORN_LAYER_COUNT] = {  // indexed by WornLayer
    {&pass_shoes_count, 11, "Shoe 10_use.png", "Shoe %d_use.png"},
    {&pass_dress_count, 10, "Dress 4_Use.png", "Dress %d_Use.png"},
    {&pass_neckles_count, 10, "Neckless-10_Use.png", "Neckless-%d_Use.png"},
    {&pass_hair_count, 10, "Hair-10_Use.png", "Hair-%d_Use.png"},
    {&pass_earing_count, 10, "Earing-10_Use.png", "Earing-%d_Use.png"},
    {&pass_braclate_count, 10, "Braclate 10_Use.png", "Braclate %d_Use.png"},
};

// The popup's buttons, in the order they are built.
struct PopupButtonRow {
    const char* file;
    void (photo_view_playarea::*handler)(eng::Ref*);
    float scale;
    float x, y;
    int z;
};
const PopupButtonRow popup_rows[6] = {
    {"black_bg.png", &photo_view_playarea::complete_bg, 10, 384, 512, 0},
    {"Menu-Button.png", &photo_view_playarea::level, 0.8f, 100, 900, 0},
    {"FaceBook_sharing.png", &photo_view_playarea::facebook, 0.8f, 260, 280, 500},
    {"video_ads_button.png", &photo_view_playarea::VideoAd, 0.8f, 390, 280, 500},
    {"Twitter_sharing.png", &photo_view_playarea::Twitter, 0.8f, 510, 280, 500},
    {"Setting_close.png", &photo_view_playarea::Cancle_popup, 0.5f, 610, 950, 0},
};
// The outfit rule for one worn layer.
std::string outfit_file(const OutfitRow& o) {
    return *o.global == o.test_value ? o.file_when_equal : numbered_file(o.pattern, *o.global);
}

const uint8_t backdrop_opacity = 150;
// The popup layer's z-order. The bracelets take it too, added before the popup layer: they still
// draw above the rest of her and the star bursts, and under the open popup, so that no bangle
// hangs over the phone.
const int popup_z = 10;

// The popup's swing as it opens or closes: out to 1.1, back to 0.9, then to `end`.
eng::IntervalAction* popup_swing(float end) {
    return eng::Sequence::create({eng::Delay::create(0), eng::ScaleTo::create(0.2f, 1.1f),
                                  eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, end)});
}
const char* const saved_picture = "Image_Save.png";
// When the camera's picture is made ready: after the opening's first frames.
const float camera_warm_up = 0.3f;

}  // namespace

photo_view_playarea* photo_view_playarea::create() { return create_zero_filled<photo_view_playarea>(); }

eng::Scene* photo_view_playarea::createScene() { return create_scene_of<photo_view_playarea>("photo_view_playarea"); }

std::vector<std::string> photo_view_playarea::image_files() {
    std::vector<std::string> files = face_image_files();
    files.insert(files.end(), {"Dress_I Pad Size.png", "Camera-Button.png", "Bg-Change-Button.png",
                               "video_ads_button.png", "IPhone_6S_Rose_Gold.png"});
    for (const OutfitRow& o : outfit_rows) files.push_back(outfit_file(o));
    for (const PopupButtonRow& r : popup_rows) files.push_back(r.file);
    // The backgrounds the button cycles through: a tap swaps pictures, it decodes none.
    for (int b = 1; b <= 5; ++b) files.push_back(numbered_file("Background-%d.png", b));
    return files;
}

bool photo_view_playarea::init() {
    const ScreenRow& row = screen_row(ScreenId::PhotoView);
    if (!begin_build(row)) return false;
    setAnchor({0.5f, 1.0f});

    auto place = [this](const char* file, float x, float y, int z) {
        return add_sprite(this, file, design(x, y), scale_x, scale_y, z);
    };
    background = place("Dress_I Pad Size.png", 384, 512, 0);
    build_face(*this);
    for (int w = 0; w < WORN_LAYER_COUNT; ++w) {
        std::string file = outfit_file(outfit_rows[w]);
        WornLayerRow row = w == DRESS ? photo_dress_row : worn_layer_rows[w];
        if (w == BRACELET) row.z = popup_z;
        build_worn(*this, WornLayer(w), file.c_str(), row);
    }
    camera_button = place("Camera-Button.png", 85, 750, 0);
    background_button = place("Bg-Change-Button.png", 85, 600, 0);

    Setting_Playarea1 = Setting_Playarea::create();
    if (Setting_Playarea1) addChild(Setting_Playarea1, row.settings_panel_z);

    popup_layer = eng::Layer::create();
    addChild(popup_layer, popup_z);
    popup_layer->setScale(0);

    camera_target = eng::RenderTarget::create(768, 1024);
    if (camera_target) camera_target->setPosition(384, 512);
    scheduleOnce("warm_camera", camera_warm_up, [this](float) {
        if (camera_target) camera_target->warmUp();
    });

    finish_build(row);
    video_button = add_video_button(row, &video_menu);
    return true;
}

bool photo_view_playarea::on_touch_began(eng::Vec2 p) {
    if (hit(background_button, p)) change_background();
    if (hit(camera_button, p)) take_photo();
    return true;
}

void photo_view_playarea::change_background() {
    lock_input(0.8f);
    play_effect("texture_change.mp3");
    background_button->setScale(0.9f);
    background_index += 1;
    if (background) background->setTexture(numbered_file("Background-%d.png", background_index));
    star_particle = eng::ParticleEmitter::create("Complete_Star_Blue_Particle.plist");
    if (star_particle) {
        star_particle->setPosition(design(384, 512));
        star_particle->setScale(scale_x, scale_y);
        addChild(star_particle.get(), 5);
    }
    if (background_index > 4) background_index = 0;
}

void photo_view_playarea::take_photo() {
    AdmobHelper::AppLovin_FullAd();
    if (Setting_Playarea1 && Setting_Playarea1->panel_open)
        Setting_Playarea1->panel_clicked(Setting_Playarea1->toggle_button);
    play_effect("camera_Click.wav");
    scheduleOnce("complete_popup", 0, [this](float dt) { complete_popup(dt); });
}

void photo_view_playarea::complete_popup(float) {
    // The picture: the screen without its own buttons and settings panel, and without a popup
    // still growing from a camera tap just before (it shows this same picture).
    eng::RenderTarget* target = camera_target.get();
    auto show_controls = [this](bool on) {
        if (camera_button) camera_button->setVisible(on);
        if (background_button) background_button->setVisible(on);
        if (Setting_Playarea1) Setting_Playarea1->setVisible(on);
        if (popup_layer) popup_layer->setVisible(on);
    };
    show_controls(false);
    bool captured = target && target->capture(this);
    show_controls(true);

    if (captured) {
        target->saveToFile(saved_picture);
        if (photo_sprite) photo_sprite->removeFromParent();
        photo_sprite = eng::Sprite::createWithTexture(target->texture());
        if (photo_sprite) {
            photo_sprite->setScale(0.5f * scale_x, 0.68f * scale_y);
            photo_sprite->setPosition(384, 540);
            popup_layer->addChild(photo_sprite, 500);
        }
    }
    if (phone_frame) phone_frame->removeFromParent();
    phone_frame = eng::Sprite::create("IPhone_6S_Rose_Gold.png");
    if (phone_frame) {
        phone_frame->setScale(0.55f * scale_x, 0.55f * scale_y);
        phone_frame->setPosition(384, 550);
        popup_layer->addChild(phone_frame, 500);
    }

    popup_layer->runAction(popup_swing(1.0f));
    build_popup_buttons();
}

// The six buttons are built at the first opening and reused after it. Reused ones are added
// again after the picture and the frame, so the buttons of z-order 500 keep drawing above them.
void photo_view_playarea::build_popup_buttons() {
    for (int b = 1; b <= 6; ++b) {
        const PopupButtonRow& r = popup_rows[b - 1];
        eng::ButtonMenu* menu = popup_menus[b];
        if (menu) {
            eng::RefPtr<eng::ButtonMenu> keep(menu);
            popup_layer->removeChild(menu, false);
            popup_layer->addChild(menu, r.z);
            continue;
        }
        eng::ImageButton* button =
            add_button(popup_layer, r.file, [this, h = r.handler](eng::Ref* sender) { (this->*h)(sender); },
                       design(r.x, r.y), r.scale, -1, r.z, &popup_menus[b]);
        if (button) button->setScale(r.scale * scale_x, r.scale * scale_y);
        if (b == 1) backdrop_button = button;
    }
    if (backdrop_button) backdrop_button->setOpacity(backdrop_opacity);
}

void photo_view_playarea::level(eng::Ref*) {
    play_effect("click.mp3");
    go_to(ScreenId::ActivitySelection);
}

void photo_view_playarea::facebook(eng::Ref*) {
    play_effect("click.mp3");
    AdmobHelper::ShareFb();
}

void photo_view_playarea::Twitter(eng::Ref*) {
    play_effect("click.mp3");
    AdmobHelper::shareTwitter();
}

void photo_view_playarea::VideoAd(eng::Ref*) {
    play_effect("click.mp3");
    AdmobHelper::showVideo();
}

void photo_view_playarea::complete_bg(eng::Ref*) {}

void photo_view_playarea::Cancle_popup(eng::Ref*) {
    popup_layer->runAction(popup_swing(0));
    if (phone_frame) phone_frame->removeFromParent();
    if (photo_sprite) photo_sprite->removeFromParent();
    phone_frame = nullptr;
    photo_sprite = nullptr;
    if (backdrop_button) backdrop_button->setOpacity(0);
}

void photo_view_playarea::on_back() { go_to(ScreenId::ActivitySelection); }
