"""Every layer of the portrait as a drawing: the fixed ones and the ten looks of each category,
and the layers each side-panel card shows round its look."""
import adorn as A
import eyes as E
import face as FC
import portrait as PT

FIXED = {"eye_white": PT.draw_eye_whites, "eye_ball": PT.draw_eye_balls, "character": PT.draw_character}
# category -> draw(ctx, i); the hair is laid on by warp.py instead (adorn.render_hair)
LOOK = {"lens": E.draw_lens, "eyelash": E.draw_lashes, "eyeshadow": E.draw_shadow, "lips": FC.draw_lips,
        "blusher": FC.draw_blusher, "earring": A.draw_earrings, "necklace": A.draw_necklace}
NAMES = {"lens": E.LENS_NAMES, "eyelash": E.LASH_NAMES, "eyeshadow": E.SHADOW_NAMES, "lips": FC.LIP_NAMES,
         "blusher": FC.BLUSH_NAMES}

EYE_CENTRES = [(x, 1024 - y) for (x, y, _) in PT.EYES]       # design y up
MOUTH_UP = (PT.MOUTH[0], 1024 - PT.MOUTH[1])
CHEEK_UP = [(x, 1024 - y) for (x, y) in PT.CHEEKS]
LOBES_UP = [(x, 1024 - y) for (x, y) in PT.LOBES]


def look(cat, i):
    return lambda ctx: LOOK[cat](ctx, i)


def card_layers(cat, i):
    """The drawings a card of `cat` shows, back to front, as the screen stacks them."""
    own = look(cat, i)
    face = lambda ctx: PT.draw_character(ctx, brows=False)
    if cat == "lens":
        return [PT.draw_eye_whites, own, face, look("eyelash", 1)]
    if cat == "eyelash":
        return [PT.draw_eye_whites, PT.draw_eye_balls, face, own]
    if cat == "eyeshadow":
        return [PT.draw_eye_whites, PT.draw_eye_balls, face, own, look("eyelash", 1)]
    return [PT.draw_eye_whites, PT.draw_eye_balls, PT.draw_character, own]
