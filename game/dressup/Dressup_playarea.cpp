// The dress-up activity: its tables, its build and its touch handler.
#include "game/dressup/Dressup_playarea.h"

#include <string>

#include "engine/actions/actions.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/app/globals.h"
#include "game/character/celebration.h"
#include "game/screen/Setting_Playarea.h"
#include "game/screen/navigation.h"

namespace {

using Items = eng::Sprite* (Dressup_playarea::*)[11];
using SpriteMember = eng::Sprite* Dressup_playarea::*;

// The six categories, in the order the screen builds and tests them.
struct Category {
    const char* button_log;
    int Dressup_playarea::*open;
    SpriteMember button;
    float button_bounce;  // seconds of each half of the button's bounce
    Items items;
    const char* item_file;
    SpriteMember worn;
    const char* worn_pattern;
    float initial_park_y[10];  // items 1..10 at X 1500 when the screen opens
    float open_y[5];           // items 1..5 at X 715, opened by the category button
    float back_y[5];           // items 1..5 at X 715, paged back
    float forward_y[5];        // items 6..10 at X 715, paged forward
    float forward_park_y[5];   // items 1..5 at X 1500, paged forward
    float back_park_y[5];      // items 6..10 at X 1500, paged back
    float next_arrow_y;        // the forward arrow's Y when this category opens
};

const Category categories[6] = {
    {"Main hair_btn", &Dressup_playarea::hair_open, &Dressup_playarea::hair_button, 0.5f,
     &Dressup_playarea::hair_items, "Hair %d_Penal.png", &Dressup_playarea::hair_layer, "Hair-%d_Use.png",
     {770, 605, 580, 480, 380, 280, 780, 680, 580, 480}, {755, 650, 530, 400, 280}, {750, 650, 530, 400, 280},
     {740, 630, 540, 400, 280}, {770, 605, 455, 295, 380}, {705, 590, 483, 381, 240}, 171.559189f},
    {"Main dress_btn", &Dressup_playarea::dress_open, &Dressup_playarea::dress_button, 0.2f,
     &Dressup_playarea::dress_items, "Dress %d_Penal.png", &Dressup_playarea::dress_layer, "Dress %d_Use.png",
     {780, 680, 580, 480, 380, 280, 780, 680, 580, 480}, {750, 620, 495, 375, 255}, {750, 620, 495, 375, 255},
     {750, 620, 495, 375, 255}, {800, 650, 524, 414, 265}, {800, 650, 524, 390, 265}, 170.559189f},
    {"Main earing_btn", &Dressup_playarea::earring_open, &Dressup_playarea::earring_button, 0.2f,
     &Dressup_playarea::earring_items, "Earing %d_Penal.png", &Dressup_playarea::earring_layer, "Earing-%d_Use.png",
     {780, 680, 580, 480, 380, 280, 780, 680, 580, 480}, {750, 630, 515, 415, 300}, {750, 630, 515, 415, 300},
     {750, 630, 515, 415, 300}, {780, 680, 580, 480, 380}, {280, 780, 680, 580, 480}, 171.559189f},
    {"Main neckless_btn", &Dressup_playarea::necklace_open, &Dressup_playarea::necklace_button, 0.2f,
     &Dressup_playarea::necklace_items, "neckless_panel_%d.png", &Dressup_playarea::necklace_layer, "Neckless-%d_Use.png",
     {780, 680, 580, 480, 380, 280, 780, 680, 580, 480}, {730, 630, 530, 420, 300}, {730, 630, 530, 420, 300},
     {730, 630, 530, 420, 300}, {780, 680, 580, 480, 380}, {780, 780, 680, 580, 480}, 171.559189f},
    {"Main Braclate_btn", &Dressup_playarea::bracelet_open, &Dressup_playarea::bracelet_button, 0.2f,
     &Dressup_playarea::bracelet_items, "Braclate %d_Penal.png", &Dressup_playarea::bracelet_layer, "Braclate %d_Use.png",
     {780, 680, 580, 480, 380, 280, 780, 680, 580, 480}, {730, 620, 500, 370, 260}, {730, 620, 500, 370, 260},
     {730, 620, 500, 370, 260}, {790, 650, 518, 376, 248}, {730, 620, 500, 370, 260}, 171.559189f},
    {"Main shoes_btn", &Dressup_playarea::shoe_open, &Dressup_playarea::shoe_button, 0.2f,
     &Dressup_playarea::shoe_items, "Shoe_panel_%d.png", &Dressup_playarea::shoe_layer, "Shoe %d_use.png",
     {780, 680, 580, 480, 380, 280, 780, 680, 580, 480}, {745, 610, 485, 365, 250}, {740, 610, 485, 365, 250},
     {725, 610, 485, 365, 260}, {760, 610, 500, 375, 250}, {760, 610, 500, 375, 250}, 171.559189f},
};
enum { HAIR_CATEGORY = 0 };

// Items 1..10 of every category that another category's opening sends away.
const float other_park_y[10] = {810, 710, 610, 510, 410, 310, 810, 710, 610, 510};
const float item_shown_x = 715, item_park_x = 1500;
const float item_move_time = 0.8f, panel_move_time = 0.5f;

// The worn layers' first look, in the order they are built.
const char* const first_worn_files[WORN_LAYER_COUNT] = {
    "Shoe 3_use.png", "Dress 4_Use.png", "Neckless-8_Use.png", "Hair-8_Use.png", "Earing-4_Use.png", "Braclate 10_Use.png",
};

// The category buttons slide in from beyond the left edge, in this order.
struct ButtonRow {
    SpriteMember member;
    const char* file;
    float from_x, from_y, to_x, to_y;
};
const ButtonRow button_rows[6] = {
    {&Dressup_playarea::dress_button, "Dress button.png", -1500, 750, 70, 820},
    {&Dressup_playarea::earring_button, "Earing Button.png", -1500, 600, 70, 690},
    {&Dressup_playarea::hair_button, "Hair Button.png", -1500, 470, 70, 560},
    {&Dressup_playarea::necklace_button, "Neckless button.png", -1500, 340, 70, 430},
    {&Dressup_playarea::bracelet_button, "Braclate Button.png", -1500, 210, 70, 300},
    {&Dressup_playarea::shoe_button, "Shoe_Buttoon.png", -1500, 80, 70, 170},
};

}  // namespace

Dressup_playarea* Dressup_playarea::create() { return create_zero_filled<Dressup_playarea>(); }

eng::Scene* Dressup_playarea::createScene() { return create_scene_of<Dressup_playarea>("Dressup_playarea"); }

std::vector<std::string> Dressup_playarea::image_files() {
    std::vector<std::string> files = face_image_files();
    files.insert(files.end(), {"Dress_I Pad Size.png", "Side-Penal.png", "dress_up_next_button.png",
                               "dress_up_back_button.png", "video_ads_button.png"});
    files.insert(files.end(), std::begin(first_worn_files), std::end(first_worn_files));
    for (const ButtonRow& b : button_rows) files.push_back(b.file);
    for (const Category& c : categories)
        for (int i = 1; i <= 10; ++i) files.push_back(numbered_file(c.item_file, i));
    return files;
}

bool Dressup_playarea::init() {
    const ScreenRow& row = screen_row(ScreenId::Dressup);
    if (!begin_build(row)) return false;
    setAnchor({0.5f, 1.0f});
    eng::log("Main Dressup");

    auto place = [this](const char* file, float x, float y, int z) {
        return add_sprite(this, file, design(x, y), scale_x, scale_y, z);
    };
    background = place("Dress_I Pad Size.png", 384, 512, 0);
    build_face(*this, [] { eng::log("Main lash"); });
    eng::log("Main useitem");
    for (int w = 0; w < WORN_LAYER_COUNT; ++w)
        build_worn(*this, WornLayer(w), first_worn_files[w], worn_layer_rows[w]);

    for (const ButtonRow& b : button_rows) {
        eng::Sprite* button = place(b.file, b.from_x, b.from_y, 0);
        if (button) button->runAction(eng::MoveTo::create(0.5f, design(b.to_x, b.to_y)));
        this->*b.member = button;
    }

    side_panel = place("Side-Penal.png", 1500, 520, 0);
    if (side_panel) side_panel->setScale(scale_x, 0.9f * scale_y);
    side_next = place("dress_up_next_button.png", 1500, 150, 0);
    side_back = place("dress_up_back_button.png", 1500, 905, 0);

    eng::log("Main panel");
    for (const Category& c : categories)
        for (int i = 1; i <= 10; ++i)
            (this->*c.items)[i] = add_sprite(this, numbered_file(c.item_file, i).c_str(),
                                             design(item_park_x, c.initial_park_y[i - 1]), 0.6f * scale_x,
                                             0.6f * scale_y, 0);

    video_button = add_video_button(row, &video_menu);

    eng::log("Main Setting_Playarea");
    if (auto* panel = Setting_Playarea::create()) addChild(panel, row.settings_panel_z);

    finish_build(row);
    return true;
}

void Dressup_playarea::move_item(eng::Sprite* item, float x, float y) {
    if (item) item->runAction(eng::MoveTo::create(item_move_time, design(x, y)));
}

bool Dressup_playarea::on_touch_began(eng::Vec2 p) {
    eng::log("Dressup touch began");
    if (hit(side_next, p)) forward_arrow_hit();
    if (hit(side_back, p)) back_arrow_hit();
    for (int c = 0; c < 6; ++c)
        if (this->*categories[c].open == 0 && hit(this->*categories[c].button, p)) open_category(c);
    for (int c = 0; c < 6; ++c)
        for (int i = 1; i <= 10; ++i)
            if (hit((this->*categories[c].items)[i], p)) apply_item(c, i);
    return true;
}

void Dressup_playarea::forward_arrow_hit() {
    side_next->runAction(eng::MoveTo::create(panel_move_time, design(1500, 170)));
    if (side_back) side_back->runAction(eng::MoveTo::create(panel_move_time, design(716, 839.46051f)));
    side_page += 1;
    play_effect("click.mp3");
    if (side_page != 1) return;
    for (const Category& c : categories) {
        if (this->*c.open != 1) continue;
        for (int k = 0; k < 5; ++k) {
            move_item((this->*c.items)[k + 6], item_shown_x, c.forward_y[k]);
            move_item((this->*c.items)[k + 1], item_park_x, c.forward_park_y[k]);
        }
    }
}

void Dressup_playarea::back_arrow_hit() {
    side_back->runAction(eng::MoveTo::create(panel_move_time, design(1500, 820)));
    if (side_next) side_next->runAction(eng::MoveTo::create(panel_move_time, design(726.437134f, 171.559189f)));
    side_page -= 1;
    play_effect("tap_sound.mp3");
    if (side_page != 0) return;
    for (const Category& c : categories) {
        if (this->*c.open != 1) continue;
        for (int k = 0; k < 5; ++k) {
            move_item((this->*c.items)[k + 6], item_park_x, c.back_park_y[k]);
            move_item((this->*c.items)[k + 1], item_shown_x, c.back_y[k]);
        }
    }
}

void Dressup_playarea::open_category(int chosen) {
    const Category& c = categories[chosen];
    eng::log("%s", c.button_log);
    for (int k = 0; k < 6; ++k) this->*categories[k].open = (k == chosen) ? 1 : 0;
    lock_input(1.0f);
    play_effect("tap_sound.mp3");
    eng::Sprite* button = this->*c.button;
    button->runAction(eng::Sequence::create({eng::ScaleTo::create(c.button_bounce, 0.9f),
                                             eng::ScaleTo::create(c.button_bounce, 1.0f)}));
    side_page = 0;
    if (side_panel) side_panel->runAction(eng::MoveTo::create(panel_move_time, design(700, 500)));
    if (side_next) side_next->runAction(eng::MoveTo::create(panel_move_time, design(726.437134f, c.next_arrow_y)));
    if (side_back) side_back->runAction(eng::MoveTo::create(panel_move_time, design(1500, 820)));
    for (int k = 0; k < 5; ++k) move_item((this->*c.items)[k + 1], item_shown_x, c.open_y[k]);
    for (int other = 0; other < 6; ++other) {
        if (other == chosen) continue;
        for (int i = 1; i <= 10; ++i) move_item((this->*categories[other].items)[i], item_park_x, other_park_y[i - 1]);
    }
}

void Dressup_playarea::apply_item(int chosen, int i) {
    const Category& c = categories[chosen];
    if (chosen == HAIR_CATEGORY) eng::log("Main sidepanel_hair");
    eng::Sprite* worn = this->*c.worn;
    if (worn) {
        celebration_x = int(worn->position().x);
        celebration_y = int(worn->position().y);
    }
    pace_fullscreen_ad();
    play_effect("texture_change.mp3");
    float pop = scale_x + scale_y;
    (this->*c.items)[i]->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2f, pop * 0.5f / 2),
                                                          eng::ScaleTo::create(0.2f, pop * 0.6f / 2)}));
    if (worn) worn->setTexture(numbered_file(c.worn_pattern, i));
    finel_particle(0.1f);
}

void Dressup_playarea::finel_particle(float) {
    celebration_particle = run_celebration(*this, dressup_celebration, {float(celebration_x), float(celebration_y)});
}

void Dressup_playarea::on_back() { go_to(ScreenId::ActivitySelection); }
