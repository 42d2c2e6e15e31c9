// The category side panel: its build, the arrows, opening a category and putting an item on.
#include "game/screen/side_panel.h"

#include "engine/actions/actions.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/screen/screen.h"

// What one arrow does besides its moves and sound: the step it counts and the page it leads
// to, which items that page shows (from `shown_first`, at shown_x) and which it parks.
struct CategorySidePanel::Arrow {
    eng::Sprite* CategorySidePanel::*self;
    eng::Sprite* CategorySidePanel::*other;
    Place SideLayout::*self_to;
    Place SideLayout::*other_to;
    const char* SideLayout::*sound;
    int step;
    int leads_to;
    int shown_first;
    std::array<float, 5> SideCategory::*shown_y;
    int parked_first;
    FiveSlots SideCategory::*parked;
};

const CategorySidePanel::Arrow CategorySidePanel::arrows[2] = {
    // forward: items 6..10 in, 1..5 out
    {&CategorySidePanel::side_next, &CategorySidePanel::side_back, &SideLayout::forward_self,
     &SideLayout::forward_other, &SideLayout::forward_sound, +1, 1, 6, &SideCategory::forward_y, 1,
     &SideCategory::forward_park},
    // back: items 1..5 in, 6..10 out
    {&CategorySidePanel::side_back, &CategorySidePanel::side_next, &SideLayout::back_self, &SideLayout::back_other,
     &SideLayout::back_sound, -1, 0, 1, &SideCategory::back_y, 6, &SideCategory::back_park},
};

std::vector<std::string> CategorySidePanel::image_files(const SideLayout& layout, const SideCategory* rows,
                                                        int count) {
    std::vector<std::string> files = {layout.panel_file, layout.next_file, layout.back_file};
    for (int c = 0; c < count; ++c)
        for (int i = 1; i <= 10; ++i) files.push_back(numbered_file(rows[c].item_file, i));
    return files;
}

void CategorySidePanel::build(GameScreen& screen, const SideLayout& layout, const SideCategory* rows,
                              std::vector<Refs> refs) {
    screen_ = &screen;
    layout_ = &layout;
    rows_ = rows;
    refs_ = std::move(refs);
    auto parked = [&](const char* file, Place at) {
        return add_sprite(&screen, file, screen.design(at.x, at.y), screen.scale_x, screen.scale_y, 0);
    };
    side_panel = parked(layout.panel_file, layout.panel_built);
    if (side_panel) side_panel->setScale(screen.scale_x, layout.panel_scale_y * screen.scale_y);
    side_next = parked(layout.next_file, layout.next_built);
    side_back = parked(layout.back_file, layout.back_built);

    if (layout.items_log) eng::log("%s", layout.items_log);
    for (size_t c = 0; c < refs_.size(); ++c) {
        const SideCategory& row = rows[c];
        float f = row.item_scale;
        for (int i = 1; i <= 10; ++i)
            refs_[c].items[i] = add_sprite(&screen, numbered_file(row.item_file, i).c_str(),
                                           screen.design(layout.parked_x, row.built_y[i - 1]), f * screen.scale_x,
                                           f * screen.scale_y, 0);
    }
}

void CategorySidePanel::move(eng::Sprite* sprite, Place to, float seconds) {
    if (sprite) sprite->runAction(eng::MoveTo::create(seconds, screen_->design(to.x, to.y)));
}

void CategorySidePanel::side_panel_touch(eng::Vec2 p) {
    for (const Arrow& arrow : arrows)
        if (hit(this->*arrow.self, p)) arrow_hit(arrow);
    for (size_t c = 0; c < refs_.size(); ++c)
        if (*refs_[c].open == 0 && hit(*refs_[c].button, p)) open_category(int(c));
    for (size_t c = 0; c < refs_.size(); ++c)
        for (int i = 1; i <= 10; ++i)
            if (hit(refs_[c].items[i], p)) apply_item(int(c), i);
}

void CategorySidePanel::arrow_hit(const Arrow& arrow) {
    // An arrow acts only from the page it leads away from. A second tap that catches it on
    // its way out (two fingers, a bounce) would count past the two pages and leave the panel
    // unable to show one of them until another category opens.
    if (side_page != arrow.leads_to - arrow.step) return;
    const SideLayout& l = *layout_;
    move(this->*arrow.self, l.*arrow.self_to, l.arrow_seconds);
    move(this->*arrow.other, l.*arrow.other_to, l.arrow_seconds);
    side_page += arrow.step;
    play_effect(l.*arrow.sound);
    for (size_t c = 0; c < refs_.size(); ++c) {
        if (*refs_[c].open != 1) continue;
        const SideCategory& row = rows_[c];
        const FiveSlots& parked = row.*arrow.parked;
        for (int k = 0; k < 5; ++k) {
            move(refs_[c].items[arrow.shown_first + k], {l.shown_x, (row.*arrow.shown_y)[k]}, l.item_seconds);
            move(refs_[c].items[arrow.parked_first + k], {parked.x, parked.y[k]}, l.item_seconds);
        }
    }
}

void CategorySidePanel::open_category(int chosen) {
    const SideLayout& l = *layout_;
    const SideCategory& row = rows_[chosen];
    if (row.open_log) eng::log("%s", row.open_log);
    for (size_t c = 0; c < refs_.size(); ++c) *refs_[c].open = int(c) == chosen ? 1 : 0;
    screen_->lock_input(l.open_lock);
    play_effect(row.open_sound);
    eng::Sprite* button = *refs_[chosen].button;
    if (row.button_bounce > 0 && button)
        button->runAction(eng::Sequence::create({eng::ScaleTo::create(row.button_bounce, 0.9f),
                                                 eng::ScaleTo::create(row.button_bounce, 1.0f)}));
    // What its items put on is decoded while its panel slides in and input is locked, one
    // picture a frame (so that no frame of the slide shares its cores with many decodes), and
    // the tap on an item only swaps a picture.
    for (int i = 1; i <= 10; ++i) {
        std::string file = numbered_file(row.applied_file, i);
        screen_->scheduleOnce("decode_worn_" + std::to_string(chosen) + "_" + std::to_string(i), float(i - 1) / 60,
                              [file](float) {
                                  if (eng::TextureCache* textures = eng::context().textures) textures->preload({file});
                              });
    }
    side_page = 0;
    move(side_panel, l.panel_open, l.arrow_seconds);
    move(side_next, {l.next_open_x, row.next_arrow_y}, l.arrow_seconds);
    move(side_back, l.back_open, l.arrow_seconds);
    for (int k = 0; k < 5; ++k) move(refs_[chosen].items[k + 1], {l.shown_x, row.open_y[k]}, l.item_seconds);
    for (size_t other = 0; other < refs_.size(); ++other)
        if (int(other) != chosen) leave(int(other), chosen);
}

void CategorySidePanel::leave(int category, int opening) {
    const SideLayout& l = *layout_;
    eng::Sprite** items = refs_[category].items;
    for (int n = 0; n < l.instant_count; ++n) {
        const InstantPlacing& at = l.instant[n];
        if (at.leaving != category || (at.opening != any_category && at.opening != opening)) continue;
        for (int i = 1; i <= 10; ++i)
            if (items[i]) items[i]->setPosition(screen_->design(l.parked_x, at.y[i - 1]));
        return;
    }
    for (int i = 1; i <= 10; ++i) move(items[i], {l.parked_x, rows_[category].leave_y[i - 1]}, l.item_seconds);
}

void CategorySidePanel::apply_item(int category, int i) {
    const SideCategory& row = rows_[category];
    if (row.choice_log) eng::log("%s", row.choice_log);
    pace_fullscreen_ad();
    play_effect(layout_->choice_sound);
    float pop = screen_->scale_x + screen_->scale_y;
    refs_[category].items[i]->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.2f, pop * row.bounce_down / 2), eng::ScaleTo::create(0.2f, pop * row.bounce_up / 2)}));
    eng::Sprite* layer = *refs_[category].layer;
    if (layer) layer->setTexture(numbered_file(row.applied_file, i));
    item_chosen(category, layer);
}
