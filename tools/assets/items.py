"""Item drawings that appear both full size and as panel icons.

Each item function draws into a proxy picture of its natural size, so the
same drawing serves as the in-game sprite and, scaled down, as the icon in a
"L3_Tool_Bar.png" cell. Sections: proxy and fitting; medical tools; kitchen
foods; clothes and accessories; bath and baby-care things.
"""
import math
import random
from canvas import *
from figures import *


class Proxy:
    def __init__(self, w, h, c):
        self.w, self.h, self.c = w, h, c


def draw_in(p, fn, w, h, bx, by, bw, bh, **kw):
    """Draws fn (natural size w x h) scaled to fit the box (bx, by, bw, bh)."""
    k = min(bw / w, bh / h)
    c = p.c
    c.save()
    c.translate(bx + (bw - w * k) / 2, by + (bh - h * k) / 2)
    c.scale(k, k)
    fn(Proxy(w, h, c), **kw)
    c.restore()


def icon(p, fn, w, h, **kw):
    draw_in(p, fn, w, h, 8, 8, p.w - 16, p.h - 16, **kw)


# ---------------------------------------------------------------- medical (level 1, 4)

def stethoscope(p):
    w, h = p.w, p.h          # chest piece top-left, ear tips at the bottom
    curve(p, [(70, h - 40), (90, h - 120), (120, 160), (100, 90), (60, 60)], hexc('#3f6fd8'), 10)
    curve(p, [(120, 160), (150, 90), (150, 40)], hexc('#3f6fd8'), 10)
    circle(p, 60, 55, 12, hexc('#b0b8c8'), INK, 3)
    circle(p, 150, 35, 12, hexc('#b0b8c8'), INK, 3)
    circle(p, 70, h - 32, 28, hexc('#c9d2e3'), INK, 4)
    circle(p, 70, h - 32, 16, hexc('#8b97ad'), INK, 2)


def mark(p, name, x, y, w, h):
    """Names a part the levels aim at, where the drawing is a picture of its
    own (a proxy drawing an icon has no regions)."""
    if hasattr(p, 'region'):
        p.region(name, x, y, w, h)


# The stethoscope lying on the belly, drawn round its chest piece at (x, y):
# the tube makes a short loop down and to the right into the ear piece beside
# it, so it lies close round the chest piece instead of hanging down her legs.
STETHO_LEFT, STETHO_RIGHT, STETHO_BELOW, STETHO_ABOVE = 32, 158, 70, 32


def stethoscope_at(p, x, y):
    blue = hexc('#3f6fd8')
    tube = [(x + 14, y - 22), (x + 34, y - 50), (x + 70, y - 60), (x + 104, y - 50), (x + 118, y - 34)]
    curve(p, tube, INK, 13)
    curve(p, tube, blue, 8)
    for sx in (-1, 1):                 # the ear tubes, a metal U opening upwards
        arm = [(x + 118, y - 34), (x + 118 + sx * 14, y - 10), (x + 118 + sx * 26, y + 14)]
        curve(p, arm, INK, 8)
        curve(p, arm, hexc('#c9d2e3'), 4)
        circle(p, x + 118 + sx * 27, y + 18, 7, hexc('#2a2f3a'), INK, 2)
    circle(p, x + 118, y - 34, 7, hexc('#b0b8c8'), INK, 2.5)
    circle(p, x, y, 28, hexc('#c9d2e3'), INK, 4)     # the chest piece
    circle(p, x, y, 17, hexc('#8b97ad'), INK, 2.5)
    ellipse(p, x - 8, y + 9, 7, 4, (1, 1, 1, 0.7), None)
    mark(p, 'chestpiece', x - 24, y - 24, 48, 48)


def stethoscope_icon(p):
    stethoscope_at(p, STETHO_LEFT, STETHO_BELOW)


def temp_gun(p):
    """Forehead thermometer of 170 x 220, held at its centre: the nozzle
    points left and a little up at (30, 166), the display with the reading
    at (85, 140) sits behind it and the handle goes down and back, so held
    with its nozzle on the forehead it leaves the eyes free (they lie below
    y 140 and left of x 50)."""
    blue, body = hexc('#3a9bdc'), hexc('#e9f6ff')
    poly(p, [(110, 126), (146, 126), (160, 44), (126, 38)], blue, INK, 3)                  # handle
    curve(p, [(110, 110), (100, 96), (104, 84)], INK, 4)                                   # trigger
    poly(p, [(62, 150), (62, 176), (40, 173), (30, 166), (40, 158)], blue, INK, 3)         # nozzle
    circle(p, 31, 166, 5, hexc('#ff5a5a'), INK, 2)
    rrect(p, 58, 120, 108, 60, 24, body, INK, 4)
    rrect(p, 64, 127, 44, 27, 6, hexc('#c8f7c5'), INK, 3)   # display with the reading at (85, 140)
    circle(p, 145, 158, 8, hexc('#ff5a5a'), INK, 2)
    line(p, [(118, 138), (152, 138)], lighter(blue, 0.4), 4)
    mark(p, 'nozzle', 26, 160, 14, 12)
    mark(p, 'gun', 56, 118, 112, 64)
    mark(p, 'handle', 108, 36, 54, 92)


def oximeter(p):
    """Pulse oximeter of 186 x 320 on its stand: the finger clip on top
    (38..148 x 272..314), the light screen below it with room for the three
    readings the level writes on it (centred near x 88 at y 226, 167 and
    107, the widest 165 across), and the SpO2 sign beside the middle one,
    clear of the digits."""
    w, h = p.w, p.h
    rrect(p, 2, 40, w - 4, 234, 34, hexc('#ffffff'), INK, 4)
    rrect(p, 5, 78, w - 10, 186, 16, hexc('#c8f7c5'), INK, 3)   # light screen: the readings are black
    circle(p, w / 2, 58, 11, hexc('#4d96ff'), INK, 3)
    rrect(p, w / 2 - 40, 262, 80, 14, 5, hexc('#d8e6f2'), INK, 2)      # hinge
    rrect(p, w / 2 - 55, 272, 110, 42, 18, hexc('#ff8fb1'), INK, 4)    # finger clip
    curve(p, [(w / 2 - 38, 296), (w / 2, 304), (w / 2 + 38, 296)], lighter(hexc('#ff8fb1'), 0.4), 4)
    text(p, 160, 167, 'SpO2', 12, hexc('#2f6b3a'), None, bold=True)
    heart(p, 160, 224, 8, hexc('#ff4f7b'), None)
    mark(p, 'clip', w / 2 - 55, 272, 110, 42)
    mark(p, 'label', 142, 160, 36, 14)
    mark(p, 'screen', 5, 78, w - 10, 186)


def monitor(p):
    w, h = p.w, p.h
    rrect(p, 6, 10, w - 12, h - 20, 18, hexc('#d9e4f2'), INK, 4)
    rrect(p, 20, 40, w - 40, h - 70, 10, hexc('#0c2230'), INK, 3)
    circle(p, w - 30, 25, 7, hexc('#49d35e'), INK, 2)
    heart(p, 40, h - 45, 10, hexc('#ff4f7b'), None)


def ecg(p):
    w, h = p.w, p.h
    y = h / 2
    line(p, [(4, y), (40, y), (50, y + 8), (58, y), (66, y - 22), (76, h - 6), (86, y - 10), (94, y),
             (110, y), (118, y + 6), (126, y), (w - 4, y)], hexc('#5dff7a'), 4)


def pill(p):
    w, h = p.w, p.h
    c = p.c
    c.save()
    c.translate(w / 2, h / 2)
    c.rotate(math.radians(20))
    rrect(p, -38, -16, 76, 32, 16, hexc('#ffffff'), INK, 3)
    c.rectangle(0, -16, 38, 32)
    c.clip()
    rrect(p, -38, -16, 76, 32, 16, hexc('#ff6f91'), INK, 3)
    c.restore()


def scan_probe(p):
    """Scanner probe of 270 x 110, held by its cable at the top-left
    (anchor 0.2, 1.0, where the cable leaves the machine): the probe stands
    upright far to the right, its scanning face at the bottom (216..264 x
    26..46), so it is the face that lies on the belly as the probe sweeps."""
    cable = [(54, 104), (92, 66), (150, 52), (206, 68), (240, 100)]
    curve(p, cable, INK, 10)
    curve(p, cable, hexc('#555a66'), 6)
    rrect(p, 228, 60, 24, 46, 10, hexc('#e8eef7'), INK, 3)
    smooth(p, [(222, 66), (258, 66), (264, 42), (240, 30), (216, 42)], hexc('#e8eef7'), INK, 4)
    curve(p, [(218, 41), (240, 31), (262, 41)], hexc('#7d8aa0'), 6)
    line(p, [(234, 82), (246, 82)], hexc('#7d8aa0'), 3)
    mark(p, 'head', 216, 26, 48, 20)


def scan_probe_icon(p):
    """The probe alone for its panel cell, its cable curling off to the left."""
    draw_in(p, scan_probe, 270, 110, -40, 0, p.w + 40, p.h)


def sonogram(p):
    """The scan picture of 176 x 136: the scanner's fan on black, speckled,
    with the dark pool and in it the baby curled up, as a parent knows it
    from a scan: the big round head on the right, its face turned up and to
    the left with forehead, nose, lips and chin against the dark, a hand at
    the chin, the back and the drawn-up knees on the left."""
    w, h = p.w, p.h
    rect(p, 0, 0, w, h, hexc('#050507'))
    c = p.c
    apex = (w / 2, h - 2)
    c.move_to(*apex)
    c.arc_negative(apex[0], apex[1], h - 6, math.radians(-30), math.radians(-150))
    c.close_path()
    c.save()
    c.clip_preserve()
    c.set_source_rgb(0.26, 0.26, 0.29)
    c.fill()
    rnd = random.Random('sonogram')
    for _ in range(420):
        g = rnd.uniform(0.14, 0.52)
        circle(p, rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(0.6, 1.8), (g, g, g + 0.02), None)
    ellipse(p, 88, 64, 74, 46, (0.02, 0.02, 0.03), None)                         # the pool
    flesh, bright, edge = (0.7, 0.7, 0.68), (0.96, 0.96, 0.93), (0.42, 0.42, 0.41)
    body = [(98, 36), (80, 44), (60, 46), (44, 40), (38, 30), (50, 22), (74, 20), (96, 25)]
    smooth(p, body, flesh, edge, 3)
    legs = [(46, 36), (48, 54), (66, 58)]                                              # the knees drawn up
    curve(p, legs, edge, 15)
    curve(p, legs, flesh, 11)
    ellipse(p, 70, 58, 7, 5, flesh, None)
    curve(p, [(96, 24), (74, 22), (52, 26)], bright, 2.5)                             # the spine
    # the head in profile, the face looking up and to the left: forehead,
    # nose, lips and chin against the dark
    hx, hy = 116, 58
    face = [(122, 89), (110, 89), (103, 87), (99.5, 84), (92, 88), (92.5, 77), (88, 74), (89, 69.5), (85, 67),
            (85, 58), (92, 49)]
    head = [(100, 36), (118, 28), (134, 32), (143, 44), (146, 58), (142, 74), (134, 85)] + face
    smooth(p, head, (0.78, 0.78, 0.76), edge, 3)
    arc(p, hx, hy, 25, -80, 80, bright, 3.5)                                            # the skull
    circle(p, 105, 72, 3.2, (0.08, 0.08, 0.09), None)                                  # the eye
    arm = [(94, 38), (80, 46), (76, 58)]                                               # a hand to the chin
    curve(p, arm, edge, 9)
    curve(p, arm, flesh, 6)
    circle(p, 78, 61, 5, bright, None)
    c.restore()
    arc(p, apex[0], apex[1], h - 6, -150, -30, (0.55, 0.55, 0.6), 1.5)
    for k in range(5):                                                                # the depth scale
        line(p, [(w - 10, h - 14 - k * 22), (w - 5, h - 14 - k * 22)], (0.8, 0.8, 0.85), 1.5)
    mark(p, 'baby', 36, 18, 112, 74)


def glass(p, level=1.0):
    w, h = p.w, p.h
    if level > 0:
        poly(p, [(14, 12), (w - 14, 12), (w - 10, 12 + (h - 30) * level), (10, 12 + (h - 30) * level)],
             hexc('#9ad9ff'), None)
    poly(p, [(6, h - 8), (w - 6, h - 8), (w - 14, 6), (14, 6)], (0.85, 0.95, 1, 0.35), INK, 3)
    line(p, [(22, h - 20), (26, 24)], WHITE, 5, alpha=0.7)


def towel_cloth(p, color=hexc('#ffb0c8')):
    # a folded towel: the folded-over top, a band woven across, a fringe
    w, h = p.w, p.h
    for k in range(9):
        x = 22 + k * (w - 44) / 8
        line(p, [(x, 16), (x - 2, 5)], darker(color, 0.25), 3)
    rrect(p, 10, 14, w - 20, h - 26, 14, color, INK, 4)
    for y in (34, 48):
        line(p, [(14, y), (w - 14, y)], WHITE, 6)
    rrect(p, 8, h - 52, w - 16, 40, 14, lighter(color, 0.25), INK, 4)
    curve(p, [(30, h - 24), (w * 0.5, h - 20), (w - 30, h - 24)], (1, 1, 1, 0.6), 4)


def iv_stand(p):
    """Drip stand of 168 x 700: the pole at x 36, the bag hanging from its arm
    at 86..130 x 594..680, its outlet at (108, 588), right over the top of
    the drip line; all of it left of x 134, clear of the heart bar that comes
    in beside it (from x 138 of the screen, with the stand's left edge at 0)."""
    grey = hexc('#a0a8b8')
    line(p, [(36, 24), (36, 690)], grey, 10)
    line(p, [(8, 24), (104, 24)], grey, 10)
    for x in (12, 100):
        circle(p, x, 14, 9, darker(grey, 0.3), INK, 2)
    line(p, [(36, 690), (108, 690)], grey, 8)
    line(p, [(108, 690), (108, 680)], INK, 3)
    rrect(p, 86, 594, 44, 86, 12, (0.85, 0.95, 1, 0.95), INK, 3)
    rrect(p, 90, 598, 36, 50, 9, hexc('#9fd8ff'))
    text(p, 108, 656, '+', 24, hexc('#ff5a5a'), None)
    rect(p, 103, 584, 10, 10, hexc('#d8e6f2'), INK, 2)
    mark(p, 'bag', 86, 584, 44, 96)


def injection(p):
    """The drip line of 180 x 580 hanging from (90, 522): its drip chamber
    under the bag at (46, 536..570), the tube straight down on the left
    (x 38..54), clear of the heart bar to its right, then round to a syringe
    lying along y 31 at the bottom, its needle's tip at (151, 31): pushed
    home, that tip is in her hand."""
    rrect(p, 40, 536, 12, 34, 4, (0.85, 0.95, 1, 0.95), INK, 2)
    line(p, [(46, 570), (46, 578)], INK, 3)
    tube = [(46, 536), (45, 430), (44, 300), (45, 170), (52, 84), (66, 44), (84, 32)]
    curve(p, tube, INK, 7)
    curve(p, tube, hexc('#d8f0ff'), 3)
    rect(p, 82, 15, 5, 33, hexc('#8b97ad'), INK, 2)        # thumb rest
    rect(p, 87, 27, 8, 8, hexc('#c9d2e3'), INK, 2)         # plunger
    rrect(p, 94, 14, 42, 34, 5, (0.95, 0.98, 1, 1), INK, 3)
    rect(p, 108, 18, 26, 26, hexc('#7fc8ff'))
    for x in (102, 110, 118, 126):
        line(p, [(x, 40), (x, 48)], INK, 1.5)
    rect(p, 136, 24, 7, 14, hexc('#c9d2e3'), INK, 2)       # hub
    line(p, [(143, 31), (151, 31)], hexc('#6b7489'), 2.5)  # needle
    mark(p, 'syringe', 80, 12, 73, 38)
    mark(p, 'needle', 145, 27, 8, 8)
    mark(p, 'tube', 38, 60, 16, 480)


def drip_set(p):
    """The drip stand's panel icon: the bag, its line and the syringe."""
    rrect(p, 14, 70, 44, 64, 10, (0.85, 0.95, 1, 0.95), INK, 3)
    rrect(p, 18, 74, 36, 38, 8, hexc('#9fd8ff'))
    text(p, 36, 120, '+', 22, hexc('#ff5a5a'), None)
    curve(p, [(36, 70), (40, 40), (60, 28), (74, 30)], INK, 6)
    curve(p, [(36, 70), (40, 40), (60, 28), (74, 30)], hexc('#d8f0ff'), 2.5)
    rect(p, 66, 20, 4, 22, hexc('#8b97ad'), INK, 2)
    rrect(p, 72, 20, 30, 20, 4, (0.95, 0.98, 1, 1), INK, 3)
    rect(p, 84, 23, 16, 14, hexc('#7fc8ff'))
    line(p, [(102, 30), (118, 30)], hexc('#6b7489'), 3)


def wash_cloth(p, color=hexc('#8fd3ff')):
    """A soft wash cloth: a hemmed square with fringed ends."""
    w, h = p.w, p.h
    smooth(p, [(14, 16), (w / 2, 10), (w - 14, 18), (w - 10, h / 2), (w - 16, h - 16), (w / 2, h - 10),
               (12, h - 18), (10, h / 2)], color, INK, 4)
    smooth(p, [(26, 28), (w / 2, 23), (w - 26, 30), (w - 22, h / 2), (w - 28, h - 28), (w / 2, h - 23),
               (24, h - 30), (22, h / 2)], None, darker(color, 0.2), 3)
    for k in range(5):
        y = 24 + k * (h - 48) / 4
        line(p, [(10, y), (2, y)], darker(color, 0.25), 3)
        line(p, [(w - 10, y), (w - 2, y)], darker(color, 0.25), 3)
    for k in range(3):
        curve(p, [(44 + k * 22, 36), (50 + k * 22, h / 2), (44 + k * 22, h - 36)], lighter(color, 0.45), 4)


def bandage(p):
    w, h = p.w, p.h
    rrect(p, 3, 6, w - 6, h - 12, (h - 12) / 2, hexc('#f7c99b'), INK, 3)
    rrect(p, w * 0.33, 8, w * 0.34, h - 16, 5, hexc('#ffe8cf'), INK, 2)
    for i in range(3):
        for j in range(2):
            circle(p, w * 0.12 + i * 7 + (w * 0.66 if j else 0), h / 2, 1.6, darker(hexc('#f7c99b'), 0.3), None)


def oil_bottle(p, color=hexc('#ffcb3d')):
    """Squeeze bottle with its spout to the left at (4, 133) of 90 x 200."""
    w, h = p.w, p.h
    rrect(p, 14, 8, w - 24, 140, 22, color, INK, 4)
    rrect(p, 24, 30, w - 44, 70, 10, WHITE, INK, 2)
    heart(p, w / 2 + 4, 66, 12, hexc('#ff7aa2'), None)
    rrect(p, 28, 146, 40, 22, 6, hexc('#e9e9e9'), INK, 3)
    poly(p, [(40, 166), (4, 128), (4, 138), (56, 168)], hexc('#e9e9e9'), INK, 3)


def drop_pic(p, color=hexc('#ffd84a')):
    drop(p, p.w / 2, p.h / 2, min(p.w, p.h * 0.7) / 2 - 2, color)


# ---------------------------------------------------------------- food

def watermelon_piece(p):
    w, h = p.w, p.h
    poly(p, [(4, h - 6), (w - 4, h - 6), (w / 2, 4)], hexc('#ff4f6a'), INK, 3)
    line(p, [(6, h - 6), (w - 6, h - 6)], hexc('#3caf4a'), 6)
    for k in (-1, 0, 1):
        ellipse(p, w / 2 + k * 9, h * 0.55 - abs(k) * 2, 2.5, 4, INK, None)


def fruit_piece(p, fruit, bites=0, height=None):
    """A piece of fruit 1 (apple slice), 2 (orange), 3 (strawberry) or 4
    (grape), filling the picture's width and its lowest `height` points
    (all of it by default); each bite takes a round mouthful from its top."""
    q = Proxy(p.w, height or p.h, p.c)
    w, h = q.w, q.h
    cx, cy = w / 2, h / 2
    col = {1: hexc('#ff5a5a'), 2: hexc('#ffa23a'), 3: hexc('#ff4f7b'), 4: hexc('#9b59d0')}[fruit]
    c = p.c
    if bites:
        c.push_group()
    if fruit == 1:      # apple slice
        smooth(q, [(6, cy), (cx, h - 6), (w - 6, cy), (cx, 6)], hexc('#fff4d0'), INK, 3)
        curve(q, [(8, cy + 4), (cx, h - 4), (w - 8, cy + 4)], col, 5)
        ellipse(q, cx, cy, 3, 5, INK, None)
    elif fruit == 2:    # orange segment
        c.move_to(cx, 8)
        c.arc(cx, 8, h - 14, math.radians(25), math.radians(155))
        c.close_path()
        paint(c, col, INK, 3)
        for a in (55, 90, 125):
            line(q, [(cx, 10), (cx + (h - 22) * math.cos(math.radians(a)), 8 + (h - 22) * math.sin(math.radians(a)))],
                 lighter(col, 0.5), 2)
    elif fruit == 3:    # strawberry
        smooth(q, [(8, h - 14), (w - 8, h - 14), (cx + 6, 6), (cx - 6, 6)], col, INK, 3)
        poly(q, [(cx - 14, h - 10), (cx, h - 4), (cx + 14, h - 10), (cx, h - 16)], hexc('#3caf4a'), INK, 2)
        for i in range(5):
            circle(q, cx - 10 + i * 5, h * 0.45 + (i % 2) * 8, 1.5, hexc('#ffe066'), None)
    else:               # grape
        circle(q, cx, cy, min(w, h) / 2 - 5, col, INK, 3)
        circle(q, cx - 6, cy + 6, 5, (1, 1, 1, 0.5), None)
    if bites:
        c.set_operator(cairo.OPERATOR_CLEAR)
        for b in range(bites):
            circle(q, cx + (-1) ** b * (3 + b * 5), h - 2 - b * 4, 9 + b * 2.5, BLACK, None)
        c.pop_group_to_source()
        c.paint()


def bread_slice(p, top=False):
    w, h = p.w, p.h
    crust = hexc('#c98a3c')
    smooth(p, [(10, 14), (w - 10, 14), (w - 6, h * 0.55), (w - 30, h - 8), (30, h - 8), (6, h * 0.55)],
           crust, INK, 3)
    smooth(p, [(20, 22), (w - 20, 22), (w - 16, h * 0.52), (w - 36, h - 18), (36, h - 18), (16, h * 0.52)],
           hexc('#f8dc9a') if not top else hexc('#f3c873'), None)
    if top:
        for i in range(6):
            ellipse(p, 45 + i * 24, h * 0.6 + (i % 2) * 10, 3, 2, hexc('#fff7e0'), None)


def topping(p, kind):
    w, h = p.w, p.h
    if kind == 'tomato':
        for i in range(3):
            circle(p, 45 + i * 55, h / 2, 28, hexc('#ff4a3d'), INK, 3)
            circle(p, 45 + i * 55, h / 2, 18, hexc('#ff8a7d'), None)
    elif kind == 'cucumber':
        for i in range(4):
            circle(p, 35 + i * 44, h / 2, 22, hexc('#5fbf4a'), INK, 3)
            circle(p, 35 + i * 44, h / 2, 16, hexc('#d7f5b8'), None)
    elif kind == 'onion':
        for i in range(3):
            circle(p, 45 + i * 55, h / 2, 26, None, hexc('#c58bd8'), 5)
            circle(p, 45 + i * 55, h / 2, 15, None, hexc('#e3c2ef'), 4)
    elif kind == 'lettuce':
        pts = []
        for i in range(13):
            x = 8 + i * (w - 16) / 12
            pts.append((x, h - 10 - (i % 2) * 14))
        pts += [(w - 8, 14), (8, 14)]
        smooth(p, pts, hexc('#7bd44a'), INK, 3)
        line(p, [(20, h / 2), (w - 20, h / 2)], hexc('#b8ef8c'), 3)
    else:  # cheese
        poly(p, [(10, 14), (w - 10, 14), (w - 24, h - 12), (24, h - 12)], hexc('#ffd23d'), INK, 3)
        for x, y, r in ((50, 40, 7), (110, 30, 5), (150, 50, 6)):
            circle(p, x, y, r, hexc('#f2b21f'), None)


def sandwich(p, eaten=0):
    """The finished sandwich seen from the side, across the picture's width
    in its lowest 86 points; each of the six frames of eating it takes more
    bites from the middle of its top (where it meets the mouth)."""
    w = p.w
    c = p.c
    crust, crumb = hexc('#c98a3c'), hexc('#f8dc9a')
    c.push_group()
    rrect(p, 12, 2, w - 24, 24, 11, crust, INK, 3)
    rrect(p, 18, 7, w - 36, 14, 7, crumb, None)
    pts = [(8, 24)]
    for i in range(13):
        pts.append((10 + i * (w - 20) / 12, 30 + (i % 2) * 8))
    pts.append((w - 8, 24))
    smooth(p, pts, hexc('#7bd44a'), INK, 2.5)
    for i in range(5):
        x = 30 + i * (w - 60) / 4
        c.arc(x, 34, 18, 0, math.pi)
        c.close_path()
        paint(c, hexc('#ff4a3d'), INK, 2.5)
        c.arc(x, 36, 11, 0, math.pi)
        c.close_path()
        paint(c, hexc('#ff8a7d'), None, 0)
    pts = [(10, 44), (w - 10, 44), (w - 10, 52)]
    for i in range(6):
        x = w - 20 - i * (w - 40) / 5
        pts += [(x + 8, 52), (x, 40 + (i % 2) * 4), (x - 8, 52)]
    pts.append((10, 52))
    poly(p, pts, hexc('#ffd23d'), INK, 2.5)
    rrect(p, 6, 50, w - 12, 36, 16, crust, INK, 3)
    rrect(p, 14, 56, w - 28, 22, 10, crumb, None)
    for i in range(5):
        ellipse(p, 40 + i * (w - 80) / 4, 81, 4, 1.6, lighter(crust, 0.4), None)
    c.set_operator(cairo.OPERATOR_CLEAR)
    for b in range(eaten):
        # a mouthful: a round hole with the marks of teeth along its edge
        x, y, r = w / 2 + (0, -26, 26, -50, 50)[b % 5], 96 - b * 9, 22 + b * 4
        circle(p, x, y, r, BLACK, None)
        for k in range(9):
            a = math.radians(200 + k * 17.5)
            circle(p, x + r * math.cos(a), y + r * math.sin(a), 5, BLACK, None)
    c.pop_group_to_source()
    c.paint()


def milk_bottle(p, level=1.0):
    w, h = p.w, p.h
    rrect(p, 14, 6, w - 28, h - 60, 22, (0.92, 0.97, 1, 0.95), INK, 4)
    if level > 0:
        rrect(p, 18, 10, w - 36, (h - 72) * level, 18, WHITE, None)
    rrect(p, 10, h - 62, w - 20, 20, 8, hexc('#7ec8ff'), INK, 3)
    smooth(p, [(w / 2 - 18, h - 44), (w / 2 + 18, h - 44), (w / 2 + 10, h - 10), (w / 2, h - 4), (w / 2 - 10, h - 10)],
           hexc('#ffcf8a'), INK, 3)
    for k in range(3):
        line(p, [(w - 30, 30 + k * 28), (w - 20, 30 + k * 28)], hexc('#7ec8ff'), 3)


def juice_box(p, frame=1, straw=True):
    w, h = p.w, p.h
    level = max(0.0, 1 - (frame - 1) / 5.0)
    squash = (frame - 1) * 3
    rrect(p, 12 + squash, 8, w - 24 - 2 * squash, h - 40, 8, hexc('#ffb347'), INK, 4)
    rect(p, 20 + squash, 20, w - 40 - 2 * squash, (h - 70) * level, hexc('#ff7f2a'))
    circle(p, w / 2, h * 0.45, 16, hexc('#ffe066'), INK, 2)
    if straw:
        line(p, [(34, h - 34), (20, h - 4)], hexc('#ff5a8a'), 6)


def apple(p, frame=1, color=hexc('#ff4d4d'), bite_from=40, bite_step=70):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2 - 4
    if frame >= 6:
        apple_core(p, cx, cy, color)
        return
    smooth(p, [(cx, cy + 38), (cx + 36, cy + 40), (cx + 46, cy), (cx + 24, cy - 42), (cx, cy - 36),
               (cx - 24, cy - 42), (cx - 46, cy), (cx - 36, cy + 40)], color, INK, 4)
    line(p, [(cx, cy + 38), (cx + 4, cy + 54)], hexc('#7a4a22'), 5)
    ellipse(p, cx + 16, cy + 50, 12, 6, hexc('#4caf50'), INK, 2, angle=20)
    ellipse(p, cx - 20, cy + 18, 8, 12, (1, 1, 1, 0.45), None)
    bite_marks(p, frame, cx, cy, 44, bite_from, bite_step)


def bite_marks(p, frame, cx, cy, r, start=40, step=70):
    # frames 2 to 5: one more bite each, the first at the angle start (degrees
    # from the right, counter-clockwise); the last frame is drawn by the food
    if frame <= 1 or frame >= 6:
        return
    c = p.c
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    for b in range(frame - 1):
        a = math.radians(start + b * step)
        circle(p, cx + r * math.cos(a), cy + r * math.sin(a), r * 0.55, BLACK, None)
    c.restore()


def apple_core(p, cx, cy, color):
    # what is left of an eaten apple: skin at both ends, the pale core, seeds
    flesh = hexc('#fff3d6')
    smooth(p, [(cx - 20, cy + 36), (cx + 20, cy + 36), (cx + 9, cy + 14), (cx + 11, cy - 14),
               (cx + 22, cy - 36), (cx - 22, cy - 36), (cx - 11, cy - 14), (cx - 9, cy + 14)], flesh, INK, 4)
    smooth(p, [(cx - 22, cy + 40), (cx, cy + 30), (cx + 22, cy + 40), (cx + 12, cy + 46), (cx - 12, cy + 46)],
           color, INK, 3)
    smooth(p, [(cx - 24, cy - 38), (cx, cy - 30), (cx + 24, cy - 38), (cx + 12, cy - 44), (cx - 12, cy - 44)],
           color, INK, 3)
    line(p, [(cx, cy + 44), (cx + 4, cy + 56)], hexc('#7a4a22'), 5)
    ellipse(p, cx + 14, cy + 52, 10, 5, hexc('#4caf50'), INK, 2, angle=20)
    for dx, dy in ((-4, 6), (4, -2), (-3, -10)):
        ellipse(p, cx + dx, cy + dy, 3, 5, hexc('#5a3212'), None)


def banana(p, frame=1):
    w, h = p.w, p.h
    if frame >= 6:
        banana_peel(p)
        return
    c = p.c
    c.move_to(12, 70)
    c.curve_to(28, 16, 100, 4, 128, 52)
    c.line_to(122, 64)
    c.curve_to(98, 32, 42, 34, 22, 80)
    c.close_path()
    paint(c, hexc('#ffe14d'), INK, 4)
    curve(p, [(30, 64), (60, 34), (96, 28), (118, 48)], hexc('#f5c400'), 4)
    ellipse(p, 16, 74, 6, 6, hexc('#7a5a22'), None)
    rrect(p, 120, 52, 14, 22, 5, hexc('#a8c94a'), INK, 3)
    if frame > 1:
        c.save()
        c.set_operator(cairo.OPERATOR_CLEAR)
        for b in range(frame - 1):
            circle(p, 14 + b * 26, h * 0.62 - b * 12, 24, BLACK, None)
        c.restore()


def banana_peel(p):
    # the eaten banana: its stalk end with three strips of peel hanging open
    w, h = p.w, p.h
    yellow, inner = hexc('#ffe14d'), hexc('#fff6c2')
    cx, top = w * 0.5, h - 14
    for dx, droop in ((-34, 0), (34, 0), (0, 8)):
        smooth(p, [(cx - 8, top - 16), (cx + 8, top - 16), (cx + dx + 10, 22 + droop), (cx + dx, 12 + droop),
                   (cx + dx - 10, 22 + droop)], yellow if dx else inner, INK, 3)
    rrect(p, cx - 12, top - 24, 24, 18, 8, yellow, INK, 3)
    line(p, [(cx, top - 6), (cx + 2, top + 8)], hexc('#7a5a22'), 5)


def cookie(p, frame=1, bite_from=40, bite_step=70):
    w, h = p.w, p.h
    if frame >= 6:
        # the eaten cookie: a few crumbs
        rnd = random.Random('crumbs')
        for _ in range(6):
            circle(p, w / 2 + rnd.uniform(-26, 26), h * 0.3 + rnd.uniform(-12, 12), rnd.uniform(4, 8),
                   hexc('#d99a4e'), INK, 2)
        return
    circle(p, w / 2, h / 2, min(w, h) / 2 - 6, hexc('#d99a4e'), INK, 4)
    rnd = random.Random('cookie')
    for _ in range(7):
        circle(p, w / 2 + rnd.uniform(-30, 30), h / 2 + rnd.uniform(-30, 30), 5, hexc('#5a3212'), None)
    bite_marks(p, frame, w / 2, h / 2, min(w, h) / 2 - 6, bite_from, bite_step)


def porridge_bowl(p, level=1.0):
    w, h = p.w, p.h
    if level > 0:
        ellipse(p, w / 2, h * 0.55, (w / 2 - 14) * (0.5 + 0.5 * level), 14 * (0.5 + 0.5 * level),
                hexc('#ffe7b0'), INK, 2)
        circle(p, w / 2 + 10, h * 0.58, 6 * level + 1, hexc('#ff6b8a'), None)
    c = p.c
    c.move_to(8, h * 0.55)
    c.curve_to(12, 0, w - 12, 0, w - 8, h * 0.55)
    c.close_path()
    paint(c, hexc('#7ac7ff'), INK, 4)
    ellipse(p, w / 2, h * 0.3, 16, 10, WHITE, None, alpha=0.6)


# ---------------------------------------------------------------- clothes

def onesie(p, color, pattern=0, rnd=None):
    w, h = p.w, p.h
    cx = w / 2
    smooth(p, [(cx - 40, h - 6), (cx + 40, h - 6), (cx + 105, h - 50), (cx + 90, h - 100), (cx + 70, h - 90),
               (cx + 72, 60), (cx + 30, 8), (cx - 30, 8), (cx - 72, 60), (cx - 70, h - 90), (cx - 90, h - 100),
               (cx - 105, h - 50)], color, INK, 4)
    curve(p, [(cx - 36, h - 8), (cx, h - 34), (cx + 36, h - 8)], darker(color, 0.25), 4)
    deco = pattern % 4
    if deco == 0:
        star(p, cx, h * 0.5, 28, hexc('#ffe066'), INK, 2)
    elif deco == 1:
        heart(p, cx, h * 0.5, 22, hexc('#ff6b8a'), INK, 2)
    elif deco == 2:
        for i in range(3):
            line(p, [(cx - 60, h * 0.3 + i * 40), (cx + 60, h * 0.3 + i * 40)], lighter(color, 0.5), 8)
    else:
        for i in range(8):
            circle(p, cx - 50 + (i % 4) * 33, h * 0.35 + (i // 4) * 55, 7, WHITE, None)
    for k in range(3):
        circle(p, cx - 14 + k * 14, 30, 4, WHITE, INK, 1.5)


def cap(p, color, pattern=0):
    w, h = p.w, p.h
    c = p.c
    c.move_to(12, 24)
    c.curve_to(16, h + 10, w - 16, h + 10, w - 12, 24)
    c.close_path()
    paint(c, color, INK, 4)
    rrect(p, 6, 8, w - 12, 30, 14, lighter(color, 0.4), INK, 3)
    if pattern % 3 == 0:
        circle(p, w / 2, h - 10, 14, WHITE, INK, 3)
    elif pattern % 3 == 1:
        for sx in (-1, 1):
            ellipse(p, w / 2 + sx * 60, h - 30, 18, 24, color, INK, 3)
            ellipse(p, w / 2 + sx * 60, h - 32, 9, 13, hexc('#ffb3c7'), None)
    else:
        star(p, w / 2, h * 0.6, 20, hexc('#ffe066'), INK, 2)


def teether(p, color, kind=0):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2
    k = kind % 3
    if k == 0:   # pacifier
        ellipse(p, cx, cy, 30, 22, color, INK, 3)
        circle(p, cx, cy, 10, lighter(color, 0.5), INK, 2)
        arc(p, cx, cy - 20, 14, 200, 340, INK, 4)
    elif k == 1:  # ring
        circle(p, cx, cy, 28, None, color, 12)
        circle(p, cx, cy, 28, None, INK, 2)
        circle(p, cx, cy + 28, 8, lighter(color, 0.5), INK, 2)
    else:         # star teether
        star(p, cx, cy, 30, color, INK, 3, inner=0.55)
        circle(p, cx, cy, 8, WHITE, None)


def skirt_half(y, waist, flare):
    """About half the skirt's width at height y: 44 at the waist, flare at the hem (y 14)."""
    return 44 + (flare - 44) * (waist - 6 - y) / (waist - 20)


def gown_dress(p, color, style, trim):
    """Level 8 dress: bodice from y 591 up, waist at 591 of a 320 x 680 canvas."""
    w, h = p.w, p.h
    cx, waist = 160 - 3, 591
    flare = (150, 120, 160, 100, 140, 155, 110, 145, 130, 158)[style]
    top_w = 48
    smooth(p, [(cx - top_w, h - 8), (cx, h - 18), (cx + top_w, h - 8), (cx + 46, waist + 10),
               (cx + 44, waist - 6), (cx + flare, 14), (cx + flare * 0.5, 4), (cx, 10),
               (cx - flare * 0.5, 4), (cx - flare, 14), (cx - 44, waist - 6), (cx - 46, waist + 10)],
           color, INK, 4)
    if style % 3 == 0:
        for i in range(5):
            curve(p, [(cx - flare * 0.9 + i * flare * 0.45, 20), (cx - 30 + i * 15, waist - 40)], darker(color, 0.15), 3)
    elif style % 3 == 1:
        # bands across the skirt, each as wide as the skirt where it runs
        for i in range(4):
            y = 80 + i * 110
            half = skirt_half(y, waist, flare) - 6
            line(p, [(cx - half, y), (cx + half, y)], trim, 6)
    else:
        rnd = random.Random('dress%d' % style)
        for _ in range(18):
            yy = rnd.uniform(40, waist - 40)
            spread = skirt_half(yy, waist, flare)
            star(p, cx + rnd.uniform(-spread * 0.8, spread * 0.8), yy, 8, trim, None, points=5)
    curve(p, [(cx - top_w + 4, h - 14), (cx, h - 30), (cx + top_w - 4, h - 14)], trim, 4)
