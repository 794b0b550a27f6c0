"""Drawing helpers for the asset generator.

Sections: Pic (a picture with y-up coordinates), shape helpers, text, common
figures (faces, eyes, hands, buttons) shared by many pictures.

All coordinates are in points from the picture's bottom-left corner, y up,
the same convention the game uses to place children inside a picture, so a
part drawn at (x, y) here lines up with a child placed at (x, y).
"""
import math
import cairo

INK = (0.29, 0.18, 0.14)          # outline colour
SKIN = (1.0, 0.84, 0.72)
SKIN_DARK = (0.93, 0.70, 0.58)
BABY_SKIN = (1.0, 0.87, 0.78)
CHEEK = (1.0, 0.62, 0.62)
HAIR = (0.45, 0.25, 0.12)
WHITE = (1, 1, 1)
BLACK = (0, 0, 0)


def hexc(s):
    s = s.lstrip('#')
    return tuple(int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def darker(c, t=0.3):
    return mix(c, BLACK, t)


class Pic:
    """A transparent ARGB picture whose context draws with y pointing up.

    Drawings that place something a level aims at (a face's mouth, a belly,
    the hint hand's fingertip) name it with region(); the generator writes
    every picture's regions to assets/REGIONS.txt, where the tests read them.
    """

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        self.c = cairo.Context(self.surface)
        self.c.translate(0, h)
        self.c.scale(1, -1)
        self.c.set_line_join(cairo.LINE_JOIN_ROUND)
        self.c.set_line_cap(cairo.LINE_CAP_ROUND)
        self.regions = {}

    def region(self, name, x, y, w, h):
        """Records the box (x, y, w, h) of the current drawing space as the
        named region, in the picture's own points (bottom-left, y up), so a
        part drawn inside a turned or scaled helper lands where it shows."""
        corners = [self.c.user_to_device(px, py) for px in (x, x + w) for py in (y, y + h)]
        xs = [cx for cx, _ in corners]
        ys = [self.h - cy for _, cy in corners]
        box = (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))
        self.regions[name] = tuple(round(v, 1) for v in box)

    def save(self, path):
        self.surface.flush()
        self.surface.write_to_png(path)


# ---------------------------------------------------------------- shapes

def paint(c, fill, stroke, lw, alpha=1.0):
    if fill is not None:
        if isinstance(fill, cairo.Pattern):
            c.set_source(fill)
        elif len(fill) == 4:
            c.set_source_rgba(*fill)
        else:
            c.set_source_rgba(*fill, alpha)
        if stroke is not None:
            c.fill_preserve()
        else:
            c.fill()
    if stroke is not None:
        if len(stroke) == 4:
            c.set_source_rgba(*stroke)
        else:
            c.set_source_rgba(*stroke, alpha)
        c.set_line_width(lw)
        c.stroke()
    c.new_path()


def ellipse(p, cx, cy, rx, ry, fill=None, stroke=INK, lw=3, alpha=1.0, angle=0):
    c = p.c
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(angle))
    c.scale(max(rx, 0.01), max(ry, 0.01))
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    paint(c, fill, stroke, lw, alpha)


def circle(p, cx, cy, r, fill=None, stroke=INK, lw=3, alpha=1.0):
    ellipse(p, cx, cy, r, r, fill, stroke, lw, alpha)


def rrect_path(c, x, y, w, h, r):
    """Adds a rounded rectangle to the context's path (to fill, stroke or clip)."""
    r = max(0.0, min(r, w / 2, h / 2))
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    c.close_path()


def rrect(p, x, y, w, h, r, fill=None, stroke=INK, lw=3, alpha=1.0):
    rrect_path(p.c, x, y, w, h, r)
    paint(p.c, fill, stroke, lw, alpha)


def rect(p, x, y, w, h, fill=None, stroke=None, lw=2, alpha=1.0):
    p.c.rectangle(x, y, w, h)
    paint(p.c, fill, stroke, lw, alpha)


def poly(p, pts, fill=None, stroke=INK, lw=3, closed=True, alpha=1.0):
    c = p.c
    c.move_to(*pts[0])
    for q in pts[1:]:
        c.line_to(*q)
    if closed:
        c.close_path()
    paint(c, fill, stroke, lw, alpha)


def smooth(p, pts, fill=None, stroke=INK, lw=3, closed=True, alpha=1.0):
    """A closed (or open) Catmull-Rom curve through the points."""
    c = p.c
    n = len(pts)
    c.move_to(*pts[0])
    rng = n if closed else n - 1
    for i in range(rng):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c.curve_to(p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                   p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6,
                   p2[0], p2[1])
    if closed:
        c.close_path()
    paint(c, fill, stroke, lw, alpha)


def line(p, pts, color=INK, lw=3, alpha=1.0):
    poly(p, pts, fill=None, stroke=color, lw=lw, closed=False, alpha=alpha)


def curve(p, pts, color=INK, lw=3, alpha=1.0):
    smooth(p, pts, fill=None, stroke=color, lw=lw, closed=False, alpha=alpha)


def arc(p, cx, cy, r, a0, a1, color=INK, lw=3):
    """Arc from angle a0 to a1 in degrees, counter-clockwise (y up)."""
    p.c.arc(cx, cy, r, math.radians(a0), math.radians(a1))
    paint(p.c, None, color, lw)


def star(p, cx, cy, r, fill, stroke=INK, lw=3, points=5, inner=0.45, angle=90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(angle + i * 180.0 / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    poly(p, pts, fill, stroke, lw)


def heart(p, cx, cy, s, fill=hexc('#ff4f7b'), stroke=INK, lw=3):
    c = p.c
    c.move_to(cx, cy - s)
    c.curve_to(cx - s * 1.3, cy - s * 0.1, cx - s * 0.9, cy + s * 1.0, cx, cy + s * 0.45)
    c.curve_to(cx + s * 0.9, cy + s * 1.0, cx + s * 1.3, cy - s * 0.1, cx, cy - s)
    c.close_path()
    paint(c, fill, stroke, lw)


def drop(p, cx, cy, s, fill=hexc('#7fd3ff'), stroke=INK, lw=2):
    c = p.c
    c.move_to(cx, cy + s)
    c.curve_to(cx + s * 0.2, cy + s * 0.5, cx + s * 0.75, cy + 0.1 * s, cx + s * 0.7, cy - s * 0.35)
    c.curve_to(cx + s * 0.6, cy - s * 0.95, cx - s * 0.6, cy - s * 0.95, cx - s * 0.7, cy - s * 0.35)
    c.curve_to(cx - s * 0.75, cy + 0.1 * s, cx - s * 0.2, cy + s * 0.5, cx, cy + s)
    c.close_path()
    paint(c, fill, stroke, lw)
    ellipse(p, cx - s * 0.25, cy - s * 0.3, s * 0.12, s * 0.2, WHITE, None, alpha=0.8)


def vgrad(y0, y1, c0, c1):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *c0)
    g.add_color_stop_rgb(1, *c1)
    return g


def hgrad(x0, x1, c0, c1):
    g = cairo.LinearGradient(x0, 0, x1, 0)
    g.add_color_stop_rgb(0, *c0)
    g.add_color_stop_rgb(1, *c1)
    return g


def gloss(p, x, y, w, h, r):
    """A soft highlight over the top half of a button."""
    rrect(p, x + w * 0.08, y + h * 0.5, w * 0.84, h * 0.42, r * 0.8,
          (1, 1, 1, 0.35), None)


# ---------------------------------------------------------------- text

FONT = 'DejaVu Sans'


def text(p, x, y, s, size, fill=WHITE, stroke=INK, lw=4, bold=True, font=FONT,
         anchor='c'):
    """Draws s centred on (x, y) (anchor 'c'), or left-aligned ('l')."""
    c = p.c
    c.save()
    c.translate(x, y)
    c.scale(1, -1)
    c.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                       cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    xb, yb, tw, th, _, _ = c.text_extents(s)
    if anchor == 'c':
        c.move_to(-tw / 2 - xb, th / 2 - (th + yb))
    else:
        c.move_to(-xb, th / 2 - (th + yb))
    c.text_path(s)
    c.restore()
    if stroke is not None:
        c.set_source_rgb(*stroke)
        c.set_line_width(lw)
        c.stroke_preserve()
    c.set_source_rgb(*fill)
    c.fill()
    c.new_path()


def fit_text(p, x, y, s, size, max_w, **kw):
    """Like text(), shrinking the size until s fits max_w."""
    c = p.c
    c.save()
    c.select_font_face(kw.get('font', FONT), cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    while size > 6:
        c.set_font_size(size)
        if c.text_extents(s)[2] <= max_w:
            break
        size -= 1
    c.restore()
    text(p, x, y, s, size, **kw)


# ---------------------------------------------------------------- figures

def round_button(p, color, r=None, cx=None, cy=None):
    cx = p.w / 2 if cx is None else cx
    cy = p.h / 2 if cy is None else cy
    r = min(p.w, p.h) / 2 - 4 if r is None else r
    circle(p, cx, cy - 3, r, darker(color, 0.35), None)
    circle(p, cx, cy + 1, r - 2, color, INK, 3)
    ellipse(p, cx, cy + r * 0.45, r * 0.65, r * 0.3, (1, 1, 1, 0.35), None)


def pill_button(p, color, label, size=None):
    w, h = p.w, p.h
    rrect(p, 4, 2, w - 8, h - 8, (h - 8) / 2, darker(color, 0.35), None)
    rrect(p, 4, 6, w - 8, h - 10, (h - 10) / 2, color, INK, 3)
    gloss(p, 4, 6, w - 8, h - 10, (h - 10) / 2)
    fit_text(p, w / 2, h / 2 + 2, label, size or h * 0.45, w - 30)


def eye_white(p, cx, cy, rx, ry):
    ellipse(p, cx, cy, rx, ry, WHITE, INK, 2.5)


def pupil(p, cx, cy, r, iris=hexc('#5b3a1e')):
    circle(p, cx, cy, r, iris, None)
    circle(p, cx, cy, r * 0.55, (0.08, 0.05, 0.05), None)
    circle(p, cx - r * 0.35, cy + r * 0.35, r * 0.3, WHITE, None)


def open_eye(p, cx, cy, rx, ry, lashes=True, iris=hexc('#5b3a1e')):
    eye_white(p, cx, cy, rx, ry)
    pupil(p, cx, cy - ry * 0.1, min(rx, ry) * 0.75, iris)
    if lashes:
        arc(p, cx, cy - ry * 0.2, rx * 1.05, 20, 160, INK, 3)


def closed_lid(p, cx, cy, rx, ry, skin=SKIN):
    """A closed eyelid big enough to cover an open eye at the same spot."""
    ellipse(p, cx, cy, rx * 1.15, ry * 1.25, skin, None)
    curve(p, [(cx - rx, cy + ry * 0.1), (cx, cy - ry * 0.55), (cx + rx, cy + ry * 0.1)], INK, 3)
    for k in (-0.6, 0, 0.6):
        line(p, [(cx + rx * k, cy - ry * 0.4 + abs(k) * ry * 0.3),
                 (cx + rx * k * 1.2, cy - ry * 0.85 + abs(k) * ry * 0.3)], INK, 2)


def lips(p, cx, cy, w, open_=False, color=hexc('#e8506e')):
    if open_:
        ellipse(p, cx, cy, w * 0.45, w * 0.3, color, INK, 2.5)
        ellipse(p, cx, cy - 1, w * 0.3, w * 0.17, hexc('#7a1f2e'), None)
    else:
        smooth(p, [(cx - w / 2, cy + 2), (cx - w / 4, cy + w * 0.2), (cx, cy + w * 0.12),
                   (cx + w / 4, cy + w * 0.2), (cx + w / 2, cy + 2), (cx, cy - w * 0.25)],
               color, INK, 2.5)
        curve(p, [(cx - w * 0.42, cy + 2), (cx, cy - 2), (cx + w * 0.42, cy + 2)], darker(color, 0.4), 2)


def brow(p, cx, cy, w, color=HAIR, lw=5, tilt=0):
    curve(p, [(cx - w / 2, cy - 2 - tilt), (cx, cy + w * 0.12), (cx + w / 2, cy - 2 + tilt)], color, lw)


def hand_shape(p, cx, cy, s, skin=SKIN, angle=0):
    """A small open hand (mitten with thumb)."""
    c = p.c
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(angle))
    ellipse(p, 0, 0, s * 0.55, s * 0.5, skin, INK, 2.5)
    ellipse(p, -s * 0.5, s * 0.1, s * 0.18, s * 0.3, skin, INK, 2.5, angle=30)
    for k in (-0.3, 0, 0.3):
        line(p, [(k * s, s * 0.15), (k * s, s * 0.42)], darker(skin, 0.3), 2)
    c.restore()


def pointing_hand(p, cx, cy, s, skin=SKIN):
    """Hand with the index finger pointing up-left (the hint hand)."""
    c = p.c
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(45))
    rrect(p, -s * 0.12, s * 0.15, s * 0.24, s * 0.75, s * 0.12, skin, INK, 3)
    rrect(p, -s * 0.42, -s * 0.55, s * 0.84, s * 0.8, s * 0.3, skin, INK, 3)
    for k in (-0.2, 0.05, 0.3):
        line(p, [(k * s, s * 0.22), (k * s, s * 0.0)], darker(skin, 0.3), 2)
    ellipse(p, -s * 0.45, -s * 0.1, s * 0.14, s * 0.28, skin, INK, 3, angle=-20)
    rrect(p, -s * 0.45, -s * 0.85, s * 0.9, s * 0.32, s * 0.08, hexc('#5aa9e6'), INK, 3)
    c.restore()


def sparkle_dots(p, rnd, n, color=WHITE, rmax=4):
    for _ in range(n):
        circle(p, rnd.uniform(0, p.w), rnd.uniform(0, p.h), rnd.uniform(1, rmax), color + (0.7,), None)
