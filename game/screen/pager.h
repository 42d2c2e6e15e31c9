// Paged strips: two arrows turn a strip a page forward or back. What the activity strip, the
// spa's tool panel and the makeup's category bar have in common, and no more: a turn plays
// "click.mp3", counts the page, slides the strip (the bar has none) and puts the pieces that
// depend on the page (the arrows, a bar's buttons) at once where the page reached wants them.
// The rest (the spa's pauses, hints and advertisements) stays with the screen.
#pragma once

class GameScreen;
namespace eng { class Node; }

// A turn's slide: after `delay` seconds, a move by (`by_x`, 0) over `seconds` with back-in-out
// easing. The offset is not scaled; a new slide adds up with one still running.
struct PageSlide {
    float delay;
    float seconds;
    float by_x;
};

constexpr int every_page = -1;
// A piece put in place by a turn of direction `step` (+1 or -1) that reaches `page` (or
// every_page), in table order.
struct PagePlacing {
    int step;
    int page;
    int piece;  // index into the screen's pieces
    float x, y;
};

struct PagerRows {
    const PageSlide* forward_slide;  // nullptr: the strip does not move
    const PageSlide* back_slide;
    const PagePlacing* placings;
    int placing_count;
    bool design_units;  // placings in design units (times the layout factors), or raw
};

// One turn: "click.mp3", `page` += `step`, the slide of that direction on `strip`, then every
// placing of that direction and page on `pieces[piece]`. Missing nodes are skipped.
void turn_page(GameScreen& screen, const PagerRows& rows, int step, int& page, eng::Node* strip,
               eng::Node* const* pieces);

// The slide alone (the spa slides its panel a page when a page's last tool is done).
void slide_strip(eng::Node* strip, const PageSlide& slide);
