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


def temp_gun(p):
    w, h = p.w, p.h
    poly(p, [(90, 40), (125, 40), (135, 120), (100, 120)], hexc('#3a9bdc'), INK, 3)
    rrect(p, 10, 105, 150, 85, 30, hexc('#e9f6ff'), INK, 4)
    poly(p, [(10, 175), (-0, 200), (25, 205), (40, 185)], hexc('#3a9bdc'), INK, 3)
    rrect(p, 48, 122, 74, 36, 6, hexc('#c8f7c5'), INK, 3)   # display with the reading at (85, 140)
    circle(p, 140, 150, 8, hexc('#ff5a5a'), INK, 2)


def oximeter(p):
    w, h = p.w, p.h
    rrect(p, 10, 10, w - 20, h - 40, 40, hexc('#ffffff'), INK, 4)
    rrect(p, 30, 60, w - 60, 190, 16, hexc('#c8f7c5'), INK, 3)   # light screen: the readings are black
    rrect(p, 60, h - 50, w - 120, 45, 18, hexc('#ff8fb1'), INK, 4)  # finger clip
    text(p, 52, 240, 'SpO2', 14, hexc('#2f6b3a'), None, bold=True, anchor='l')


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
    w, h = p.w, p.h          # cable from the top-left (anchor 0.2, 1.0) to the head
    curve(p, [(44, h - 4), (70, h - 50), (130, h - 60), (170, 80)], hexc('#555a66'), 8)
    c = p.c
    c.save()
    c.translate(175, 50)
    c.rotate(math.radians(-20))
    rrect(p, -25, -40, 50, 80, 14, hexc('#e8eef7'), INK, 4)
    rrect(p, -28, -48, 56, 18, 8, hexc('#7d8aa0'), INK, 3)
    c.restore()


def sonogram(p):
    w, h = p.w, p.h
    rect(p, 0, 0, w, h, hexc('#0b0b10'))
    c = p.c
    c.move_to(w / 2, h - 4)
    c.arc_negative(w / 2, h - 4, h - 10, math.radians(-40), math.radians(-140))
    c.close_path()
    c.set_source_rgb(0.22, 0.22, 0.26)
    c.fill()
    ellipse(p, w / 2 + 8, h * 0.38, 36, 24, (0.85, 0.85, 0.85), None)
    circle(p, w / 2 - 26, h * 0.45, 17, (0.9, 0.9, 0.9), None)


def glass(p, level=1.0):
    w, h = p.w, p.h
    if level > 0:
        poly(p, [(14, 12), (w - 14, 12), (w - 10, 12 + (h - 30) * level), (10, 12 + (h - 30) * level)],
             hexc('#9ad9ff'), None)
    poly(p, [(6, h - 8), (w - 6, h - 8), (w - 14, 6), (14, 6)], (0.85, 0.95, 1, 0.35), INK, 3)
    line(p, [(22, h - 20), (26, 24)], WHITE, 5, alpha=0.7)


def gown(p, state=0, color=hexc('#7fc8e8')):
    """Hospital gown; state 0 closed, 1 half open, 2 open over the belly."""
    w, h = p.w, p.h
    cx = w / 2
    gap = (0, 40, 95)[state]
    for sx in (-1, 1):
        pts = [(cx + sx * gap * 0.4, h - 60), (cx + sx * 95, h - 20), (cx + sx * 185, h - 120),
               (cx + sx * 150, h - 190), (cx + sx * 120, h - 170), (cx + sx * 150, 10),
               (cx + sx * (gap + 4), 10), (cx + sx * (gap * 0.9 + 2), h * 0.5)]
        poly(p, pts, color, INK, 4)
        for k in range(3):
            circle(p, cx + sx * (gap * 0.7 + 45), 120 + k * 120, 6, WHITE, INK, 2)
    for k in range(4):
        line(p, [(cx - 140, 80 + k * 100), (cx - 100, 80 + k * 100)], lighter(color, 0.4), 4)
    if state == 0:   # the round belly under the closed gown (the belly's centre is 184, 236 here)
        arc(p, cx - 6, 236, 112, 200, 340, darker(color, 0.18), 4)
        arc(p, cx - 6, 236, 112, 20, 160, lighter(color, 0.4), 4)


def towel_cloth(p, color=hexc('#ffb0c8')):
    w, h = p.w, p.h
    smooth(p, [(10, 20), (w - 20, 8), (w - 8, h - 30), (w / 2, h - 8), (14, h - 20)], color, INK, 4)
    for k in range(3):
        line(p, [(30 + k * 30, 30), (40 + k * 30, h - 30)], lighter(color, 0.4), 4)


def iv_stand(p):
    """Drip stand of 168 x 700: the pole at x 84, the bag hanging high on the
    right (100..150 x 590..680), clear of the heart bar beside it."""
    w, h = p.w, p.h
    grey = hexc('#a0a8b8')
    line(p, [(84, 24), (84, 690)], grey, 10)
    line(p, [(30, 24), (138, 24)], grey, 10)
    for x in (34, 134):
        circle(p, x, 14, 9, darker(grey, 0.3), INK, 2)
    line(p, [(84, 690), (125, 690)], grey, 8)
    line(p, [(125, 690), (125, 678)], INK, 3)
    rrect(p, 100, 590, 50, 90, 12, (0.85, 0.95, 1, 0.95), INK, 3)
    rrect(p, 104, 594, 42, 52, 9, hexc('#9fd8ff'))
    text(p, 125, 656, '+', 26, hexc('#ff5a5a'), None)
    rect(p, 120, 582, 10, 10, hexc('#d8e6f2'), INK, 2)


def injection(p):
    """The drip line of 180 x 580 hanging from (90, 522): the tube from the
    bag comes down on the left and ends in a syringe lying near the bottom,
    its barrel at (130, 27) and the needle's tip at (168, 27)."""
    rrect(p, 69, 536, 12, 32, 4, (0.85, 0.95, 1, 0.95), INK, 2)
    line(p, [(75, 568), (75, 578)], INK, 3)
    tube = [(75, 536), (70, 430), (62, 300), (64, 170), (80, 74), (108, 40)]
    curve(p, tube, INK, 7)
    curve(p, tube, hexc('#d8f0ff'), 3)
    rect(p, 100, 13, 5, 28, hexc('#8b97ad'), INK, 2)       # thumb rest
    rect(p, 104, 23, 10, 8, hexc('#c9d2e3'), INK, 2)       # plunger
    rrect(p, 112, 16, 36, 22, 4, (0.95, 0.98, 1, 1), INK, 3)
    rect(p, 126, 19, 20, 16, hexc('#7fc8ff'))
    for x in (120, 128, 136, 144):
        line(p, [(x, 33), (x, 38)], INK, 1.5)
    rect(p, 148, 22, 6, 10, hexc('#c9d2e3'), INK, 2)       # hub
    line(p, [(154, 27), (168, 27)], hexc('#6b7489'), 2.5)  # needle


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


def juice_box(p, frame=1):
    w, h = p.w, p.h
    level = max(0.0, 1 - (frame - 1) / 5.0)
    squash = (frame - 1) * 3
    rrect(p, 12 + squash, 8, w - 24 - 2 * squash, h - 40, 8, hexc('#ffb347'), INK, 4)
    rect(p, 20 + squash, 20, w - 40 - 2 * squash, (h - 70) * level, hexc('#ff7f2a'))
    circle(p, w / 2, h * 0.45, 16, hexc('#ffe066'), INK, 2)
    # the straw leans left: held on the baby's right, its tip reaches the mouth
    line(p, [(34, h - 34), (20, h - 4)], hexc('#ff5a8a'), 6)


def apple(p, frame=1, color=hexc('#ff4d4d')):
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
    bite_marks(p, frame, cx, cy, 44)


def bite_marks(p, frame, cx, cy, r):
    # frames 2 to 5: one more bite each; the last frame is drawn by the food
    if frame <= 1 or frame >= 6:
        return
    c = p.c
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    for b in range(frame - 1):
        a = math.radians(40 + b * 70)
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
    smooth(p, [(10, h * 0.6), (w * 0.5, 12), (w - 10, h * 0.55), (w - 16, h * 0.7), (w * 0.5, 34), (22, h * 0.72)],
           hexc('#ffe14d'), INK, 4)
    line(p, [(w - 14, h * 0.62), (w - 4, h * 0.72)], hexc('#7a5a22'), 5)
    if frame > 1:
        c = p.c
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


def cookie(p, frame=1):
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
    bite_marks(p, frame, w / 2, h / 2, min(w, h) / 2 - 6)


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
