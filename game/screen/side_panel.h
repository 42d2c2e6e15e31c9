// The category side panel that the dress-up and the makeup table share: category buttons that
// open a category, the panel that slides in with five of its items, two arrows that page it
// between items 1 to 5 and 6 to 10, and items that put their look on the character. The code is
// written once here; each screen brings its tables.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "game/screen/screen.h"

namespace eng { class Sprite; }

// Five items of one page: one X, the Ys of the five in item order.
struct FiveSlots {
    float x;
    std::array<float, 5> y;
};

// A category's items placed at once at parked_x, instead of sliding away, when another category
// opens: those of `leaving` whenever `opening` opens (any_category: whichever opens).
struct InstantPlacing {
    int opening;
    int leaving;
    std::array<float, 10> y;
};
constexpr int any_category = -1;

// The screen-wide values of a side panel. Moves are move-to actions to design positions; a new
// move starts on a sprite without stopping the ones already running on it.
struct SideLayout {
    // Built parked: the panel (scaled by scale_x, panel_scale_y x scale_y) and its two arrows.
    const char* panel_file;
    Place panel_built;
    float panel_scale_y;
    const char* next_file;
    Place next_built;
    const char* back_file;
    Place back_built;
    const char* items_log = nullptr;  // written before the items are built
    float shown_x;          // the X of the five slots
    float parked_x;         // where items wait out of view
    float arrow_seconds;    // panel and arrow moves
    float item_seconds;     // item moves
    // Opening a category (its button).
    float open_lock;        // seconds of the input lock
    Place panel_open;
    float next_open_x;      // the forward arrow's X; its Y comes with the category
    Place back_open;
    // The two arrows: where a tap on one sends it (out of reach) and the other (into view),
    // and its sound.
    Place forward_self, forward_other;
    const char* forward_sound;
    Place back_self, back_other;
    const char* back_sound;
    // The item a tap puts on.
    const char* choice_sound;
    // Leaving categories placed at once rather than slid (none by default).
    const InstantPlacing* instant = nullptr;
    int instant_count = 0;
};

// One category, in the order the screen builds and tests them. Rows are written with their
// field names; the slot exceptions of a screen are simply the rows whose Ys differ.
struct SideCategory {
    const char* item_file;         // the panel item, "%d" = 1..10
    const char* applied_file;      // what item i puts on the category's layer
    float item_scale;              // of the layout factors
    std::array<float, 10> built_y; // items 1..10 at parked_x when the screen is built
    // Opening by the category's button.
    const char* open_log = nullptr;
    const char* open_sound;
    float button_bounce;           // seconds of each half of the button's bounce to 0.9 and back; 0: none
    float next_arrow_y;            // the forward arrow's Y as the category opens
    std::array<float, 5> open_y;   // items 1..5 at shown_x
    std::array<float, 10> leave_y; // items 1..10 slide to parked_x when another category opens
    // Paging: forward shows items 6..10 and parks 1..5, back shows 1..5 and parks 6..10.
    std::array<float, 5> forward_y;
    FiveSlots forward_park;
    std::array<float, 5> back_y;
    FiveSlots back_park;
    // A choice.
    const char* choice_log = nullptr;
    float bounce_down, bounce_up;  // the item's bounce, in (scale_x + scale_y) / 2 units
};

// Where a screen keeps one category's pieces: its open flag (1 while its items are in the
// panel), its button, its items 1..10 (index 0 unused) and the layer its items change.
template <class Screen>
struct SideMembers {
    int Screen::*open;
    eng::Sprite* Screen::*button;
    eng::Sprite* (Screen::*items)[11];
    eng::Sprite* Screen::*layer;
};

// Mixed into a screen class (as StandingCharacter is), so that the panel's state is the
// screen's own members: screen->side_page, screen->side_next, ...
class CategorySidePanel {
public:
    // The page on show: 0 (items 1 to 5) when a category opens; the forward arrow makes it 1,
    // the back arrow 0 again. An arrow tapped on the page it leads to does nothing.
    int side_page;
    eng::Sprite* side_panel;
    eng::Sprite* side_next;
    eng::Sprite* side_back;

    // The images the panel shows, for decoding ahead of a screen change.
    static std::vector<std::string> image_files(const SideLayout& layout, const SideCategory* rows, int count);

protected:
    virtual ~CategorySidePanel() = default;

    // Builds the panel and its two arrows, parked, then every category's ten items, parked, on
    // `screen`, and binds the screen's members. The tables must outlive the screen.
    template <class Screen>
    void build_side_panel(Screen& screen, const SideLayout& layout, const SideCategory* rows,
                          const SideMembers<Screen>* members, int count) {
        std::vector<Refs> refs;
        for (int c = 0; c < count; ++c) {
            const SideMembers<Screen>& m = members[c];
            refs.push_back({&(screen.*m.open), &(screen.*m.button), screen.*m.items, &(screen.*m.layer)});
        }
        build(screen, layout, rows, std::move(refs));
    }

    // The panel's tests of one touch (design point), each on every touch, in this order: the
    // forward arrow (only from page 0), the back arrow (only from page 1), the category buttons
    // (each only while its category is closed), then the items of every category, 1 to 10.
    // Overlapping boxes all fire.
    void side_panel_touch(eng::Vec2 p);

    // After item `i` of `category` has put its look on `layer` (nullptr when the layer is
    // missing): the screen's reward.
    virtual void item_chosen(int category, eng::Sprite* layer) = 0;

private:
    struct Refs {
        int* open;
        eng::Sprite** button;
        eng::Sprite** items;
        eng::Sprite** layer;
    };
    struct Arrow;
    static const Arrow arrows[2];  // forward, back
    void build(GameScreen& screen, const SideLayout& layout, const SideCategory* rows, std::vector<Refs> refs);
    void arrow_hit(const Arrow& arrow);
    void open_category(int chosen);
    void leave(int category, int opening);
    void apply_item(int category, int i);
    void move(eng::Sprite* sprite, Place to, float seconds);

    GameScreen* screen_ = nullptr;
    const SideLayout* layout_ = nullptr;
    const SideCategory* rows_ = nullptr;
    std::vector<Refs> refs_;
};
