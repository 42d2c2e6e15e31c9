// Paged strips: a turn's sound, count, slide and placings.
#include "game/screen/pager.h"

#include "engine/actions/actions.h"
#include "game/screen/screen.h"

// The move is relative, so `by_x` is added to wherever the strip stands when the move starts, and
// a null strip is skipped.
void slide_strip(eng::Node* strip, const PageSlide& slide) {
    if (!strip) return;
    eng::IntervalAction* move = eng::EaseBackInOut::create(eng::MoveBy::create(slide.seconds, {slide.by_x, 0}));
    strip->runAction(slide.delay > 0 ? eng::Sequence::create({eng::Delay::create(slide.delay), move}) : move);
}

void turn_page(GameScreen& screen, const PagerRows& rows, int step, int& page, eng::Node* strip,
               eng::Node* const* pieces) {
    play_effect("click.mp3");
    // Counted before the placings are matched, so `page` is the page reached: from page 0, a step
    // of +1 applies the rows with step 1 whose page is 1 or every_page. The count is not clamped
    // here.
    page += step;
    if (const PageSlide* slide = step > 0 ? rows.forward_slide : rows.back_slide) slide_strip(strip, *slide);
    for (int n = 0; n < rows.placing_count; ++n) {
        const PagePlacing& at = rows.placings[n];
        if (at.step != step || (at.page != every_page && at.page != page)) continue;
        eng::Node* piece = pieces[at.piece];
        if (piece) piece->setPosition(rows.design_units ? screen.design(at.x, at.y) : eng::Vec2(at.x, at.y));
    }
}
