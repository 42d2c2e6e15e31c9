// The activity selection.
#include "game/menus/level_screen.h"

#include "engine/actions/actions.h"
#include "engine/core/context.h"
#include "engine/services/audio.h"
#include "game/app/globals.h"
#include "game/bridge/AdmobHelper.h"
#include "game/screen/navigation.h"
#include "game/screen/pager.h"

namespace {

// The four tiles, one per page of the strip, in page order.
struct TileRow {
    const char* file;
    eng::Sprite* level_screen::*member;
    const char* switch_key;                 // the once-timer of the switch
    void (level_screen::*replace)(float);   // the switch to the activity
    ScreenId activity;                      // where the switch goes
    const char* log_after;                  // build log line written after the tile, or nullptr
};
const TileRow tile_rows[] = {
    {"Level-1.png", &level_screen::spa_tile,    "spa_replace",       &level_screen::spa_replace,       ScreenId::Spa,       "4_level"},
    {"Level-2.png", &level_screen::makeup_tile, "makeup_replace",    &level_screen::makeup_replace,    ScreenId::Makeup,    nullptr},
    {"Level-3.png", &level_screen::dress_tile,  "dress_replace",     &level_screen::dress_replace,     ScreenId::Dressup,   "5_level"},
    {"Level-4.png", &level_screen::photo_tile,  "photoview_replace", &level_screen::photoview_replace, ScreenId::PhotoView, nullptr},
};
const int page_count = 4;
const float page_width = 768;

// The buttons, in build order: each alone in its menu at z-order 100, at the button scale.
struct ButtonRow {
    const char* file;
    void (level_screen::*handler)(eng::Ref*);
    float x, y;
    eng::ImageButton* level_screen::*item;
    eng::ButtonMenu* level_screen::*menu;
    bool pulses;            // 0.9 and back over 0.8 s each, for ever
    const char* log_after;  // build log line written after the button
};
const ButtonRow button_rows[] = {
    {"Home-Button.png",    &level_screen::Home_clicked,     60,  940, &level_screen::home_item,     &level_screen::home_menu,     true,  nullptr},
    {"Level-Next.png",     &level_screen::next_clicked,     700, 220, &level_screen::next_item,     &level_screen::next_menu,     false, "7_level"},
    // parked off the left edge until the strip leaves the first page
    {"Level-Previous.png", &level_screen::previous_clicked, -70, 220, &level_screen::previous_item, &level_screen::previous_menu, false, "8_level"},
};

// The burst of each activity, by selected_activity 1..4.
const char* const burst_files[] = {nullptr, "ExplodingRing.plist", "dress.plist",
                                   "Complete_Star_Blue_Particle.plist", "Complete_Star_Blue_Particle.plist"};

// The strip moves by whole pages; the arrow that would leave the four pages is parked off
// screen (raw positions) as soon as the last page in its direction is reached.
enum Piece { NEXT, PREVIOUS };
const PageSlide forward_slide = {0, 0.5f, -page_width};
const PageSlide back_slide = {0, 0.5f, page_width};
const PagePlacing arrow_placings[] = {
    // step  page reached      piece     position
    {+1,     page_count - 1,   NEXT,     1200, 220},
    {+1,     every_page,       PREVIOUS, 70, 220},
    {-1,     0,                PREVIOUS, -200, 220},
    {-1,     every_page,       NEXT,     700, 220},
};
const PagerRows strip_pager = {&forward_slide, &back_slide, arrow_placings,
                               int(sizeof arrow_placings / sizeof *arrow_placings), false};

}  // namespace

level_screen* level_screen::create() {
    return create_zero_filled<level_screen>();
}

eng::Scene* level_screen::createScene() {
    return create_scene_of<level_screen>("level_screen");
}

std::vector<std::string> level_screen::image_files() {
    std::vector<std::string> files = {"level_Background.png", "video_ads_button.png"};
    for (const TileRow& t : tile_rows) files.push_back(t.file);
    for (const ButtonRow& b : button_rows) files.push_back(b.file);
    return files;
}

bool level_screen::init() {
    const ScreenRow& row = screen_row(ScreenId::ActivitySelection);
    if (!begin_build(row)) return false;
    eng::Context& ctx = eng::context();
    if (ctx.audio) ctx.audio->stopAllEffects();
    eng::log("1_level");

    AdmobHelper::showAdFullScreen();

    background = add_sprite(this, "level_Background.png", design(384, 512), scale_x, scale_y);
    eng::log("2_level");

    pages = eng::ColorLayer::create(eng::Color(0, 0, 0, 0), page_width * 8, 1024);
    pages->setPosition(0, 0);
    addChild(pages, 50);
    eng::log("3_level");

    for (int k = 0; k < page_count; k++) {
        const TileRow& tile = tile_rows[k];
        eng::Sprite* sprite = add_sprite(pages, tile.file, {384 + page_width * k, 900 * scale_y},
                                         0.8f * scale_x, 0.8f * scale_y);
        if (sprite) sprite->setAnchor({0.5f, 1.0f});
        this->*tile.member = sprite;
        activity_images[k] = screen_images(tile.activity);
        if (tile.log_after) eng::log("%s", tile.log_after);
    }

    video_button = add_sprite(this, "video_ads_button.png", design(row.video_x, row.video_y), scale_x, scale_y);
    eng::log("6_level");

    for (const ButtonRow& r : button_rows) {
        auto handler = [this, h = r.handler](eng::Ref* sender) { (this->*h)(sender); };
        eng::ImageButton* item = add_button(this, r.file, handler, design(r.x, r.y), button_scale(), -1, 100, &(this->*r.menu));
        if (item && r.pulses) item->runAction(endless_pulse(0.9f, 1.0f, 0.8f));
        this->*r.item = item;
        if (r.log_after) eng::log("%s", r.log_after);
    }

    finish_build(row);
    return true;
}

void level_screen::next_clicked(eng::Ref*) {
    eng::Node* const pieces[] = {next_menu, previous_menu};
    turn_page(*this, strip_pager, +1, page_index, pages, pieces);
}

void level_screen::previous_clicked(eng::Ref*) {
    eng::Node* const pieces[] = {next_menu, previous_menu};
    turn_page(*this, strip_pager, -1, page_index, pages, pieces);
}

void level_screen::Home_clicked(eng::Ref*) {
    play_effect("click.mp3");
    go_to(ScreenId::MainMenu);
}

bool level_screen::on_touch_began(eng::Vec2 p) {
    touch_point = p;
    if (hit(video_button, touch_point)) video_ad_action();

    // The tiles are tested where they currently stand on the moving strip.
    eng::Vec2 on_strip = pages->toNodeSpace(touch_point);
    for (int k = 0; k < page_count; k++) {
        const TileRow& tile = tile_rows[k];
        if (!hit(this->*tile.member, on_strip)) continue;
        selected_activity = k + 1;
        if (selected_activity == 4) set_pass_counts(10);
        play_effect("level_viewtap.mp3");
        scheduleOnce("particle", 0.1f, [this](float dt) { particle(dt); });
        // The second before the switch is where the activity's images get decoded, on the
        // texture cache's decoder thread, so the switch itself costs no more than a frame.
        preload_images(activity_images[k]);
        void (level_screen::*replace)(float) = tile.replace;
        scheduleOnce(tile.switch_key, 1.0f, [this, replace](float dt) { (this->*replace)(dt); });
    }
    return true;
}

void level_screen::particle(float) {
    if (selected_activity < 1 || selected_activity > 4) return;
    eng::ParticleEmitter* emitter = eng::ParticleEmitter::create(burst_files[selected_activity]);
    if (!emitter) return;  // the engine has logged the file
    burst = emitter;
    // On the screen, not the strip: the burst stays where the finger was while the strip moves.
    emitter->setPosition(touch_point);
    emitter->setScale(scale_x, scale_y);
    addChild(emitter, 5000);
}

void level_screen::spa_replace(float) { go_to(ScreenId::Spa); }

void level_screen::makeup_replace(float) { go_to(ScreenId::Makeup); }

void level_screen::dress_replace(float) { go_to(ScreenId::Dressup); }

void level_screen::photoview_replace(float) { go_to(ScreenId::PhotoView); }

void level_screen::on_back() {
    go_to(ScreenId::MainMenu);
}
