"""A child at the spa, frame by frame, with the real image sizes: picks each tool up from its
icon and drags it over the face in plain straight strokes, one move a frame, while the tool's
rule runs on the boxes. Gives the seconds of dragging each step needs, and whether a pass of a
tool's tip over a target works and a pass a finger's width away does not.

The rules are the screen's, on boxes in design units (edges count as inside; a sprite at scale
0 has an empty box at its position). A scale-to restarts from the current value when it is
started again, so a drop or pimple reaches its end value a whole duration after its last touch.
"""
import math

import layout as L

FPS = 60
SPEED = 600.0          # design units a second: a child's unhurried drag on a tablet
FINGER = 60.0          # a finger's width


def box(x, y, w, h, s=1.0):
    return (x - w * s / 2, y - h * s / 2, x + w * s / 2, y + h * s / 2)


def touch(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


class Scale:
    """A node's uniform scale under scale-to actions, the newest action deciding its value."""

    def __init__(self, value):
        self.v0 = self.v1 = value
        self.start = 0
        self.frames = 0

    def value(self, frame):
        if self.frames == 0:
            return self.v1
        p = min(1.0, (frame - self.start) / self.frames)
        return self.v1 if p >= 1.0 else self.v0 + (self.v1 - self.v0) * p

    def scale_to(self, frame, target, seconds):
        self.v0, self.v1 = self.value(frame), target
        self.start, self.frames = frame, max(0, round(seconds * FPS))

    def set(self, value):
        self.v0 = self.v1 = value
        self.frames = 0


def polyline(points, speed=SPEED):
    """Finger positions, one a frame, along straight strokes through the points."""
    out = [points[0]]
    step = speed / FPS
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        d = math.hypot(x1 - x0, y1 - y0)
        n = max(1, int(math.ceil(d / step)))
        out += [(x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n) for k in range(1, n + 1)]
    return out


def scrub(rows, x0=190, x1=550, passes=6, shift=40.0):
    """Back and forth across the face, row by row, then again between the rows."""
    pts = []
    for p in range(passes):
        ys = [y - (shift if p % 2 else 0) for y in rows]
        for k, y in enumerate(ys if p % 2 == 0 else reversed(ys)):
            a, b = (x0, x1) if (k + p) % 2 == 0 else (x1, x0)
            pts += [(a, y), (b, y)]
    return pts


class Spa:
    """The boxes the rules test, from the packaged image sizes."""

    def __init__(self, sizes):
        self.size = sizes          # file -> (w, h)

    def row_box(self, member, x=None, y=None, s=1.0):
        _, name, rx, ry, f, _, _ = L.ROW[member]
        w, h = self.size[name]
        return box(rx if x is None else x, ry if y is None else y, w * f, h * f, s)

    def tip_box(self, step, fx, fy):
        member, name, tip, off, f = L.TOOLS[step]
        w, h = self.size[L.STAR]
        return box(fx + off[0], fy + off[1], w * f, h * f)

    def tool_box(self, step, fx, fy):
        w, h = self.size[L.TOOLS[step][1]]
        return box(fx, fy, w, h)

    def icon_screen(self, step, page):
        for member, name, x, y, f, pg, st in L.ICONS:
            if st == step:
                return (x - L.PAGE_W * (page - 1) + L.PANEL_OFFSET[0], y + L.PANEL_OFFSET[1])
        raise KeyError(step)

    def targets(self, group, n):
        name = L.ROW["%s_1" % group][1]
        w, h = self.size[name]
        return [(L.ROW["%s_%d" % (group, i)][2], L.ROW["%s_%d" % (group, i)][3], w, h) for i in range(1, n + 1)]

    # -------------------------------------------------------------- one step, one drag

    def run(self, step, path, page, limit=40.0):
        """Drags the tool of step along path (finger positions, one a frame) from its icon.
        Returns the seconds from the pick-up to the move that finishes the step's work, or
        None when it is not done within limit seconds."""
        start = self.icon_screen(step, page)
        moves = polyline([start, path[0]]) + polyline(path)[1:]
        rule = RULES[family(step)]
        state = rule(self, step, None, None, 0)
        for frame, (fx, fy) in enumerate(moves, start=1):
            done = rule(self, step, state, (fx, fy), frame)
            if done:
                return frame / FPS
            if frame > limit * FPS:
                return None
        # the child keeps wiggling the tool near the last point until the work shows
        fx, fy = moves[-1]
        for k in range(int(limit * FPS)):
            frame = len(moves) + 1 + k
            p = (fx + 20 * math.sin(k / 6.0), fy + 20 * math.cos(k / 6.0))
            if rule(self, step, state, p, frame):
                return frame / FPS
        return None


def family(step):
    return {1: "cream", 4: "cream", 2: "shower", 5: "shower", 9: "shower3", 3: "towel", 6: "towel",
            10: "towel", 17: "towel", 7: "slice", 8: "slice", 11: "remover", 12: "remover",
            14: "remover", 13: "tweezers", 15: "lotion", 16: "steamer"}[step]


# A rule is called once with state None for the step's starting state, then on every move
# with the finger at p; it returns True on the move that finds the step's work done.

def cream(spa, step, state, p, frame):
    if state is None:
        return {"opacity": 0}
    mask = spa.row_box("mask_layer_1" if step == 1 else "mask_layer_2")
    if touch(spa.tip_box(step, *p), mask):
        state["opacity"] = (state["opacity"] + 2) % 256
        if state["opacity"] > 239:
            state["opacity"] = 255
    return state["opacity"] == 255


def shower(spa, step, state, p, frame):
    if state is None:
        return {"opacity": 255}
    if touch(spa.tip_box(step, *p), spa.row_box("mask_layer_1")) and state["opacity"] != 0:
        state["opacity"] = (state["opacity"] - 2) % 256
        if state["opacity"] < 50:
            state["opacity"] = 0     # and every drop is full at once
    return state["opacity"] == 0


def drops_rule(hit_box, target, seconds):
    def rule(spa, step, state, p, frame):
        if state is None:
            return [Scale(1.0 - target) for _ in L.DROPS]
        hit = hit_box(spa, step, p)
        w, h = spa.size["Water_Drop.png"]
        for (x, y), s in zip(L.DROPS, state):
            if touch(hit, box(x, y, w, h, s.value(frame))):
                s.scale_to(frame, target, seconds)
        return all(s.value(frame) == target for s in state)
    return rule


def slice_rule(spa, step, state, p, frame):
    if state is None:
        return {}
    eye = "left_eye_cucumber" if step == 7 else "right_eye_cucumber"
    return touch(spa.tool_box(step, *p), spa.row_box(eye))


def remover(spa, step, state, p, frame):
    groups = {11: ("pimple", 6), 12: ("pimple_dot", 6)}
    if state is None:
        if step == 14:
            state = {"targets": [(L.ROW[m][2], L.ROW[m][3]) + spa.size[L.ROW[m][1]]
                                 for m in ("left_dark_circle", "right_dark_circle")]}
        else:
            state = {"targets": spa.targets(*groups[step])}
        state["scales"] = [Scale(1.0) for _ in state["targets"]]
        state["fade_end"] = [None] * len(state["targets"])
        return state
    tip = spa.tip_box(step, *p)
    for k, ((x, y, w, h), s) in enumerate(zip(state["targets"], state["scales"])):
        if touch(tip, box(x, y, w, h, s.value(frame))):
            if step == 14:      # fade out over 0.8 s, then scale to 0 at once
                if state["fade_end"][k] is None:
                    state["fade_end"][k] = frame + round(0.8 * FPS)
            else:
                s.scale_to(frame, 0.0, 1.0)
            break
    if step == 14:
        for k, end in enumerate(state["fade_end"]):
            if end is not None and frame >= end:
                state["scales"][k].set(0.0)
    return all(s.value(frame) == 0.0 for s in state["scales"])


def tweezers(spa, step, state, p, frame):
    if state is None:
        return {"targets": spa.targets("brow_hair", 6), "scales": [1.0] * 6}
    tip = spa.tip_box(step, *p)
    for k, (x, y, w, h) in enumerate(state["targets"]):
        if touch(tip, box(x, y, w, h, state["scales"][k])):
            state["scales"][k] = 0.0
    return all(s == 0.0 for s in state["scales"])


def lotion(spa, step, state, p, frame):
    return {} if state is None else frame >= 5.0 * FPS    # the step ends 5 s after the pick-up


def steamer(spa, step, state, p, frame):
    # every move adds delayed growths; those of the first move fill the last drop 3.4 + 0.2 s on
    if state is None:
        return {}
    state.setdefault("first", frame)
    return frame > state["first"] + round(3.6 * FPS)


RULES = {
    "cream": cream, "shower": shower,
    "shower3": drops_rule(lambda spa, step, p: spa.tool_box(step, *p), 1.0, 0.2),
    "towel": drops_rule(lambda spa, step, p: spa.tool_box(step, *p), 0.0, 0.5),
    "slice": slice_rule, "remover": remover, "tweezers": tweezers, "lotion": lotion, "steamer": steamer,
}


# ------------------------------------------------------------------ the child's drags

PAGE = {r[6]: r[5] for r in L.ICONS if r[6]}   # step: the page of its icon


def tip_tour(points, off, aim=0.0):
    """The finger's strokes that carry the tip across each point, left to right, in turn,
    aim units above it (a child's aim is not exact)."""
    path = []
    for (x, y) in points:
        path += [(x - 70 - off[0], y + aim - off[1]), (x + 70 - off[0], y + aim - off[1])]
    return path


# Two children: a tidy one scrubs in rows 90 apart and aims the tip right at each spot; a
# loose one scrubs in rows 150 apart and passes the tip 20 units off each spot.
CHILDREN = {"tidy": ([820, 730, 640, 550, 470], 40, 0.0), "loose": ([800, 650, 500], 75, 20.0)}


def child_paths(spa, rows, shift, aim):
    """The drag the child makes for each step (finger positions between strokes' ends)."""
    face = scrub(rows, shift=shift)
    paths = {}
    for s in (1, 2, 3, 4, 5, 6, 9, 10, 15, 16, 17):
        paths[s] = face
    for s, member in ((7, "left_eye_cucumber"), (8, "right_eye_cucumber")):
        paths[s] = [(L.ROW[member][2] + aim, L.ROW[member][3] + aim)]
    order = lambda pts: sorted(pts, key=lambda q: (-round(q[1] / 80), q[0]))
    for s, group in ((11, "pimple"), (12, "pimple_dot")):
        paths[s] = tip_tour(order([(x, y) for x, y, w, h in spa.targets(group, 6)]), L.TOOLS[s][3], aim)
    hairs = [(x, y) for x, y, w, h in spa.targets("brow_hair", 6)]
    off = L.TOOLS[13][3]
    paths[13] = [(hairs[0][0] - 60 - off[0], 792 + aim - off[1]), (hairs[5][0] + 60 - off[0], 792 + aim - off[1])]
    under = [(L.ROW[m][2], L.ROW[m][3] - 30) for m in ("left_dark_circle", "right_dark_circle")]
    paths[14] = tip_tour(under, L.TOOLS[14][3], -aim)
    return paths


def step_times(spa):
    """{child: {step: seconds from the pick-up to the move that finishes its work}}."""
    out = {}
    for name, (rows, shift, aim) in CHILDREN.items():
        paths = child_paths(spa, rows, shift, aim)
        out[name] = {s: spa.run(s, paths[s], PAGE[s]) for s in range(1, 18)}
    return out


# ------------------------------------------------------------------ passes and misses

def pass_touches(spa, step, target_box, centre, direction, offset, length=300):
    """Does a straight pass of the tip, along direction, offset from centre across it, touch
    the target's box on any frame?"""
    (cx, cy), (ux, uy) = centre, direction
    n = math.hypot(ux, uy)
    ux, uy = ux / n, uy / n
    nx, ny = -uy, ux
    ox, oy = L.TOOLS[step][3]
    a = (cx + nx * offset - ux * length / 2 - ox, cy + ny * offset - uy * length / 2 - oy)
    b = (cx + nx * offset + ux * length / 2 - ox, cy + ny * offset + uy * length / 2 - oy)
    return any(touch(spa.tip_box(step, *p), target_box) for p in polyline([a, b]))


DIRECTIONS = [(1, 0), (0, 1), (1, 1), (1, -1)]


def reach(spa, step, target_box, centre, limit=120):
    """The widest offset (design units, whole units) at which a pass in every direction still
    touches: passes nearer than this work, passes farther than the widest fail in some way."""
    worst = limit
    for d in DIRECTIONS:
        for off in range(0, limit + 1):
            if not (pass_touches(spa, step, target_box, centre, d, off) and
                    pass_touches(spa, step, target_box, centre, d, -off)):
                worst = min(worst, off - 1)
                break
    return worst


def misses(spa, step, target_box, centre, gap):
    """True when passes gap(normal) away from centre, in every direction and on both sides,
    all miss."""
    for d in DIRECTIONS:
        n = math.hypot(*d)
        normal = (-d[1] / n, d[0] / n)
        for s in (-1, 1):
            if pass_touches(spa, step, target_box, centre, d, s * gap((s * normal[0], s * normal[1]))):
                return False
    return True
