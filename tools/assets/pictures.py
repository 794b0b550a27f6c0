"""Every picture the game names, with its size and its drawing.

Sections: registry; shared frame and menus; level 1 check-up; level 2
kitchen; level 3 room decoration; level 4 newborn; level 5 bath; level 6
baby care; level 7 feeding; level 8 dress-up; particle textures.

Sizes follow the layouts: where a child is placed at a fixed point of its
parent picture the parent is drawn around that point (comments give the
child positions each picture was sized for).
"""
import math
import random
from canvas import *
from figures import *
from items import *

PICTURES = []          # (name, width, height, draw function)


def pic(name, w, h):
    def deco(fn):
        PICTURES.append((name, w, h, fn))
        return fn
    return deco


def add(name, w, h, fn, **kw):
    PICTURES.append((name, w, h, lambda p: fn(p, **kw)))


def add_item(name, w, h, fn, **kw):
    add(name, w, h, fn, **kw)


def add_icon(name, fn, w, h, bg=None, **kw):
    def draw(p):
        if bg:
            circle(p, p.w / 2, p.h / 2, min(p.w, p.h) / 2 - 3, bg, None)
        icon(p, fn, w, h, **kw)
    PICTURES.append((name, 100, 96, draw))


PALETTE = [hexc(c) for c in ('#ff6b8a', '#ffa23a', '#ffd93d', '#6bcb77', '#4d96ff',
                              '#9b5de5', '#00bbf9', '#f15bb5', '#8ac926', '#ff7f50')]


def background(p, top, bottom, seed, deco='bubbles'):
    rect(p, 0, 0, p.w, p.h, vgrad(p.h, 0, top, bottom))
    rnd = random.Random(seed)
    if deco == 'bubbles':
        for _ in range(26):
            circle(p, rnd.uniform(0, p.w), rnd.uniform(0, p.h), rnd.uniform(8, 40), (1, 1, 1, 0.25), None)
    elif deco == 'hearts':
        for _ in range(22):
            heart(p, rnd.uniform(0, p.w), rnd.uniform(0, p.h), rnd.uniform(8, 22), (1, 1, 1, 0.35), None)


def room(p, wall, floor_, seed, window=True, floor_y=300):
    rect(p, 0, floor_y, p.w, p.h - floor_y, vgrad(p.h, floor_y, lighter(wall, 0.2), wall))
    rect(p, 0, 0, p.w, floor_y, vgrad(floor_y, 0, floor_, darker(floor_, 0.2)))
    line(p, [(0, floor_y), (p.w, floor_y)], darker(wall, 0.35), 6)
    rnd = random.Random(seed)
    for i in range(0, p.w, 64):
        line(p, [(i, 0), (i + 30, floor_y)], darker(floor_, 0.12), 3)
    if window:
        rrect(p, 470, 620, 220, 250, 12, hexc('#bfe8ff'), darker(wall, 0.5), 8)
        line(p, [(580, 620), (580, 870)], darker(wall, 0.5), 6)
        line(p, [(470, 745), (690, 745)], darker(wall, 0.5), 6)
        circle(p, 520, 820, 22, hexc('#fff3a0'), None)
        ellipse(p, 640, 680, 40, 16, WHITE, None)


def rounded_clip(p, x, y, w, h, r):
    """Clips what follows to a rounded rectangle (undone by the caller's restore)."""
    rrect_path(p.c, x, y, w, h, r)
    p.c.clip()


# ---------------------------------------------------------------- shared frame and menus

@pic('Icon-29.png', 29, 29)
def _(p):
    circle(p, 14.5, 14.5, 12, hexc('#ff4f7b'), WHITE, 3)


@pic('Menu.png', 90, 90)
def _(p):
    round_button(p, hexc('#ff8a3d'))
    for k in (-16, 0, 16):
        rrect(p, 26, 45 + k - 4, 38, 9, 4, WHITE, INK, 2)


@pic('btnMoreApp.png', 100, 100)
def _(p):
    round_button(p, hexc('#5ac8fa'))
    for i, j in ((0, 0), (1, 0), (0, 1), (1, 1)):
        rrect(p, 29 + i * 23, 29 + j * 23, 19, 19, 5, PALETTE[i + 2 * j], INK, 2)


@pic('btnhome.png', 100, 100)
def _(p):
    round_button(p, hexc('#6bcb77'))
    poly(p, [(25, 50), (50, 74), (75, 50)], hexc('#ff6b6b'), INK, 3)
    rect(p, 33, 26, 34, 26, WHITE, INK, 3)
    rect(p, 45, 26, 11, 16, hexc('#c98a3c'), INK, 2)


# The hint hand. Every level turns and places this one picture (a hint at
# -200 degrees nudges right towards a panel cell, one at -130 nudges down
# onto a prop or a cell; level 5's tap hand, the diaper spots' hands and the
# rub hands are not turned), so it is drawn pointing the one way that meets
# each subject after the level's rotation: 122 degrees, between the 160 the
# cells ask for and the 103 of level 5's tap knob, which lies almost straight
# above its hand. The fingertip sits 30 points left of the picture's centre,
# where a level places the hand, so a rub hand's finger rides its path on the
# rubbed spot. The wrist lies far below the centre: seen from there a subject
# off the hand's axis (the tap knob, the pan) lines up with the finger, and
# level 4's first hint, beside the mother's face, leaves her eyes clear.
HINT_HAND_ANGLE = 122
HINT_HAND_SCALE = 1.25        # fingertip to wrist 112 points
HINT_HAND_TIP = (-30, 0)      # the fingertip from the picture's centre


def hint_hand(p, tx, ty, angle=HINT_HAND_ANGLE, s=HINT_HAND_SCALE, skin=SKIN):
    """A friendly pointing hand, the index finger's tip at (tx, ty) pointing
    `angle` degrees (counter-clockwise from the right), drawn at scale `s`;
    names its 'fingertip' and its 'wrist' (90 s points apart)."""
    c = p.c
    c.save()
    c.translate(tx, ty)
    c.rotate(math.radians(angle - 90))   # drawn with the finger up, the tip at the origin
    c.scale(s, s)
    crease = darker(skin, 0.25)
    # a narrow cuff of the sleeve, with a white band
    rrect(p, -24, -106, 49, 17, 5, hexc('#5aa9e6'), INK, 3)
    rrect(p, -21, -100, 43, 5, 2.5, WHITE, None, 0, alpha=0.85)
    # the thumb peeks out beside the fist, tilted towards the finger
    ellipse(p, -19, -63, 8, 17, skin, INK, 3, angle=-28)
    # the fist, with the three curled fingers' knuckles along its top
    rrect(p, -21, -92, 46, 54, 17, skin, INK, 3)
    for x, y in ((6.5, -42), (14.5, -44), (21.5, -48)):
        ellipse(p, x, y, 6.5, 8, skin, INK, 2.5)
    curve(p, [(6, -55), (13, -58), (21, -61)], crease, 2)
    # the index finger, straight out of the fist, with its nail
    rrect(p, -9, -52, 17, 60, 8.5, skin, INK, 3)
    curve(p, [(-5, -30), (-0.5, -31.5), (4, -30)], crease, 2)
    rrect(p, -5, -8, 9, 12, 4, hexc('#ffe9e0'), crease, 1.5)
    p.region('fingertip', -7, -7, 14, 14)
    p.region('wrist', -21, -92, 42, 4)
    c.restore()


@pic('L2_hand.png', 136, 258)
def _(p):
    hint_hand(p, p.w / 2 + HINT_HAND_TIP[0], p.h / 2 + HINT_HAND_TIP[1])


@pic('RoundIndication.png', 110, 110)
def _(p):
    circle(p, 55, 55, 48, None, hexc('#fff36b'), 9)
    circle(p, 55, 55, 48, None, hexc('#ff8a3d'), 3)
    circle(p, 55, 55, 34, None, (1, 1, 1, 0.8), 4)


@pic('L6_black_layer.png', 768, 1024)
def _(p):
    rect(p, 0, 0, p.w, p.h, BLACK)


@pic('Exitpopup_BlackBg.png', 768, 1024)
def _(p):
    rect(p, 0, 0, p.w, p.h, BLACK)


@pic('ms_bg.png', 768, 1024)
def _(p):
    background(p, hexc('#ffd6ec'), hexc('#c9f0ff'), 'ms_bg', 'hearts')
    ellipse(p, 384, 60, 600, 200, hexc('#9be38a'), None)
    for x in (90, 640):
        circle(p, x, 860, 60, (1, 1, 1, 0.85), None)
        circle(p, x + 60, 870, 45, (1, 1, 1, 0.85), None)


@pic('ms_ch.png', 320, 680)
def _(p):
    # mother standing with the newborn in her arms; 40 points of room above
    # and below keep the picture's centre on the same spot of the drawing
    # while the whole crown of her hair fits in
    p.c.translate(0, 40)
    mom_torso(p, 160, 440, 1.0, hexc('#ff7fb0'), belly=0, arms=False, length=430)
    mom_head(p, 160, 510, 0.95)
    ellipse(p, 140, 300, 95, 55, hexc('#bfe3ff'), INK, 3, angle=15)
    baby_head(p, 205, 330, 38, eye_r=(7, 5), eye_dx=13, eye_y=-6, holes=False)
    for sx in (-1, 1):
        ellipse(p, 205 + sx * 13, 324, 6, 3, INK, None)
    for sx in (-1, 1):
        hand_shape(p, 160 + sx * 75, 280, 36, SKIN)


@pic('ms_playbtn.png', 200, 200)
def _(p):
    round_button(p, hexc('#4cd964'))
    poly(p, [(78, 55), (78, 145), (150, 100)], WHITE, INK, 4)


@pic('ms_title.png', 460, 190)
def _(p):
    rrect(p, 10, 10, 440, 170, 50, hexc('#fff0f7'), hexc('#ff6b8a'), 8)
    text(p, 230, 115, 'Velmora', 78, hexc('#ff5c93'), INK, 7)
    text(p, 230, 45, 'Mom & Baby Care', 32, hexc('#4d96ff'), INK, 4)
    for x in (40, 420):
        heart(p, x, 150, 14)


@pic('LevelscreenBg.png', 768, 1024)
def _(p):
    background(p, hexc('#d7f3ff'), hexc('#ffe3f1'), 'ls_bg', 'bubbles')
    text(p, 384, 955, 'Choose a level', 48, hexc('#ffffff'), hexc('#ff5c93'), 7)


# The level cards: each level's picture fills most of its card, so a child
# who cannot read finds the level by what it is about; the number stands
# beside it with room to spare inside the card's edge.
CARD_W, CARD_H = 240, 180
ICON_X, ICON_Y, ICON_S = 16, 20, 140        # the white window of the picture
NUMBER_X = 199                              # the middle of the number's column


def level_card(p, n):
    col = PALETTE[(n - 1) % len(PALETTE)]
    rrect(p, 6, 2, p.w - 12, p.h - 8, 30, darker(col, 0.35), None)
    rrect(p, 6, 8, p.w - 12, p.h - 12, 30, col, INK, 4)
    gloss(p, 6, 8, p.w - 12, p.h - 12, 30)
    rrect(p, ICON_X, ICON_Y, ICON_S, ICON_S, 22, WHITE, INK, 3)
    c = p.c
    c.save()
    rounded_clip(p, ICON_X + 2, ICON_Y + 2, ICON_S - 4, ICON_S - 4, 20)
    c.save()
    c.translate(ICON_X, ICON_Y)
    c.scale(ICON_S / 100.0, ICON_S / 100.0)
    LEVEL_ICONS[n](p)
    c.restore()
    c.restore()
    fit_text(p, NUMBER_X, 132, 'Level', 22, 50, fill=WHITE, stroke=INK, lw=3)
    text(p, NUMBER_X, 76, str(n), 62, hexc('#ffef5e'), INK, 6)


# Each icon draws in a 100 x 100 box (y up) that the card scales to its window.

def inked(p, pts, color, lw):
    """A tube or string: a dark edge with its colour inside."""
    curve(p, pts, INK, lw + 4)
    curve(p, pts, color, lw)


def icon_checkup(p):
    # a stethoscope listening to a heart, and a red cross
    heart(p, 62, 44, 30, hexc('#ff6b8a'), INK, 3)
    ellipse(p, 50, 50, 7, 10, (1, 1, 1, 0.5), None)
    blue = hexc('#3f6fd8')
    inked(p, [(20, 90), (18, 72), (30, 58), (38, 56)], blue, 5)
    inked(p, [(46, 90), (48, 72), (40, 58), (38, 56)], blue, 5)
    inked(p, [(38, 56), (30, 40), (36, 22), (52, 18), (62, 30)], blue, 5)
    for x in (20, 46):
        circle(p, x, 91, 5, hexc('#b0b8c8'), INK, 2.5)
    circle(p, 64, 34, 14, hexc('#c9d2e3'), INK, 3)
    circle(p, 64, 34, 8, hexc('#8b97ad'), INK, 2)
    circle(p, 84, 84, 13, WHITE, INK, 2.5)
    rect(p, 81, 75, 6, 18, hexc('#ff3d5a'))
    rect(p, 75, 81, 18, 6, hexc('#ff3d5a'))


def basin(p, left, right, top, bottom, r, color):
    """A pot's or a tub's body: straight sides rounding into a flat bottom."""
    c = p.c
    c.move_to(left, top)
    c.line_to(right, top)
    c.curve_to(right, bottom + 10, right - r * 0.3, bottom, right - r, bottom)
    c.line_to(left + r, bottom)
    c.curve_to(left + r * 0.3, bottom, left, bottom + 10, left, top)
    c.close_path()
    paint(c, color, INK, 3)


def icon_kitchen(p):
    # a pot of soup on the boil with a wooden spoon in it
    for k, x in enumerate((34, 50, 66)):
        curve(p, [(x, 66), (x - 6, 76), (x + 4, 86), (x - 2, 96)], hexc('#9fb8d0'), 4)
    line(p, [(60, 58), (84, 92)], INK, 9)
    line(p, [(60, 58), (84, 92)], hexc('#d9a066'), 5)
    ellipse(p, 86, 95, 5, 7, hexc('#d9a066'), INK, 2, angle=-35)
    for sx in (-1, 1):
        rrect(p, 50 + sx * 40 - 8, 44, 16, 9, 4, hexc('#5a5f6e'), INK, 2.5)
    basin(p, 14, 86, 58, 12, 20, hexc('#ff5a4f'))
    ellipse(p, 50, 58, 37, 9, hexc('#ff8a3d'), INK, 3)
    for x, y, col in ((38, 58, '#6bcb77'), (52, 60, '#ffd93d'), (62, 57, '#ff3d5a')):
        circle(p, x, y, 3.5, hexc(col), INK, 1.5)
    rrect(p, 22, 26, 10, 24, 5, (1, 1, 1, 0.4), None)


def icon_party(p):
    # bunting across the top, three balloons and confetti
    line(p, [(-2, 92), (50, 80), (102, 92)], INK, 2)
    for i, x in enumerate((10, 30, 50, 70, 90)):
        y = 92 - 12 * (1 - abs(x - 50) / 52.0)
        poly(p, [(x - 8, y + 1), (x + 8, y + 1), (x, y - 14)], PALETTE[(i * 3) % 10], INK, 2)
    for (x, y, col) in ((30, 50, '#ff4f6a'), (72, 48, '#4d96ff'), (51, 60, '#ffd93d')):
        curve(p, [(x, y - 19), (x + 4, y - 30), (x - 2, 20), (50, 6)], INK, 1.5)
        ellipse(p, x, y, 15, 19, hexc(col), INK, 3)
        poly(p, [(x - 4, y - 22), (x + 4, y - 22), (x, y - 18)], hexc(col), INK, 1.5)
        ellipse(p, x - 6, y + 7, 3.5, 6, (1, 1, 1, 0.6), None, angle=-20)
    rnd = random.Random('confetti')
    for _ in range(9):
        x, y = rnd.uniform(8, 92), rnd.uniform(8, 72)
        if abs(x - 50) < 32 and y > 26:
            continue
        rect(p, x, y, 5, 3, PALETTE[rnd.randrange(10)])


def icon_newborn(p):
    # a newborn asleep, wrapped in its blanket
    blanket = hexc('#bfe3ff')
    ellipse(p, 56, 40, 38, 28, blanket, INK, 3, angle=20)
    baby_head(p, 40, 60, 24, holes=False, features=False, curl=None)
    curve(p, [(36, 82), (40, 88), (46, 86), (44, 81)], HAIR, 3)
    # the blanket's fold under the chin
    smooth(p, [(22, 44), (40, 40), (62, 50), (74, 64), (70, 40), (46, 22), (24, 30)], lighter(blanket, 0.3), INK, 3)
    for sx in (-1, 1):
        arc(p, 40 + sx * 9, 60, 5, 200, 340, INK, 2.5)
        ellipse(p, 40 + sx * 14, 52, 5, 3, CHEEK, None, alpha=0.7)
    ellipse(p, 40, 49, 3, 2, darker(BABY_SKIN, 0.2), None)
    heart(p, 82, 84, 10)


def icon_bath(p):
    # a bathtub full of foam with a duck on it
    for x, y, r in ((24, 58, 11), (38, 64, 13), (56, 62, 12), (72, 60, 11), (30, 70, 8), (64, 72, 9)):
        circle(p, x, y, r, WHITE, hexc('#7fc8ff'), 2.5)
    # the duck
    ellipse(p, 52, 74, 14, 9, hexc('#ffd93d'), INK, 2.5)
    circle(p, 60, 86, 8, hexc('#ffd93d'), INK, 2.5)
    poly(p, [(66, 88), (75, 85), (66, 82)], hexc('#ff8a3d'), INK, 1.5)
    circle(p, 61, 88, 1.8, INK, None)
    basin(p, 6, 94, 56, 20, 30, hexc('#7fc8ff'))
    rrect(p, 2, 52, 96, 8, 4, hexc('#e9f6ff'), INK, 2.5)
    for x in (26, 74):
        rrect(p, x - 5, 8, 10, 14, 4, hexc('#c9d2e3'), INK, 2)
    for x, y in ((84, 90), (90, 76), (14, 86)):
        circle(p, x, y, 4, (1, 1, 1, 0.9), hexc('#7fc8ff'), 1.5)


def icon_babycare(p):
    # a fresh diaper with its tabs, and a bottle of baby powder
    c = p.c
    c.move_to(12, 72)
    c.line_to(76, 72)
    c.curve_to(76, 54, 66, 50, 56, 26)
    c.curve_to(52, 18, 36, 18, 32, 26)
    c.curve_to(22, 50, 12, 54, 12, 72)
    c.close_path()
    paint(c, WHITE, INK, 3)
    rrect(p, 11, 64, 66, 9, 4, hexc('#9ad9ff'), INK, 2)
    for x in (10, 78):
        rrect(p, x - 7, 54, 14, 12, 4, hexc('#ffd93d'), INK, 2)
    curve(p, [(22, 58), (44, 30), (66, 58)], hexc('#9ad9ff'), 2)
    star(p, 44, 48, 7, hexc('#ffb3c7'), None)
    # the powder bottle
    rrect(p, 74, 14, 20, 34, 6, hexc('#ffb3c7'), INK, 2.5)
    rrect(p, 77, 47, 14, 7, 2, WHITE, INK, 2)
    circle(p, 84, 30, 4, WHITE, None)
    for x, y in ((80, 60), (88, 63), (84, 68)):
        circle(p, x, y, 2, (0.85, 0.85, 0.9), None)


def icon_feeding(p):
    # a baby's bottle of milk beside a bowl of porridge with its spoon
    rrect(p, 12, 10, 28, 56, 10, (0.92, 0.97, 1, 1), INK, 3)
    rrect(p, 15, 13, 22, 36, 8, WHITE, None)
    for k in range(3):
        line(p, [(32, 22 + k * 10), (37, 22 + k * 10)], hexc('#7ec8ff'), 2)
    rrect(p, 9, 64, 34, 9, 4, hexc('#7ec8ff'), INK, 2.5)
    smooth(p, [(18, 72), (34, 72), (30, 86), (26, 92), (22, 86)], hexc('#ffcf8a'), INK, 2.5)
    line(p, [(64, 44), (92, 82)], INK, 7)
    line(p, [(64, 44), (92, 82)], hexc('#ff8fb1'), 3.5)
    ellipse(p, 70, 40, 16, 5, hexc('#ffe7b0'), INK, 2)
    c = p.c
    c.move_to(48, 40)
    c.curve_to(50, 14, 90, 14, 92, 40)
    c.close_path()
    paint(c, hexc('#6bcb77'), INK, 3)
    circle(p, 76, 42, 3, hexc('#ff6b8a'), None)


def icon_dressup(p):
    # a party dress on a hanger, with a sparkle
    curve(p, [(50, 84), (50, 90), (56, 94), (60, 90)], INK, 3)
    poly(p, [(50, 84), (22, 74), (78, 74)], None, INK, 3)
    col = hexc('#c77dff')
    for sx in (-1, 1):
        line(p, [(50 + sx * 10, 62), (50 + sx * 14, 75)], darker(col, 0.2), 3)
    smooth(p, [(38, 64), (50, 60), (62, 64), (60, 48), (62, 44), (88, 10), (70, 6), (50, 8), (30, 6),
               (12, 10), (38, 44), (40, 48)], col, INK, 3)
    for x, y in ((40, 24), (58, 30), (50, 16), (30, 14), (70, 16), (47, 36)):
        circle(p, x, y, 2.5, WHITE, None)
    rrect(p, 37, 43, 26, 6, 3, hexc('#ff5a8a'), INK, 2)
    for sx in (-1, 1):
        poly(p, [(50, 46), (50 + sx * 9, 52), (50 + sx * 9, 40)], hexc('#ff5a8a'), INK, 1.5)
    star(p, 84, 86, 9, hexc('#ffd93d'), INK, 2)
    star(p, 16, 58, 6, hexc('#ffd93d'), INK, 1.5)


LEVEL_ICONS = {1: icon_checkup, 2: icon_kitchen, 3: icon_party, 4: icon_newborn, 5: icon_bath,
               6: icon_babycare, 7: icon_feeding, 8: icon_dressup}


for _n in range(1, 9):
    add('ls_level_%d.png' % _n, CARD_W, CARD_H, level_card, n=_n)


@pic('loading_bg.png', 768, 1024)
def _(p):
    background(p, hexc('#ffe7f3'), hexc('#d8f1ff'), 'loading', 'hearts')


@pic('loading_Loading.png', 300, 80)
def _(p):
    text(p, 150, 40, 'Loading...', 52, hexc('#ff5c93'), WHITE, 6)


@pic('loading_progress2.jpg', 500, 50)
def _(p):
    rect(p, 0, 0, p.w, p.h, hexc('#ffe7f3'))
    rrect(p, 2, 2, 496, 46, 22, hexc('#6b3b5a'), hexc('#ff5c93'), 4)


@pic('loading_progress1.jpg', 488, 38)
def _(p):
    rect(p, 0, 0, p.w, p.h, hgrad(0, p.w, hexc('#ffd93d'), hexc('#ff5c93')))
    for x in range(-40, p.w, 40):
        poly(p, [(x, 0), (x + 20, 0), (x + 40, p.h), (x + 20, p.h)], (1, 1, 1, 0.25), None)


@pic('LevelDone_BG.png', 560, 480)
def _(p):
    rrect(p, 6, 6, 548, 420, 50, hexc('#fff4c2'), hexc('#ff9f1c'), 10)
    rrect(p, 28, 28, 504, 376, 36, None, hexc('#ffd166'), 4)
    for x in (60, 500):
        heart(p, x, 380, 16)


@pic('LevelDone_Star.png', 170, 160)
def _(p):
    star(p, 85, 78, 76, hexc('#ffd93d'), INK, 5, inner=0.5)
    star(p, 85, 78, 44, hexc('#fff3a0'), None, inner=0.5)


@pic('LevelDone_done.png', 400, 110)
def _(p):
    text(p, 200, 55, 'Well done!', 68, hexc('#ff5c93'), INK, 7)


def icon_button(p, color, symbol):
    round_button(p, color)
    cx, cy = p.w / 2, p.h / 2
    if symbol == 'home':
        poly(p, [(cx - 32, cy), (cx, cy + 30), (cx + 32, cy)], hexc('#ff6b6b'), INK, 3)
        rect(p, cx - 22, cy - 28, 44, 30, WHITE, INK, 3)
    elif symbol == 'restart':
        arc(p, cx, cy, 28, 40, 330, WHITE, 10)
        poly(p, [(cx + 16, cy + 10), (cx + 42, cy + 16), (cx + 30, cy - 8)], WHITE, INK, 2)
    else:
        for i, j in ((0, 0), (1, 0), (0, 1), (1, 1)):
            rrect(p, cx - 28 + i * 30, cy - 28 + j * 30, 26, 26, 6, PALETTE[i + 2 * j], INK, 2)


add('LevelDone_Home.png', 120, 120, icon_button, color=hexc('#6bcb77'), symbol='home')
add('LevelDone_Moreapps.png', 120, 120, icon_button, color=hexc('#5ac8fa'), symbol='more')
add('LevelDone_Restart.png', 120, 120, icon_button, color=hexc('#ff9f1c'), symbol='restart')


@pic('Exitpopup_TitleText.png', 620, 170)
def _(p):
    rrect(p, 6, 6, 608, 158, 40, hexc('#fff0f7'), hexc('#ff5c93'), 8)
    text(p, 310, 85, 'Do you want to exit?', 44, hexc('#4d3a7a'), WHITE, 4)


def answer_button(p, color, mark, label):
    """The popup's yes or no: a pill with a big tick or cross in a white
    badge, read without reading, and the word beside it, small."""
    w, h = p.w, p.h
    rrect(p, 4, 2, w - 8, h - 8, (h - 8) / 2, darker(color, 0.35), None)
    rrect(p, 4, 6, w - 8, h - 10, (h - 10) / 2, color, INK, 3)
    gloss(p, 4, 6, w - 8, h - 10, (h - 10) / 2)
    cx, cy, r = 47, h / 2 + 1, 30
    circle(p, cx, cy, r, WHITE, INK, 3)
    if mark == 'tick':
        strokes = [[(cx - 15, cy + 1), (cx - 4, cy - 11), (cx + 16, cy + 13)]]
    else:
        strokes = [[(cx - 12, cy + 12), (cx + 12, cy - 12)], [(cx - 12, cy - 12), (cx + 12, cy + 12)]]
    for pts in strokes:
        line(p, pts, INK, 14)
    for pts in strokes:
        line(p, pts, darker(color, 0.12), 8)
    fit_text(p, (cx + r + w - 10) / 2, h / 2 + 2, label, 26, w - cx - r - 22)


add('Exitpopup_BtnYes.png', 180, 90, answer_button, color=hexc('#4cd964'), mark='tick', label='Yes')
add('Exitpopup_BtnNo.png', 180, 90, answer_button, color=hexc('#ff5a5a'), mark='cross', label='No')

# ---------------------------------------------------------------- panels shared by levels


@pic('L3_Panal_Left.png', 150, 512)
def _(p):
    panel(p)        # cells at x 75, y 421/259/91 or 391/259/121; arrows at y 27 and 480


@pic('L3_Panal_Right.png', 150, 800)
def _(p):
    panel(p)        # tiles at y 667, 533, 394, 261, 127; arrows at y 33 and 760


@pic('L3_Tool_Bar.png', 124, 120)
def _(p):
    cell(p)         # icons at (62, 60)


@pic('L3_Panal_Dot.png', 70, 40)
def _(p):
    arrow_down(p)


@pic('L6_Panel.png', 520, 150)
def _(p):
    panel(p, hexc('#d6f0ff'), hexc('#4d96ff'))   # cells at x 80/260/435 and 160/360, y 75


@pic('L2_Progress.png', 60, 384)
def _(p):
    rrect(p, 4, 4, 52, 376, 26, hexc('#fff0f7'), hexc('#ff5c93'), 5)   # hearts at (30, 23 + 24 k)


@pic('L2_Progress_heart.png', 24, 22)
def _(p):
    heart(p, 12, 12, 9, hexc('#ff4f7b'), INK, 1.5)

# ---------------------------------------------------------------- level 1 check-up

@pic('L1_BG.jpg', 768, 1024)
def _(p):
    room(p, hexc('#bfe9e4'), hexc('#e8d2b0'), 'l1', floor_y=260)
    rrect(p, 80, 640, 170, 220, 14, WHITE, INK, 4)          # poster with a heart
    heart(p, 165, 760, 40)
    text(p, 165, 680, 'Clinic', 30, hexc('#3a9bdc'), None)
    rrect(p, 40, 60, 150, 260, 10, hexc('#ffffff'), INK, 4)   # cabinet
    line(p, [(115, 60), (115, 320)], INK, 3)
    text(p, 115, 360, '+', 70, hexc('#ff5a5a'), INK, 3)


# The mother of the check-up, standing on the scales. Her face is fixed by the
# pictures laid over it (eyes at (382, 1368), lips at (383, 1303)); the rest is
# drawn where the level aims: the thermometer at (420, 1409) on the forehead,
# the stethoscope at (335, 1175) and, in the monitor's turn, (394, 916), and the
# scanner's probe round (375, 946), all on the big round belly. Layer points
# are these less (5, 576).
L1_FACE = (382, 1374)
L1_DRESS = hexc('#ff8fc0')


def l1_belly_outline():
    """Round, and fuller below: from under her bust (y 1214) to low over her
    hips (y 850), 145 to each side of her middle."""
    bx = L1_FACE[0]
    return [(bx, 1214), (bx + 106, 1180), (bx + 145, 1080), (bx + 140, 960), (bx + 100, 878), (bx, 850),
            (bx - 100, 878), (bx - 140, 960), (bx - 145, 1080), (bx - 106, 1180)]


def l1_arm(p, cx):
    """Her left arm (on the viewer's left) from the shoulder round the belly,
    the hand resting on its side; mirrored for the right one."""
    path = [(cx - 78, 1212), (cx - 118, 1150), (cx - 140, 1062), (cx - 134, 1002), (cx - 116, 976)]
    curve(p, path, INK, 42)
    curve(p, path, SKIN, 36)
    hand_shape(p, cx - 104, 970, 38, SKIN, angle=-100)


@pic('L1_mom.png', 764, 1600)
def _(p):
    cx, cy = L1_FACE
    rrect(p, cx - 150, 560, 300, 60, 20, hexc('#8fb6d9'), INK, 4)            # the scales
    circle(p, cx, 590, 12, WHITE, INK, 2)
    for sx in (-1, 1):
        rrect(p, cx + sx * 54 - 32, 612, 64, 240, 28, SKIN, INK, 3)           # legs
        ellipse(p, cx + sx * 62, 614, 50, 22, hexc('#ff6b8a'), INK, 3)        # shoes
    rect(p, cx - 22, 1210, 44, 80, SKIN, None)                                # neck
    smooth(p, [(cx - 80, 1224), (cx - 40, 1238), (cx, 1232), (cx + 40, 1238), (cx + 80, 1224),
               (cx + 100, 1180), (cx + 138, 1100), (cx + 152, 950), (cx + 152, 830), (cx - 152, 830),
               (cx - 152, 950), (cx - 138, 1100), (cx - 100, 1180)], L1_DRESS, INK, 3)
    for x in range(-120, 140, 60):
        heart(p, cx + x, 852, 9, lighter(L1_DRESS, 0.45), None)
    smooth(p, l1_belly_outline(), lighter(L1_DRESS, 0.15), INK, 3)             # the belly
    ellipse(p, cx - 52, 1116, 34, 20, (1, 1, 1, 0.3), None, angle=20)
    l1_arm(p, cx)
    c = p.c
    c.save()
    c.translate(2 * cx, 0)
    c.scale(-1, 1)
    l1_arm(p, cx)
    c.restore()
    for sx in (-1, 1):                                                        # the dress's cap sleeves
        ellipse(p, cx + sx * 86, 1196, 28, 34, L1_DRESS, INK, 3, angle=sx * 30)
    curve(p, [(cx - 34, 1234), (cx, 1210), (cx + 34, 1234)], darker(L1_DRESS, 0.3), 3)
    back_hair(p, cx, cy, 1.0)
    mom_head(p, cx, cy, 1.0, eyes=None, mouth=False, hair=False)
    bangs(p, cx, cy, 1.0, lift=10)
    ellipse(p, cx, 1303, 22, 8, SKIN, None)
    p.region('head', cx - 80, cy - 95, 160, 190)
    p.region('forehead', cx - 45, 1398, 95, 32)
    p.region('eyes', cx - EYE_DX - EYE_RX, 1357, 2 * (EYE_DX + EYE_RX), 22)
    for name, sx in (('left_eye', -1), ('right_eye', 1)):
        p.region(name, cx + sx * EYE_DX - EYE_RX, 1357, 2 * EYE_RX, 22)
    p.region('mouth', 363, 1291, 40, 24)
    # the part of the belly that is belly all over: a box inside its outline
    p.region('belly', cx - 80, 898, 160, 288)
    p.region('left_hand', cx - 128, 948, 44, 44)
    p.region('right_hand', cx + 84, 948, 44, 44)


@pic('L1_Eyeopen.png', 120, 50)
def _(p):
    mom_eyes(p, 60, 25, 1.0, 'open')


@pic('mom_Eye-close_new.png', 120, 50)
def _(p):
    mom_eyes(p, 60, 25, 1.0, 'closed')


add('L1_close_lip.png', 50, 26, lambda p: lips(p, 25, 13, 40))
add('L1_Open_Lip.png', 50, 30, lambda p: lips(p, 25, 15, 40, open_=True))

# The stethoscope hangs from (0.5, 0.9) of its picture, the finger there: its
# chest piece rides 28 left of and 63 above it, where the probe meets the
# target, so placed at (361, 536) it lies on the ring at (333, 599) and, in the
# monitor's turn, raised to (417, 277), on the lower belly. The picture is tall
# for that anchor; all of it below the drawing stays empty.
L1_STETHO = (270, 950)
L1_STETHO_AT = (L1_STETHO[0] * 0.5 - 28, L1_STETHO[1] * 0.9 + 63)

L1_TOOLS = [(stethoscope_icon, STETHO_LEFT + STETHO_RIGHT, STETHO_BELOW + STETHO_ABOVE),
            (temp_gun, 170, 220), (oximeter, 186, 320), (monitor, 200, 180), (pill, 90, 60),
            (scan_probe_icon, 220, 110)]
for _i, (_fn, _w, _h) in enumerate(L1_TOOLS, 1):
    add_icon('L1_PanelBtn%d.png' % _i, _fn, _w, _h)
add_item('L1_usetool1.png', L1_STETHO[0], L1_STETHO[1], lambda p: stethoscope_at(p, *L1_STETHO_AT))
add_item('L1_usetool2.png', 170, 220, temp_gun)
add_item('L1_usetool3.png', 186, 320, oximeter)   # at (229, 190) in the box: the box's x less 136, y less 30
add_item('L1_usetool4.png', 200, 180, monitor)
add_item('L1_usetool5.png', 90, 60, pill)
add_item('L1_usetool6.png', 270, 110, scan_probe)

add('L1_heatbit.png', 150, 70, ecg)            # at (98, 87) on the monitor


def l1_glass(p, level):
    # A short tumbler: put at (377, 681), its rim comes to her lips at y 727.
    glass(p, level)
    p.region('rim', 14, p.h - 16, p.w - 28, 12)


add('L1_Glass_1.png', 90, 110, l1_glass, level=0.9)
add('L1_Glass_2.png', 90, 110, l1_glass, level=0.25)

# The oximeter's box is a close-up of her hand beside her, not over her: its
# picture is wide and empty on the right, so that its children (hand at
# (223, 441), oximeter at (229, 190), readings near x 224) come to the left of
# the screen, from layer x 2 to 212, clear of her arm and belly.
L1_BOX = (1012, 580)
L1_BOX_PANEL = (124, 14, 210, 556)


@pic('L1_Box.png', L1_BOX[0], L1_BOX[1])
def _(p):
    x, y, w, h = L1_BOX_PANEL
    poly(p, [(x + w - 8, 300), (x + w + 50, 170), (x + w - 8, 236)], hexc('#f3fbff'), hexc('#4d96ff'), 6)
    rrect(p, x, y, w, h, 36, hexc('#f3fbff'), hexc('#4d96ff'), 8)
    rrect(p, x + 14, y + 14, w - 28, h - 28, 26, None, hexc('#bfe3ff'), 4)
    poly(p, [(x + w - 6, 296), (x + w + 40, 178), (x + w - 6, 240)], hexc('#f3fbff'), None)
    p.region('panel', x - 4, y - 4, w + 58, h + 8)


@pic('L1_Hand_2.png', 180, 250)
def _(p):
    # Her hand seen close, from above: the sleeve of her dress at the top, the
    # index finger pointing down into the oximeter's clip (the box puts its
    # tip at (223, 334), inside the clip at 302..344).
    cx = 90
    rrect(p, cx - 44, 200, 88, 48, 18, L1_DRESS, INK, 3)
    smooth(p, [(cx - 40, 204), (cx + 40, 204), (cx + 46, 150), (cx + 36, 112), (cx - 30, 108), (cx - 46, 150)],
           SKIN, INK, 3)
    for k in range(3):                                   # three fingers curled under
        ellipse(p, cx + 26 - k * 2, 120 + k * 22 - 10, 16, 12, SKIN, INK, 2.5)
    ellipse(p, cx - 44, 146, 13, 26, SKIN, INK, 2.5, angle=-15)   # the thumb
    rrect(p, cx - 13, 6, 26, 120, 13, SKIN, INK, 3)       # the index finger
    ellipse(p, cx, 18, 8, 6, lighter(SKIN, 0.5), darker(SKIN, 0.2), 1.5)
    for y in (60, 92):
        line(p, [(cx - 7, y), (cx + 7, y)], darker(SKIN, 0.25), 2)
    p.region('fingertip', cx - 13, 6, 26, 24)


@pic('L1_Machin.png', 220, 300)
def _(p):
    # The sonogram sits at (100, 197) on its screen; the probe hangs at the
    # right edge, behind the machine, from (153..224, 100..118).
    for x in (40, 180):
        circle(p, x, 18, 14, hexc('#555a66'), INK, 3)
    rrect(p, 6, 30, 208, 266, 20, hexc('#e8eef7'), INK, 4)
    rrect(p, 8, 125, 184, 144, 10, hexc('#1b2330'), INK, 4)
    for i in range(4):
        circle(p, 34 + i * 36, 88, 10, PALETTE[i], INK, 2)
    rrect(p, 150, 52, 40, 18, 6, hexc('#b9c6d8'), INK, 2)
    rrect(p, 198, 120, 14, 110, 6, hexc('#b9c6d8'), INK, 2)   # the probe's hook


add('L1_image.png', 176, 136, sonogram)

# ---------------------------------------------------------------- level 2 kitchen


# Seen on screen the background is stretched to 1.5 of its height by the
# level and squashed to 0.85 by the tall-screen layer: 1.275 about the middle,
# so only its rows 110 to 914 show. It is drawn in screen points through
# the inverse stretch, so round things stay round where the player sees them.
L2_STRETCH = 1.5 * 0.85
WOOD = hexc('#e8a867')
CABINET = hexc('#9ad7c8')
CABINET_EDGE = hexc('#5fae9c')


def on_screen(p):
    c = p.c
    c.translate(0, 512)
    c.scale(1, 1 / L2_STRETCH)
    c.translate(0, -512)


def cabinet_door(p, x, y, w, h, knob_at):
    rrect(p, x, y, w, h, 8, CABINET, CABINET_EDGE, 4)
    rrect(p, x + 10, y + 10, w - 20, h - 20, 6, None, lighter(CABINET, 0.45), 3)
    circle(p, knob_at[0], knob_at[1], 7, hexc('#fff6d6'), INK, 2)


def hanging_tool(p, x, top, kind):
    line(p, [(x, top), (x, top - 14)], hexc('#8a8f99'), 3)
    grey, handle = hexc('#c9ced6'), hexc('#ff8a5c')
    if kind == 'ladle':
        rrect(p, x - 5, top - 80, 10, 66, 5, handle, INK, 2.5)
        ellipse(p, x, top - 96, 18, 14, grey, INK, 2.5)
        ellipse(p, x, top - 90, 14, 5, darker(grey, 0.15), None)
    elif kind == 'whisk':
        rrect(p, x - 5, top - 58, 10, 44, 5, handle, INK, 2.5)
        for dx in (-12, -5, 5, 12):
            curve(p, [(x - 3, top - 58), (x + dx, top - 84), (x, top - 112)], grey, 2.5)
        for dx in (-12, -5, 5, 12):
            curve(p, [(x - 3, top - 58), (x + dx, top - 84), (x, top - 112)], INK, 1)
    elif kind == 'spatula':
        rrect(p, x - 5, top - 70, 10, 56, 5, handle, INK, 2.5)
        rrect(p, x - 14, top - 112, 28, 44, 6, grey, INK, 2.5)
        for dx in (-6, 0, 6):
            line(p, [(x + dx, top - 76), (x + dx, top - 104)], darker(grey, 0.25), 2)
    else:   # a small frying pan by its handle
        rrect(p, x - 5, top - 56, 10, 42, 5, handle, INK, 2.5)
        circle(p, x, top - 84, 30, hexc('#5a5f6e'), INK, 3)
        circle(p, x, top - 84, 22, hexc('#747a8a'), None)


def spice_jar(p, x, y, w, h, lid, content):
    rrect(p, x, y, w, h, 8, (0.9, 0.97, 1, 0.9), INK, 2.5)
    rrect(p, x + 4, y + 4, w - 8, h * 0.62, 5, content, None)
    rrect(p, x - 2, y + h - 4, w + 4, 14, 4, lid, INK, 2.5)
    rrect(p, x + w * 0.2, y + h * 0.3, w * 0.6, h * 0.26, 3, WHITE, None)


@pic('L2_bg.png', 768, 1024)
def _(p):
    # Screen points: the counter's back edge at 287 (the mother's picture
    # ends there, so she stands behind it), its front edge at 114; the props
    # stand on its top. Nothing tall stands where the props, the hints and
    # the dish panel (x 586 to 756, y 381 to 815) come.
    on_screen(p)
    W = p.w
    wall = hexc('#fff1cf')
    rect(p, 0, 287, W, 737, wall)
    # the tiled splashback behind the counter
    for row, y in enumerate(range(287, 520, 40)):
        for x in range(-(row % 2) * 24, W, 48):
            rrect(p, x + 2, y + 2, 44, 36, 5, hexc('#e3f4f1') if (x // 48 + row) % 2 else hexc('#ffffff'), None)
    line(p, [(0, 530), (W, 530)], hexc('#c9e6e0'), 5)
    # the upper cupboards
    rect(p, 0, 862, W, 14, darker(CABINET, 0.1), INK, 3)
    for x in range(6, W, 192):
        cabinet_door(p, x, 878, 90, 160, (x + 78, 900))
        cabinet_door(p, x + 96, 878, 90, 160, (x + 108, 900))
    # the window, with curtains and a pot of herbs on the sill
    rrect(p, 512, 600, 212, 226, 10, hexc('#bfe8ff'), hexc('#c98a3c'), 9)
    ellipse(p, 560, 790, 22, 22, hexc('#fff3a0'), None)
    ellipse(p, 650, 660, 44, 14, WHITE, None, alpha=0.9)
    ellipse(p, 620, 670, 30, 12, WHITE, None, alpha=0.9)
    line(p, [(618, 604), (618, 822)], hexc('#c98a3c'), 6)
    line(p, [(516, 712), (720, 712)], hexc('#c98a3c'), 6)
    rect(p, 498, 584, 240, 16, hexc('#e0b070'), INK, 3)
    for sx, x0 in ((1, 500), (-1, 736)):
        pts = [(x0, 850), (x0 + sx * 58, 850), (x0 + sx * 40, 760), (x0 + sx * 22, 640), (x0, 630)]
        smooth(p, pts, hexc('#ff9fb2'), INK, 3)
        for k in range(3):
            curve(p, [(x0 + sx * (12 + k * 14), 846), (x0 + sx * (10 + k * 10), 760), (x0 + sx * (6 + k * 5), 650)],
                  hexc('#ffc6d2'), 3)
    rect(p, 494, 846, 250, 10, hexc('#c98a3c'), INK, 2)
    poly(p, [(604, 600), (642, 600), (636, 568), (610, 568)], hexc('#e07a4f'), INK, 2.5)
    for dx, h in ((-12, 34), (0, 46), (12, 30)):
        curve(p, [(623 + dx * 0.3, 602), (623 + dx, 602 + h * 0.6), (623 + dx * 1.3, 602 + h)], hexc('#4caf50'), 5)
        ellipse(p, 623 + dx * 1.3, 602 + h, 7, 5, hexc('#6bcb77'), INK, 1.5)
    # the shelf of jars and the rail of spoons on the left
    rect(p, 0, 716, 196, 12, WOOD, INK, 3)
    spice_jar(p, 14, 728, 46, 62, hexc('#ff6b6b'), hexc('#fff4e0'))
    spice_jar(p, 74, 728, 46, 74, hexc('#ffd23d'), hexc('#ffe0a3'))
    spice_jar(p, 134, 728, 46, 56, hexc('#6bcb77'), hexc('#c98a3c'))
    rrect(p, 6, 640, 184, 8, 4, hexc('#aab0ba'), INK, 2.5)
    for x, kind in ((30, 'ladle'), (76, 'whisk'), (122, 'spatula'), (164, 'pan')):
        hanging_tool(p, x, 640, kind)
    # the counter: its top, its front edge, drawers, the oven and cupboards
    rect(p, 0, 118, W, 169, vgrad(287, 118, hexc('#fbf6ee'), hexc('#efe3d2')))
    line(p, [(0, 287), (W, 287)], INK, 4)
    rect(p, 0, 100, W, 20, WOOD, INK, 3)
    rect(p, 0, 0, W, 100, hexc('#f6d7a7'))
    for x in (6, 486):
        cabinet_door(p, x, -20, 134, 114, (x + 118, 70))
        cabinet_door(p, x + 142, -20, 134, 114, (x + 158, 70))
    rrect(p, 292, -20, 186, 116, 8, hexc('#d5dae2'), INK, 4)
    rrect(p, 312, -10, 146, 70, 8, hexc('#4a4f5c'), INK, 3)
    rrect(p, 322, 0, 126, 50, 6, hexc('#ff9f43'), None, alpha=0.35)
    rrect(p, 318, 70, 134, 10, 5, hexc('#aab0ba'), INK, 2.5)
    for k in range(4):
        circle(p, 322 + k * 42, 89, 5, hexc('#5a5f6e'), None)
    # a tea towel over the oven's bar
    poly(p, [(380, 80), (408, 80), (410, 30), (378, 30)], hexc('#ffffff'), INK, 2.5)
    for y in (40, 52, 64):
        line(p, [(379, y), (409, y)], hexc('#ff6b8a'), 3)
    # a kettle at the back of the counter, right, where no prop stands
    ellipse(p, 716, 256, 40, 8, (0, 0, 0, 0.12), None)
    smooth(p, [(684, 258), (748, 258), (752, 300), (736, 330), (696, 330), (680, 300)], hexc('#ff6b6b'), INK, 3)
    curve(p, [(690, 320), (716, 352), (742, 320)], INK, 5)
    poly(p, [(684, 300), (662, 318), (660, 312), (682, 290)], hexc('#ff6b6b'), INK, 2.5)
    ellipse(p, 716, 334, 12, 5, hexc('#ffd23d'), INK, 2)
    ellipse(p, 700, 300, 6, 12, (1, 1, 1, 0.5), None)


@pic('mom_body.png', 396, 490)
def _(p):
    mom_torso(p, 192, 392, 1.0, hexc('#7fc8ff'), belly=1.0, length=420)   # face at (192, 483)


@pic('mom_Hair.png', 250, 300)
def _(p):
    back_hair(p, 132, 168, 1.0)


@pic('mom_face.png', 180, 214)
def _(p):
    # centre (90, 107): the eyes at (55, 101) and (125, 101), the nose
    # above the mouth (a picture of its own, mom_lip1.png)
    mom_head(p, 90, 107, 1.0, eyes='open', mouth=False, brows=False, hair=False)
    bangs(p, 90, 107, 0.98)
    p.region('eyes', 90 - EYE_DX - EYE_RX - 2, 101 - EYE_RY - 2, 2 * (EYE_DX + EYE_RX + 2), 2 * EYE_RY + 4)
    p.region('nose', 80, 71, 18, 26)


add('mom_Eyebro.png', 110, 30, lambda p: [brow(p, 55 + sx * 35, 15, 30, darker(HAIR, 0.2), 4) for sx in (-1, 1)])

# The mouth pictures are placed 75 below the face's centre, at (325, 735 - T)
# on the layer; the mouth is drawn 10 above their middle and 30 tall, so it
# holds every point the kitchen aims at it: the drop zone of the glass, the
# sandwich and the fruit (320, 730 - T) near the lower lip, the spoon's
# (333, 759 - T) and the grape's (329, 760 - T) near the upper.
MOUTH = (33, 40)
LIP = hexc('#e8506e')


def smiling_mouth(p, cx, cy):
    """A wide open smile: upper teeth, a tongue, full lips."""
    smooth(p, [(cx - 27, cy + 11), (cx - 14, cy + 16), (cx - 4, cy + 17), (cx, cy + 14), (cx + 4, cy + 17),
               (cx + 14, cy + 16), (cx + 27, cy + 11), (cx + 18, cy - 6), (cx, cy - 16), (cx - 18, cy - 6)],
           LIP, INK, 2.5)
    inner = [(cx - 19, cy + 8), (cx, cy + 6), (cx + 19, cy + 8), (cx + 11, cy - 2), (cx, cy - 7), (cx - 11, cy - 2)]
    c = p.c
    c.push_group()
    smooth(p, inner, hexc('#7a1f2e'), None)
    c.set_operator(cairo.OPERATOR_ATOP)
    rect(p, cx - 22, cy + 4, 44, 6, WHITE)
    ellipse(p, cx, cy - 7, 9, 5, hexc('#ff8fa3'), None)
    c.pop_group_to_source()
    c.paint()
    ellipse(p, cx - 8, cy + 14, 5, 1.5, (1, 1, 1, 0.45), None)
    p.region('mouth', cx - 28, cy - 17, 56, 35)


def eating_mouth(p, cx, cy):
    """Lips round and open, munching."""
    ellipse(p, cx, cy, 23, 16, LIP, INK, 2.5)
    ellipse(p, cx, cy - 1, 14, 9, hexc('#7a1f2e'), None)
    ellipse(p, cx, cy - 6, 8, 3.5, hexc('#ff8fa3'), None)
    ellipse(p, cx - 8, cy + 11, 5, 1.5, (1, 1, 1, 0.45), None)
    p.region('mouth', cx - 25, cy - 17, 50, 35)


add('mom_lip1.png', 64, 60, lambda p: smiling_mouth(p, *MOUTH))
add('mom_lip3.png', 64, 60, lambda p: eating_mouth(p, *MOUTH))


@pic('L2_mixcer_tray.png', 300, 140)
def _(p):
    rrect(p, 6, 20, 288, 100, 30, hexc('#a0d8ef'), INK, 4)     # melon slots at y 65..94
    rrect(p, 26, 36, 248, 70, 20, hexc('#d7f1fb'), None)


add('L2_mixcer_watermelon.png', 50, 40, watermelon_piece)


@pic('L2_mixcerbottum.png', 234, 190)
def _(p):
    # jar at (117, 272), lid at (95, 382), switch at (57, 97): the jar is
    # drawn about x 95 of this picture, where its lid sits, and so is the
    # collar it stands in
    poly(p, [(16, 8), (206, 8), (178, 168), (24, 168)], hexc('#ff7a7a'), INK, 4)
    rrect(p, 36, 160, 118, 28, 8, hexc('#ff9a9a'), INK, 4)
    rrect(p, 96, 74, 84, 48, 10, hexc('#ffb3b3'), INK, 3)
    for k, col in enumerate(('#ffd23d', '#6bcb77', '#4d96ff')):
        circle(p, 112 + k * 26, 98, 7, hexc(col), INK, 2)
    rrect(p, 10, 2, 202, 12, 5, darker(hexc('#ff7a7a'), 0.3), INK, 3)


def melon_chunk(p, x, y, s, angle):
    c = p.c
    c.save()
    c.translate(x, y)
    c.rotate(math.radians(angle))
    poly(p, [(-s, s * 0.7), (s, s * 0.7), (0, -s * 0.8)], hexc('#ff4f6a'), INK, 2)
    line(p, [(-s * 0.9, s * 0.7), (s * 0.9, s * 0.7)], hexc('#3caf4a'), 4)
    ellipse(p, 0, s * 0.1, 1.6, 2.6, INK, None)
    c.restore()


# The processor's jar, about x 68 (under its lid at (95, 382) of the base);
# its opening at the top, where the melon pieces drop in (they appear at
# (70, 210)), and the spout on the left, which is over the glass when the jar
# is tipped. The jar itself is clear glass; what is in it is a picture of the
# same size behind it (L2_jar_*), so it fills as the pieces drop and turns to
# juice when blended.
JAR_BODY = [(4, 222), (132, 222), (110, 18), (26, 18)]
JAR_CHUNKS = ((40, 34, 15, 10), (96, 36, 14, 20), (68, 58, 16, -15), (38, 76, 13, -25),
              (100, 80, 13, 30), (70, 100, 14, 5))


def jar_inside(p):
    c = p.c
    c.move_to(*JAR_BODY[0])
    for q in JAR_BODY[1:]:
        c.line_to(*q)
    c.close_path()
    c.clip()


def jar_blade(p):
    rect(p, 0, 18, 140, 12, hexc('#c9ced6'))
    poly(p, [(44, 30), (68, 40), (92, 30), (68, 36)], hexc('#aab1bb'), INK, 2)


@pic('L2_mixcer_top2.png', 180, 240)
def _(p):
    poly(p, JAR_BODY, (0.86, 0.95, 1, 0.35), None)
    poly(p, JAR_BODY, None, INK, 4)
    for y in (130, 160, 190):
        edge = 110 + (y - 18) * 22 / 204
        line(p, [(edge - 16, y), (edge - 3, y)], INK, 2.5)
    line(p, [(18, 200), (30, 40)], WHITE, 5, alpha=0.8)
    smooth(p, [(124, 196), (170, 186), (172, 92), (114, 70)], None, INK, 12, closed=False)
    smooth(p, [(124, 196), (170, 186), (172, 92), (114, 70)], None, hexc('#ff7a7a'), 6, closed=False)
    ellipse(p, 68, 222, 64, 12, (0.9, 0.97, 1, 0.7), INK, 4)
    poly(p, [(6, 226), (-4, 234), (2, 218)], (0.9, 0.97, 1, 0.7), INK, 3)
    p.region('opening', 2, 208, 132, 28)


def jar_melon(p, n):
    """The first n melon pieces dropped in, lying on the blade."""
    p.c.save()
    jar_inside(p)
    jar_blade(p)
    for x, y, sz, a in JAR_CHUNKS[:n]:
        melon_chunk(p, x, y, sz, a)
    p.c.restore()


def jar_juice(p):
    p.c.save()
    jar_inside(p)
    rect(p, 0, 18, 140, 120, hexc('#ff4f6a'), alpha=0.9)
    ellipse(p, 68, 138, 60, 7, hexc('#ff8a9a'), None)
    for x, y in ((40, 70), (86, 96), (60, 118), (96, 52)):
        circle(p, x, y, 4, (1, 1, 1, 0.35), None)
    jar_blade(p)
    p.c.restore()


for _n in range(0, 7):
    add('L2_jar_melon%d.png' % _n, 180, 240, jar_melon, n=_n)
add('L2_jar_juice.png', 180, 240, jar_juice)


@pic('L2_mixcer_cap_up.png', 170, 50)
def _(p):
    rrect(p, 15, 8, 140, 24, 11, hexc('#ff7a7a'), INK, 4)
    rrect(p, 65, 30, 40, 16, 6, hexc('#ffb3b3'), INK, 3)
    rrect(p, 24, 24, 60, 5, 2.5, (1, 1, 1, 0.4), None)


@pic('L2_mixcer_off.png', 50, 40)
def _(p):
    rrect(p, 4, 4, 42, 32, 10, hexc('#ffffff'), INK, 3)
    circle(p, 25, 20, 9, hexc('#4caf50'), INK, 2)


def stream(p, color, k, n, width=18, wavy=True):
    """A falling stream, longer with each frame k of n."""
    w, h = p.w, p.h
    length = (h - 10) * k / n
    x = w / 2
    pts = [(x, h - 4)]
    steps = 6
    for i in range(1, steps + 1):
        y = h - 4 - length * i / steps
        pts.append((x + (math.sin(i + k) * 4 if wavy else 0), y))
    curve(p, pts, color, width)
    curve(p, pts, lighter(color, 0.5), width * 0.3)
    if k == n:
        ellipse(p, x, h - 4 - length, width * 1.3, width * 0.5, color, None)
        p.region('splash', x - width * 1.3, h - 4 - length - width * 0.5, width * 2.6, width)


for _k in range(1, 5):
    add('L2_mixcer_anim%d.png' % _k, 60, 220, stream, color=hexc('#ff4f6a'), k=_k, n=4)


def side_stream(p, color, k, n, x, top, bottom, width):
    """A stream leaving a bottle's neck at (x, top), the bottle lying on its
    side with the neck to the right; it falls to `bottom`, longer with each
    frame k of n. The frame sits on the bottle, off its middle, so the neck
    is where the picture's spot (x, top) falls."""
    end = top - (top - bottom) * k / n
    pts = [(x - 6, top + 2), (x + 2, top - 10)]
    steps = 5
    for i in range(1, steps + 1):
        y = top - 10 - (top - 10 - end) * i / steps
        pts.append((x + 4 + math.sin(i + k) * 3, y))
    curve(p, pts, color, width)
    curve(p, pts, lighter(color, 0.5), width * 0.3)
    if k == n:
        ellipse(p, x + 4, end, width * 1.3, width * 0.5, color, None)
        p.region('splash', x + 4 - width * 1.3, end - width * 0.5, width * 2.6, width)


# The bottles are placed over the pan lying on their side (rotated 90), their
# necks then 125 to the right of their middle, over the pan's left half; the
# stream frames are children of the bottles and must start at the neck.
for _k in range(1, 6):
    add('L2_bottel_anim%d.png' % _k, 270, 200, side_stream, color=hexc('#6fc8ff'), k=_k, n=5,
        x=264, top=170, bottom=44, width=14)
    add('L2_oilanim%d.png' % _k, 260, 200, side_stream, color=hexc('#ffcf3d'), k=_k, n=5,
        x=250, top=147, bottom=45, width=10)


@pic('L2_glass_top.png', 126, 230)
def _(p):
    # back rim at (62, 215), juice anchored at (63, 17), straw at (29, 145)
    poly(p, [(8, 222), (118, 222), (104, 8), (22, 8)], (0.85, 0.95, 1, 0.28), INK, 4)
    line(p, [(24, 200), (32, 24)], WHITE, 6, alpha=0.75)
    p.region('opening', 4, 200, 118, 30)
    p.region('inside', 14, 10, 98, 212)


add('L2_glass_back.png', 116, 30, lambda p: ellipse(p, 58, 15, 54, 11, (0.8, 0.93, 1, 0.7), INK, 3))


@pic('L2_juice1.png', 108, 190)
def _(p):
    poly(p, [(2, 188), (106, 188), (94, 2), (14, 2)], hexc('#ff4f6a'), None)
    ellipse(p, 54, 186, 52, 6, hexc('#ff8a9a'), None)


def bendy_straw(p, pts, color=hexc('#ff5c93')):
    """A striped bendy straw along the points (the bend at the middle one)."""
    c = p.c
    for width, col, dash in ((17, INK, None), (13, WHITE, None), (13, color, [10, 10])):
        c.move_to(*pts[0])
        for q in pts[1:]:
            c.line_to(*q)
        c.set_source_rgb(*col)
        c.set_line_width(width)
        c.set_line_cap(cairo.LINE_CAP_ROUND if dash is None else cairo.LINE_CAP_BUTT)
        c.set_dash(dash or [])
        c.stroke()
    c.set_dash([])
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    bx, by = pts[-2]
    for k in range(3):    # the ribs of the bend
        t = 0.12 + k * 0.1
        x, y = bx + (pts[-1][0] - bx) * t, by + (pts[-1][1] - by) * t
        dx, dy = pts[-1][0] - bx, pts[-1][1] - by
        n = math.hypot(dx, dy)
        line(p, [(x - dy / n * 6, y + dx / n * 6), (x + dy / n * 6, y - dx / n * 6)], darker(color, 0.35), 1.5)
    tx, ty = pts[-1]
    p.region('tip', tx - 8, ty - 8, 16, 16)


# The same pink straw on the counter and in the glass. In the glass it leans
# on the rim and bends to the left, so that with the glass at her mouth
# (placed at (397, 612 - T)) its tip is between her lips.
add('L2_Stor.png', 40, 210, lambda p: bendy_straw(p, [(30, 10), (30, 178), (8, 192)]))
add('L2_Stor_in.png', 84, 260, lambda p: bendy_straw(p, [(61, 8), (33, 216), (8, 226)]))


@pic('L2_bread_tray.png', 370, 190)
def _(p):
    # A chopping board seen from above, deep enough that the sandwich built
    # on it (layers at (151..209, 78..113), its drop zone at (169, 138) and
    # ring at (169, 168)) lies on the board. Half size, the toppings' trays.
    rrect(p, 8, 6, 354, 178, 40, hexc('#c98a4c'), INK, 4)
    rrect(p, 8, 14, 354, 170, 40, hexc('#e0a765'), INK, 4)
    rrect(p, 28, 30, 300, 138, 30, hexc('#ebbd83'), None)
    for y in (60, 100, 140):
        curve(p, [(50, y), (150, y + 6), (260, y - 4), (310, y + 2)], hexc('#dba86b'), 3)
    circle(p, 336, 150, 12, hexc('#fff1cf'), INK, 3)
    p.region('surface', 8, 6, 354, 178)


add('L2_bread.png', 210, 110, bread_slice)
add('L2_bread_top.png', 210, 110, bread_slice, top=True)
for _t in ('tomato', 'cucumber', 'onion', 'lecttuce', 'cheese'):
    add('L2_bread_%s.png' % _t, 200, 80, topping, kind=('lettuce' if _t == 'lecttuce' else _t))


# The sandwich at her mouth is placed at (331, 738 - T): its picture holds
# the sandwich below the middle, its top just under her lips (at (105, 92)
# of the picture), so her face stays clear and the bites show at the mouth.
def sandwich_bite(p, eaten):
    sandwich(p, eaten)
    p.region('sandwich', 4, 0, p.w - 8, 86)
    p.region('bite', p.w / 2 - 20, 66, 40, 24)


for _k in range(1, 7):
    add('L2_bread_eat%d.png' % _k, 220, 170, sandwich_bite, eaten=_k - 1)


# The pieces are placed at (329, 750 - T) at her mouth (the grape at 760 - T):
# each picture holds its fruit in its lower part, so the top of the fruit,
# where the bites come, meets the mouth. The same pictures lie on the dish.
FRUIT_BTN = [hexc(c) for c in ('#ffe0e0', '#fff0d0', '#ffe0ec', '#efe0ff')]
FRUIT_PIC = {1: (60, 80, 46), 2: (60, 80, 46), 3: (60, 80, 46), 4: (60, 50, 40)}


def fruit_at_mouth(p, fruit, bites):
    h = FRUIT_PIC[fruit][2]
    fruit_piece(p, fruit, bites, height=h)
    if fruit == 4:      # a round grape
        r = min(p.w, h) / 2 - 5 + 1.5
        p.region('fruit', p.w / 2 - r, h / 2 - r, 2 * r, 2 * r)
    else:
        p.region('fruit', 0, 2, p.w, h - 2)


for _f in range(1, 5):
    def _thumb(p, f=_f):
        round_button(p, FRUIT_BTN[f - 1])
        draw_in(p, fruit_piece, 60, 50, 18, 20, 60, 56, fruit=f)
    PICTURES.append(('L2_thumb%d.png' % _f, 96, 96, _thumb))
    for _k in range(1, 5 if _f < 4 else 2):
        add('L2_fruit%d_%d.png' % (_f, _k), FRUIT_PIC[_f][0], FRUIT_PIC[_f][1], fruit_at_mouth, fruit=_f,
            bites=_k - 1)


@pic('L2_dish.png', 250, 120)
def _(p):
    # pieces at (75..175, 41..79); their fruit is drawn up to 20 lower
    ellipse(p, 125, 52, 121, 50, hexc('#ffffff'), INK, 4)
    ellipse(p, 125, 54, 96, 36, None, hexc('#a0d8ef'), 4)


@pic('L2_gas.png', 200, 120)
def _(p):
    # burner knobs at (30, 21) and (165, 21); the pan stands on the cooktop above y 60
    rrect(p, 6, 4, 188, 60, 10, hexc('#d9d9d9'), INK, 4)
    poly(p, [(6, 60), (194, 60), (176, 116), (24, 116)], hexc('#444a55'), INK, 4)
    for x in (62, 140):
        ellipse(p, x, 88, 30, 12, None, hexc('#9aa3b0'), 4)


def knob(p, lit):
    circle(p, 20, 20, 16, hexc('#ff8a3d') if lit else hexc('#9aa3b0'), INK, 3)
    line(p, [(20, 20), (20, 33)], INK, 4)
    if lit:
        drop(p, 32, 32, 7, hexc('#ffd23d'), INK, 1.5)


add('L2_gas1.png', 40, 40, knob, lit=False)
add('L2_gas2.png', 40, 40, knob, lit=False)
add('L2_gas1_1.png', 40, 40, knob, lit=True)
add('L2_gas2_1.png', 40, 40, knob, lit=True)


@pic('L2_bottel.png', 80, 250)
def _(p):
    # the neck at the top middle; its stream frames hang at (110, 121)
    rrect(p, 10, 6, 60, 180, 22, (0.75, 0.9, 1, 0.85), INK, 4)
    rect(p, 14, 10, 52, 130, hexc('#6fc8ff'), alpha=0.7)
    poly(p, [(22, 184), (58, 184), (50, 212), (30, 212)], (0.75, 0.9, 1, 0.85), INK, 3)
    rrect(p, 26, 210, 28, 36, 6, hexc('#4d96ff'), INK, 3)
    drop(p, 40, 80, 14, WHITE, INK, 2)


@pic('L2_spoon.png', 60, 200)
def _(p):
    # A scoop with its cup low (the flour heap at (28, 38)): offered at
    # (157, 413 - T), beside the flour bag, it stands clear of the bag's label.
    rrect(p, 23, 44, 12, 152, 6, hexc('#c98a3c'), INK, 3)
    c = p.c
    c.move_to(6, 44)
    c.curve_to(6, 16, 50, 16, 50, 44)
    c.close_path()
    paint(c, hexc('#d9dde3'), INK, 3.5)
    ellipse(p, 28, 44, 22, 5, hexc('#b9bfc8'), INK, 2.5)
    ellipse(p, 16, 32, 4, 7, (1, 1, 1, 0.6), None)
    p.region('scoop', 4, 18, 48, 180)


add('L2_flour_spoon.png', 40, 24, lambda p: smooth(p, [(4, 8), (36, 8), (30, 17), (20, 21), (10, 17)],
                                                 WHITE, INK, 2))


@pic('L2_oil_bottel.png', 80, 250)
def _(p):
    # the neck at the top middle; its stream frames hang at (87, 130)
    rrect(p, 12, 6, 56, 165, 18, hexc('#ffcf3d'), INK, 4)
    poly(p, [(24, 171), (56, 171), (46, 215), (34, 215)], hexc('#ffe27a'), INK, 3)
    rrect(p, 30, 213, 20, 32, 5, hexc('#4caf50'), INK, 3)
    text(p, 40, 90, 'OIL', 18, WHITE, INK, 3)


@pic('L2_spatula.png', 50, 200)
def _(p):
    rrect(p, 19, 80, 12, 116, 6, hexc('#c98a3c'), INK, 3)
    rrect(p, 6, 6, 38, 80, 10, hexc('#ff8a3d'), INK, 4)
    p.region('blade', 6, 6, 38, 80)


@pic('L2_Plate.png', 180, 80)
def _(p):
    ellipse(p, 90, 36, 86, 32, WHITE, INK, 4)      # vegetables at (53..127, 28..46)
    ellipse(p, 90, 38, 64, 20, None, hexc('#ffb3c7'), 3)


# The chopped vegetables, three to a plate (two on the last) in the order
# the plates come: carrots, peas, broccoli, sweetcorn, potato, tomato.
VEG_KIND = ['carrot'] * 3 + ['peas'] * 3 + ['broccoli'] * 3 + ['corn'] * 3 + ['potato'] * 3 + ['tomato'] * 2


def veg_piece(p, n):
    kind = VEG_KIND[n - 1]
    rnd = random.Random('veg%d' % n)
    c = p.c
    c.save()
    c.translate(p.w / 2, p.h / 2)
    c.rotate(math.radians(rnd.uniform(-25, 25)))
    if kind == 'carrot':        # a round slice
        ellipse(p, 0, 0, 14, 12, hexc('#f76b00'), INK, 2)
        ellipse(p, 0, 0, 9, 7.5, hexc('#ffa04a'), None)
        ellipse(p, 0, 0, 3.5, 3, hexc('#f76b00'), None)
    elif kind == 'peas':        # three peas
        for x, y in ((-7, -4), (6, -5), (0, 6)):
            circle(p, x, y, 6.5, hexc('#5cbf3a'), INK, 2)
            circle(p, x - 2, y + 2, 1.8, (1, 1, 1, 0.6), None)
    elif kind == 'broccoli':    # a floret: a stalk under a bumpy head
        poly(p, [(-4, -13), (4, -13), (5, 0), (-5, 0)], hexc('#a8e07a'), INK, 2)
        for x, y, r in ((-8, 2, 6), (8, 2, 6), (-3, 7, 6.5), (4, 8, 6), (0, 1, 6)):
            circle(p, x, y, r, hexc('#2f9e44'), None)
        smooth(p, [(-14, 2), (-10, 11), (0, 14), (10, 12), (14, 3), (0, -1)], None, INK, 2)
        for x, y in ((-5, 6), (4, 9), (6, 2)):
            circle(p, x, y, 1.5, hexc('#4cc35e'), None)
    elif kind == 'corn':        # a few kernels
        for x, y in ((-8, -5), (0, -6), (8, -5), (-4, 4), (4, 4)):
            rrect(p, x - 5, y - 4.5, 10, 9, 4, hexc('#ffd43b'), INK, 1.8)
            circle(p, x - 1.5, y + 1.5, 1.5, (1, 1, 1, 0.6), None)
    elif kind == 'potato':      # a cube: its top, front and side
        poly(p, [(-10, -11), (6, -11), (6, 5), (-10, 5)], hexc('#f2d492'), INK, 2)
        poly(p, [(-10, 5), (6, 5), (12, 11), (-4, 11)], hexc('#fbe6b5'), INK, 2)
        poly(p, [(6, -11), (12, -5), (12, 11), (6, 5)], hexc('#ddb56d'), INK, 2)
        circle(p, -3, -3, 1.5, hexc('#b38b4d'), None)
    else:                       # a tomato wedge
        c.move_to(-13, -3)
        c.curve_to(-10, 14, 10, 14, 13, -3)
        c.close_path()
        paint(c, hexc('#ff4a3d'), INK, 2)
        c.move_to(-8, -1)
        c.curve_to(-6, 8, 6, 8, 8, -1)
        c.close_path()
        paint(c, hexc('#ff9a7d'), None, 0)
        for x in (-4, 0, 4):
            ellipse(p, x, 3, 1.3, 2, hexc('#fff3a0'), None)
    c.restore()


for _n in range(1, 18):
    add('L2_bread_veg%d.png' % _n, 36, 32, veg_piece, n=_n)


# The bowl, seen from above enough that its opening holds both the spoon's
# dip (the ring at (73, 108) with the bowl at (223, 275 - T)) and the soup
# (75, 58); its front (74, 42) is a picture of its own, over the soup, and
# the pour frames stand at (167, 162).
BOWL_RIM = (75, 74, 71, 36)


@pic('L2_bowl_bottom.png', 150, 116)
def _(p):
    cx, cy, rx, ry = BOWL_RIM
    ellipse(p, cx, cy, rx, ry, hexc('#d7ecfb'), INK, 4)
    ellipse(p, cx, cy - 6, rx - 10, ry - 10, hexc('#c0d8ea'), None)
    p.region('opening', cx - rx - 2, cy - ry - 2, 2 * rx + 4, 2 * ry + 4)


@pic('L2_bowl_top.png', 150, 70)
def _(p):
    # the bowl's front, from the near half of its rim down to its foot
    cx, cy, rx, ry = BOWL_RIM
    cx, cy = cx + 1, cy - 7          # this picture stands 1 left of and 7 above the bowl's corner
    c = p.c
    c.save()
    c.translate(cx, cy)
    c.scale(1, 65 / rx)
    c.arc(0, 0, rx, math.pi, 2 * math.pi)
    c.restore()
    c.save()
    c.translate(cx, cy)
    c.scale(1, ry / rx)
    c.arc_negative(0, 0, rx, 0, -math.pi)
    c.restore()
    c.close_path()
    paint(c, hexc('#7ac7ff'), INK, 4)
    heart(p, cx, 18, 9, WHITE, None)


@pic('L2_flour_bag.png', 160, 150)
def _(p):
    # A paper bag open at the top, the scoop (offered at (157, 413 - T),
    # its cup at (96..142, 77..107) here) leaning in its top right corner,
    # and the label low on the left where nothing covers it.
    poly(p, [(24, 4), (140, 4), (136, 92), (28, 92)], hexc('#f5e6c8'), INK, 4)
    poly(p, [(28, 92), (136, 92), (128, 104), (36, 104)], hexc('#e6d2aa'), INK, 3)
    smooth(p, [(40, 100), (60, 112), (84, 116), (108, 112), (124, 100)], WHITE, INK, 2.5)
    rrect(p, 30, 14, 74, 56, 10, WHITE, hexc('#c98a3c'), 3)
    text(p, 67, 26, 'FLOUR', 14, hexc('#c98a3c'), None)
    line(p, [(67, 36), (67, 64)], hexc('#d9a441'), 3)
    for k in range(3):
        for sx in (-1, 1):
            ellipse(p, 67 + sx * 5, 44 + k * 7, 3, 5.5, hexc('#f2c14e'), hexc('#c98a3c'), 1.5, angle=-sx * 30)
    ellipse(p, 67, 66, 3, 5, hexc('#f2c14e'), hexc('#c98a3c'), 1.5)
    p.region('label', 30, 14, 74, 56)


# The pan, from above enough that what goes in lies inside its opening:
# contents inside the rim (6..166, 34..102), the spatula at (44, 143).
PAN_RIM = (86, 68, 80, 34)


def pan_drawing(p, inside=hexc('#2f333d')):
    cx, cy, rx, ry = PAN_RIM
    c = p.c
    rrect(p, 160, 56, 76, 18, 8, hexc('#3a3a44'), INK, 4)
    circle(p, 224, 65, 4, hexc('#8a8f99'), None)
    c.save()
    c.translate(cx, cy)
    c.scale(1, 62 / (rx + 2))
    c.arc(0, 0, rx + 2, math.pi, 2 * math.pi)
    c.restore()
    c.close_path()
    paint(c, hexc('#5a5f6e'), INK, 4)
    ellipse(p, cx, cy, rx + 2, ry + 2, hexc('#8a8f99'), INK, 4)
    ellipse(p, cx, cy, rx - 4, ry - 4, inside, INK, 2)


@pic('L2_pan.png', 240, 120)
def _(p):
    pan_drawing(p)
    cx, cy, rx, ry = PAN_RIM
    p.region('opening', cx - rx, cy - ry, 2 * rx, 2 * ry)


def pan_layer(p, color, alpha=1.0):
    ellipse(p, 75, 32, 70, 26, color, None, alpha=alpha)
    ellipse(p, 52, 40, 20, 5, (1, 1, 1, 0.4), None)


add('L2_pan_water.png', 150, 64, pan_layer, color=hexc('#7fd3ff'), alpha=0.85)
add('L2_flour_pan.png', 150, 64, pan_layer, color=hexc('#fff4e0'))
add('L2_spread_oil.png', 150, 64, pan_layer, color=hexc('#ffd84a'), alpha=0.8)
add('L2_soup.png', 150, 64, pan_layer, color=hexc('#ff9f43'))

# The pour frames are children of the bowl at (167, 162): this picture's
# corner lies at (37, 42) of the bowl, the bowl's opening about (38, 32)
# here. The pan tips over it about (83, 144), where the level hides the
# pan it was given (at (267, 385 - T), (132, 126) here) and where the
# player brought it (the drop zone (183, 361 - T), (48, 102) here).
POUR_PAN = (83, 144, 0.8)


def soup_pour(p, k):
    """The pan tipping over the bowl; frames 1 to 13, frame 0 upright."""
    angle = min(k, 5) * 7 if k <= 9 else (13 - k) * 8.75
    pour = 2 <= k <= 11
    c = p.c
    px, py, s = POUR_PAN
    rim = PAN_RIM
    # the lip, the left end of the pan's rim, where the soup runs out
    a = math.radians(angle)
    lx = px - (rim[2] + 2) * s * math.cos(a)
    ly = py - (rim[2] + 2) * s * math.sin(a)
    if pour:
        end = ly - (ly - 34) * min(k - 1, 4) / 4
        curve(p, [(lx + 4, ly), (lx + 2, (ly + end) / 2), (lx + 2, end)], hexc('#ff9f43'), 14)
        curve(p, [(lx + 4, ly), (lx + 2, (ly + end) / 2), (lx + 2, end)], hexc('#ffc078'), 4)
        if k >= 5:
            ellipse(p, lx + 2, end, 14, 5, hexc('#ff9f43'), None)
            p.region('splash', lx - 12, end - 6, 28, 12)
    c.save()
    c.translate(px, py)
    c.scale(s, s)
    c.rotate(a)
    c.translate(-rim[0], -rim[1])
    pan = Proxy(240, 120, c)
    pan_drawing(pan, hexc('#ff9f43') if k < 10 else hexc('#2f333d'))
    p.region('pan', 4, 6, 166, 96)
    c.restore()


for _k in range(0, 14):
    add('L2_soup_pan%d.png' % _k, 260, 240, soup_pour, k=_k)


@pic('L2_soup_pan14.png', 130, 90)
def _(p):
    # the soup in the bowl, its surface inside the bowl's rim (this picture's
    # middle lies at (75, 58) of the bowl)
    cx, cy, rx, ry = BOWL_RIM
    ellipse(p, cx - 10, cy - 13 - 4, rx - 9, ry - 8, hexc('#ff9f43'), INK, 2)
    for x, y, n in ((-24, -10, 1), (8, -18, 4), (26, -4, 13), (-4, 2, 16)):
        draw_in(p, veg_piece, 36, 32, cx - 10 + x - 9, cy - 17 + y - 8, 18, 16, n=n)


@pic('L2_spoon_s.png', 152, 106)
def _(p):
    # The spoon's bowl at (42, 24) (where its soup goes), its handle rising
    # to the right. At her mouth the level places the spoon at (372, 771 - T):
    # then its bowl is at her lips. Carried, it is 34 left of and 29 below
    # the finger, near the level's probe (30 and 30).
    smooth(p, [(62, 30), (144, 92), (148, 100), (140, 102), (58, 40)], hexc('#d9d9d9'), INK, 3)
    ellipse(p, 42, 24, 28, 17, hexc('#eeeeee'), INK, 4)
    ellipse(p, 42, 22, 20, 10, hexc('#dadde2'), None)
    p.region('bowl', 14, 7, 56, 34)


add('L2_spoon_in.png', 40, 24, lambda p: ellipse(p, 20, 12, 18, 10, hexc('#ff9f43'), INK, 2))


@pic('L2_Panal_bg.png', 170, 510)
def _(p):
    panel(p, hexc('#fff0d6'), hexc('#ff9f1c'))   # arrows at (85, 26) and (85, 483), tiles at 392/256/123


add('L2_panel_erow.png', 60, 36, arrow_down)


@pic('L2_tool_BG.png', 130, 125)
def _(p):
    cell(p, hexc('#e3f6ff'))


def dish_thumb(p, n):
    if n == 1:
        draw_in(p, glass, 90, 170, 10, 10, 80, 80, level=0.8)
        line(p, [(62, 70), (76, 94)], hexc('#ff5c93'), 6)
    elif n == 2:
        draw_in(p, sandwich, 220, 90, 8, 14, 84, 72)
    elif n == 3:
        ellipse(p, 50, 36, 42, 18, WHITE, INK, 3)
        for i, f in enumerate((1, 2, 3, 4)):
            draw_in(p, fruit_piece, 60, 50, 10 + i * 19, 38 + (i % 2) * 10, 30, 26, fruit=f)
    else:
        draw_in(p, porridge_bowl, 150, 100, 8, 16, 84, 66)
        for k in range(3):
            curve(p, [(34 + k * 16, 70), (30 + k * 16, 82), (36 + k * 16, 94)], (0.6, 0.6, 0.6), 3)


for _n in range(1, 5):
    add('L2_panel_th%d.png' % _n, 100, 100, dish_thumb, n=_n)

# ---------------------------------------------------------------- level 3 room decoration

# The room is laid out on the level layer (squashed to 0.85 of its height):
# the wall stands at (381, 727), the floor at (384, 135), the table at
# (375, 164) and the cake at (373, 320). The wallpapers reach from under the
# floor's top edge (layer y 365) up to the ceiling (layer y 989, just under
# the menu buttons, whose pictures reach down to y 990) and past both sides
# of the screen; the floors
# reach from there down past the screen's bottom (layer y -90). The bare
# room (RD_BG.jpg, stretched by 1.5 about its middle) has its floor edge,
# its ceiling and its bunting at the same places.
WALL_TOP = 989                       # layer y of the ceiling's edge
FLOOR_TOP = 365                      # layer y of the floor's back edge
WALL_W, WALL_H = 780, 2 * (727 - 357)         # 780 x 740: layer y 357 to 1097
WALL_PAPER = WALL_TOP - 357                   # the papered height; above it the ceiling shows
FLOOR_W, FLOOR_H = 776, 2 * (FLOOR_TOP - 135)  # 776 x 460: layer y -95 to 365
ON_SCREEN_Y = 1 / 1.275              # the bare room's drawings shrink by this to look round


def mark(p, name, x, y, w, h):
    """Names a region of a full-size picture; the same drawing scaled into
    an icon (a Proxy) names none."""
    if isinstance(p, Pic):
        p.region(name, x, y, w, h)


def bg_y(layer_y):
    """The height in RD_BG.jpg that shows at a height of the level layer."""
    return 512 + (layer_y - 512) / 1.5


def bunting(p, x0, x1, y, sag, flag_w, flag_h, seed, squash=1.0):
    """A string of little flags from x0 to x1 at height y, sagging by sag."""
    n = int((x1 - x0) // (flag_w * 1.5))
    pts = [(x0 + (x1 - x0) * i / 20.0, y - sag * math.sin(math.pi * i / 20.0)) for i in range(21)]
    curve(p, pts, INK, 2.5)
    rnd = random.Random(seed)
    start = rnd.randrange(10)
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        top = y - sag * math.sin(math.pi * t)
        poly(p, [(x - flag_w / 2, top + 1), (x + flag_w / 2, top + 1), (x, top - flag_h * squash)],
             PALETTE[(start + i * 3) % 10], INK, 2)
    for x in (x0, x1):
        circle(p, x, y, 4, hexc('#ffd93d'), INK, 1.5)


def confetti(p, rnd, n, x0, y0, x1, y1, size=8, squash=1.0):
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        c = p.c
        c.save()
        c.translate(x, y)
        c.scale(1, squash)
        c.rotate(rnd.uniform(0, math.pi))
        rect(p, -size / 2, -size / 4, size, size / 2, PALETTE[rnd.randrange(10)], alpha=0.9)
        c.restore()


@pic('RD_BG.jpg', 768, 1024)
def _(p):
    wall, floor_ = hexc('#f6e7ff'), hexc('#e0c09a')
    floor_y, ceiling_y = bg_y(FLOOR_TOP), bg_y(WALL_TOP)
    rect(p, 0, floor_y, p.w, ceiling_y - floor_y, vgrad(ceiling_y, floor_y, lighter(wall, 0.2), wall))
    rect(p, 0, 0, p.w, floor_y, vgrad(floor_y, 0, floor_, darker(floor_, 0.2)))
    for i in range(0, p.w, 64):
        line(p, [(i, 0), (i + 30, floor_y)], darker(floor_, 0.12), 3)
    rect(p, 0, floor_y, p.w, 22 * ON_SCREEN_Y, WHITE)
    line(p, [(0, floor_y), (p.w, floor_y)], darker(wall, 0.35), 4)
    ceiling(p, ceiling_y)
    confetti(p, random.Random('rd floor'), 26, 10, 10, p.w - 10, floor_y - 12, 10, ON_SCREEN_Y)
    p.region('wall', 0, floor_y, p.w, ceiling_y - floor_y)
    p.region('floor', 0, 0, p.w, floor_y)


def ceiling(p, y):
    """The ceiling over the wall's top edge at y, with the party's bunting
    strung between the menu buttons (which stand in its corners)."""
    rect(p, 0, y, p.w, p.h - y, hexc('#fff8fd'))
    rect(p, 0, y, p.w, 12 * ON_SCREEN_Y, hexc('#ffffff'))
    line(p, [(0, y + 12 * ON_SCREEN_Y), (p.w, y + 12 * ON_SCREEN_Y)], hexc('#e7cfe9'), 2)
    line(p, [(0, y), (p.w, y)], hexc('#c9a8d6'), 3)
    # the menu buttons end 25 points under the screen's top; the string
    # hangs between them, its flags clear of the ceiling's edge
    top = bg_y(1100)
    bunting(p, 116, 652, top, 22 * ON_SCREEN_Y, 34, 30, 'rd bunting', ON_SCREEN_Y)


def wallpaper(p, k, top=None):
    """Wallpaper k up to height top (the whole picture by default), with a
    skirting board at the bottom and a border along the top."""
    top = p.h if top is None else top
    base = lighter(PALETTE[k - 1], 0.55)
    rect(p, 0, 0, p.w, top, base)
    deco = PALETTE[(k + 3) % 10]
    kind = (k - 1) % 5
    for y in range(20, int(top), 70):
        for x in range(20 + (y // 70) % 2 * 35, p.w, 70):
            if kind == 0:
                star(p, x, y, 14, deco, None)
            elif kind == 1:
                heart(p, x, y, 12, deco, None)
            elif kind == 2:
                circle(p, x, y, 10, deco, None)
            elif kind == 3:
                rect(p, x - 6, 0, 12, top, deco, alpha=0.4)
            else:
                ellipse(p, x, y, 20, 10, (1, 1, 1), None, alpha=0.7)
    if k > 5:
        for y in range(0, int(top), 140):
            rect(p, 0, y, p.w, 10, darker(base, 0.15))
    rect(p, 0, top - 24, p.w, 24, lighter(deco, 0.3))        # the border under the ceiling
    for x in range(12, p.w, 36):
        circle(p, x, top - 12, 5, WHITE, None)
    line(p, [(0, top - 24), (p.w, top - 24)], darker(base, 0.3), 3)
    rect(p, 0, 0, p.w, 36, darker(base, 0.3))                # the skirting board; its bottom
    line(p, [(0, 36), (p.w, 36)], darker(base, 0.45), 3)     # 8 points go under the floor


def wall_pic(p, k):
    wallpaper(p, k, WALL_PAPER)
    p.region('wall', 0, 0, p.w, WALL_PAPER)


def floor_pic(p, k, edge=True):
    base = PALETTE[(k + 5) % 10]
    kind = (k - 1) % 5
    rect(p, 0, 0, p.w, p.h, lighter(base, 0.45))
    if kind == 0:
        for x in range(0, p.w, 64):
            rect(p, x, 0, 60, p.h, lighter(base, 0.25 + 0.1 * ((x // 64) % 2)))
    elif kind == 1:
        for y in range(0, p.h, 64):
            for x in range(0, p.w, 64):
                if (x // 64 + y // 64) % 2 == 0:
                    rect(p, x, y, 64, 64, lighter(base, 0.1))
    elif kind == 2:
        ellipse(p, p.w / 2, p.h / 2, p.w * 0.43, p.h * 0.39, lighter(base, 0.1), INK, 4)
        ellipse(p, p.w / 2, p.h / 2, p.w * 0.33, p.h * 0.27, None, WHITE, 6)
    elif kind == 3:
        for y in range(0, p.h, 40):
            line(p, [(0, y), (p.w, y + 30)], lighter(base, 0.15), 10)
    else:
        rnd = random.Random('floor%d' % k)
        for _ in range(int(60 * p.w * p.h / (768 * 440))):
            circle(p, rnd.uniform(0, p.w), rnd.uniform(0, p.h), rnd.uniform(6, 16), lighter(base, 0.15), None)
    if k > 5:
        rect(p, 0, p.h - 20, p.w, 20, darker(base, 0.1))
    if edge:
        line(p, [(0, p.h - 2), (p.w, p.h - 2)], darker(base, 0.35), 4)


def room_floor(p, k):
    floor_pic(p, k)
    # confetti from the party, on every floor
    confetti(p, random.Random('confetti%d' % k), 30, 20, 20, p.w - 20, p.h - 40, 12)
    p.region('floor', 0, 0, p.w, p.h)


def cake_pic(p, k):
    w, h = p.w, p.h
    cols = PALETTE
    ellipse(p, w / 2, 24, 92, 16, WHITE, INK, 3)              # plate
    mark(p, 'plate', w / 2 - 80, 10, 160, 28)
    tiers = 1 + (k - 1) % 3
    y = 30
    for t in range(tiers):
        tw = 150 - t * 36
        th = 130 / tiers
        rrect(p, w / 2 - tw / 2, y, tw, th, 12, cols[(k + t) % 10], INK, 3)
        curve(p, [(w / 2 - tw / 2 + 4, y + th - 8), (w / 2 - tw / 4, y + th - 20),
                  (w / 2, y + th - 8), (w / 2 + tw / 4, y + th - 20), (w / 2 + tw / 2 - 4, y + th - 8)],
              WHITE, 8)
        y += th
    mark(p, 'cake', w / 2 - 150 / 2 + 6, 30, 150 - 12, 130 - 24)
    top = (k - 1) // 3
    if top == 0:
        rect(p, w / 2 - 4, y, 8, 26, hexc('#ffe066'), INK, 2)
        drop(p, w / 2, y + 34, 7, hexc('#ff8a3d'), INK, 1.5)
    elif top == 1:
        circle(p, w / 2, y + 10, 12, hexc('#ff3d5a'), INK, 2)
    elif top == 2:
        star(p, w / 2, y + 14, 16, hexc('#ffe066'), INK, 2)
    else:
        heart(p, w / 2, y + 14, 14)


# The party table: its top at layer y 240 (where the cake's plate sits),
# with a gift at each end and a bunch of balloons tied to each front leg,
# floating up over the wall beside the cake. The picture is wider and
# taller than the table by the same amount on each side, so the table
# stays where the level puts it.
TABLE_W, TABLE_H = 432, 830
TABLE_DX, TABLE_DY = (TABLE_W - 320) / 2, (TABLE_H - 220) / 2


def gift(p, x, y, w, h, col, ribbon):
    rect(p, x, y, w, h, col, INK, 3)
    rect(p, x - 4, y + h - 12, w + 8, 14, lighter(col, 0.2), INK, 3)
    rect(p, x + w / 2 - 5, y, 10, h + 2, ribbon)
    for sx in (-1, 1):
        ellipse(p, x + w / 2 + sx * 10, y + h + 8, 11, 7, ribbon, INK, 2, angle=sx * 25)
    circle(p, x + w / 2, y + h + 4, 4, ribbon, INK, 1.5)


def balloon_bunch(p, x, y, seed, lean):
    """Three balloons on strings tied at (x, y), leaning to one side."""
    rnd = random.Random(seed)
    cols = [PALETTE[i] for i in rnd.sample([0, 1, 2, 4, 5, 7, 9], 3)]
    spots = [(lean * 4, 290), (lean * 36, 252), (-lean * 24, 236)]
    for (dx, dy), col in zip(spots, cols):
        bx, by = x + dx, y + dy
        curve(p, [(x, y), (x + dx * 0.3, y + dy * 0.4), (bx - dx * 0.1, by - 40), (bx, by - 34)], INK, 2)
    for (dx, dy), col in zip(spots, cols):
        bx, by = x + dx, y + dy
        ellipse(p, bx, by, 27, 33, col, INK, 3)
        poly(p, [(bx - 6, by - 37), (bx + 6, by - 37), (bx, by - 31)], col, INK, 2)
        ellipse(p, bx - 10, by + 12, 6, 11, (1, 1, 1, 0.55), None, angle=-20)


@pic('RD_Table.png', TABLE_W, TABLE_H)
def _(p):
    c = p.c
    c.translate(TABLE_DX, TABLE_DY)           # the table's own 320 x 220 drawing from here
    for x in (60, 260):
        rrect(p, x - 10, 4, 20, 110, 6, hexc('#c98a3c'), INK, 3)
    # the tablecloth, with a scalloped hem and dots
    cloth = hexc('#ff9bc4')
    poly(p, [(10, 186), (310, 186), (290, 110), (30, 110)], cloth, INK, 4)
    for i in range(10):
        circle(p, 30 + i * 26 + 13, 110, 13, cloth, None)
    for i in range(10):
        arc(p, 30 + i * 26 + 13, 110, 13, 180, 360, INK, 3)
    for i, x in enumerate(range(50, 290, 40)):
        circle(p, x, 140 + (i % 2) * 18, 5, WHITE, None)
    bunting(p, 34, 286, 158, 10, 24, 22, 'rd table')
    ellipse(p, 160, 186, 154, 28, hexc('#ffffff'), INK, 4)      # the top, where the cake's plate sits
    p.region('top', 30, 172, 260, 28)
    gift(p, 14, 180, 46, 40, hexc('#4d96ff'), hexc('#ffd93d'))
    gift(p, 262, 182, 44, 34, hexc('#6bcb77'), hexc('#ff5a8a'))
    balloon_bunch(p, 14, 196, 'left', -1)
    balloon_bunch(p, 306, 196, 'right', 1)


for _k in range(1, 11):
    add('RD_wall_%d.png' % _k, WALL_W, WALL_H, wall_pic, k=_k)
    add('RD_Floor_%d.png' % _k, FLOOR_W, FLOOR_H, room_floor, k=_k)
    add('RD_Cake_%d.png' % _k, 200, 200, cake_pic, k=_k)

    # Thumbnails: a piece of the wall (three rows of its pattern between its
    # border and its skirting) and of the floor, inside the tile's frame.
    def _wall_btn(p, k=_k):
        c = p.c
        c.save()
        rounded_clip(p, 12, 10, 76, 76, 12)
        c.translate(12, 10)
        c.scale(76 / 240.0, 76 / 240.0)
        wallpaper(Proxy(240, 240, c), k)
        c.restore()
        rrect(p, 12, 10, 76, 76, 12, None, INK, 3)
    PICTURES.append(('RD_Btn_wall_%d.png' % _k, 100, 96, _wall_btn))

    def _floor_btn(p, k=_k):
        c = p.c
        c.save()
        rounded_clip(p, 12, 10, 76, 76, 12)
        c.translate(12, 10)
        c.scale(76 / 300.0, 76 / 300.0)
        floor_pic(Proxy(300, 300, c), k, edge=False)
        c.restore()
        rrect(p, 12, 10, 76, 76, 12, None, INK, 3)
    PICTURES.append(('RD_Btn_Floor_%d.png' % _k, 100, 96, _floor_btn))
    add_icon('RD_Btn_Cake_%d.png' % _k, cake_pic, 200, 200, k=_k)


def rd_category(p, n):
    if n == 1:
        rrect(p, 18, 20, 64, 60, 6, hexc('#ffd1e8'), INK, 3)
        for x in range(26, 80, 14):
            line(p, [(x, 24), (x, 76)], hexc('#ff6b8a'), 4)
        ellipse(p, 82, 50, 10, 30, hexc('#f7b2d0'), INK, 3)
    elif n == 2:
        draw_in(p, cake_pic, 200, 200, 10, 8, 80, 80, k=2)
    else:
        for i in range(3):
            for j in range(3):
                rect(p, 20 + i * 20, 18 + j * 20, 20, 20, hexc('#e0c09a') if (i + j) % 2 else hexc('#9c6b3e'),
                     INK, 2)


for _n in range(1, 4):
    add('RD_Panel_btn%d.png' % _n, 100, 96, rd_category, n=_n)

# ---------------------------------------------------------------- level 4 newborn

@pic('L4_BG.jpg', 768, 1024)
def _(p):
    room(p, hexc('#dff3ff'), hexc('#cfe8d8'), 'l4', floor_y=240)
    rrect(p, 60, 700, 140, 160, 10, WHITE, INK, 4)
    text(p, 130, 780, '+', 90, hexc('#ff5a5a'), INK, 3)


L4_FACE = (203, 798)          # face centre in L4_Body.png; eyes at (199, 792)
L4_CX = 203                   # her middle in L4_Body.png; the right side mirrors the left
# Her left arm (on the viewer's left), shoulder to wrist, in L4_Body.png. The
# arms hang close beside the belly, the left hand at (38, 241), where the
# drip's needle and the bandage go.
L4_ARM = [(132, 642), (101, 520), (78, 430), (54, 330), (42, 270)]
L4_HAND = (38, 241)
L4_ARM_W = 40
L4_DRESS = (380, 580)         # both dresses and the gown: over her from the knees to the shoulders


def l4_mirror(pts, dx=0):
    """Points of the left side mirrored to the right, in a picture placed dx
    to the right of the body's origin."""
    return [(2 * (L4_CX - dx) - x, y) for x, y in pts]


def l4_shift(pts, dx, dy):
    return [(x - dx, y - dy) for x, y in pts]


def l4_sleeve():
    """A short sleeve round the left upper arm (body space): over the shoulder
    and down the arm to a cuff across it, 42 of the way to the elbow."""
    (sx, sy), (ex, ey) = L4_ARM[0], L4_ARM[2]
    ln = math.hypot(ex - sx, ey - sy)
    ux, uy = (ex - sx) / ln, (ey - sy) / ln
    nx, ny = -uy, ux                                 # across the arm, towards her middle
    half = L4_ARM_W / 2 + 10
    cx, cy = sx + ux * ln * 0.42, sy + uy * ln * 0.42
    return [(sx - ux * 26, sy - uy * 26), (sx - nx * half - ux * 8, sy - ny * half - uy * 8),
            (cx - nx * half, cy - ny * half), (cx + nx * half, cy + ny * half), (sx + nx * half, sy + ny * half)]


def l4_side():
    """Down her left side from under the arm to the hem (body space), round
    the belly, with the arm hanging free outside it."""
    cx = L4_CX
    return [(cx - 73, 540), (cx - 80, 500), (cx - 97, 450), (cx - 109, 400), (cx - 126, 330), (cx - 124, 250),
            (cx - 138, 200), (cx - 142, 100)]


def l4_dress_parts(front=None):
    """A dress over her, in body space: the outlines of its body and of its
    two sleeves. With `front` (points of the left panel's front edge from
    the neck down to the hem) it is open down the middle, in two panels."""
    cx = L4_CX
    left = [(cx - 40, 660), (cx - 74, 656)] + l4_side()
    if front is None:
        bodies = [left + [(cx, 96)] + list(reversed(l4_mirror(left))) + [(cx, 636)]]
    else:
        panel = front[:1] + left + list(reversed(front[1:]))
        bodies = [panel, l4_mirror(panel)]
    return bodies, [l4_sleeve(), l4_mirror(l4_sleeve())]


def l4_box(pts):
    xs, ys = [x for x, _ in pts], [y for _, y in pts]
    return min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)


def l4_dress_regions(p, dx, dy):
    """The sleeves and the belly where a dress placed (dx, dy) from the body
    has them."""
    for name, sleeve in zip(('left_sleeve', 'right_sleeve'), l4_dress_parts()[1]):
        x, y, w, h = l4_box(l4_shift(sleeve, dx, dy))
        p.region(name, x + 8, y + 8, w - 16, h - 16)
    p.region('belly', 115 - dx, 253 - dy, 168, 154)


@pic('L4_Body.png', 416, 808)
def _(p):
    # chest and belly under the dresses (dress at (203, 374), creams at (199, 330));
    # a top and shorts keep her dressed when the gown opens over the belly. She
    # kneels, so only her knees show below.
    cx = L4_CX
    for sx in (-1, 1):
        rrect(p, cx + sx * 58 - 40, 0, 80, 124, 30, SKIN, INK, 3)
    rect(p, cx - 20, 640, 40, 70, SKIN, None)
    smooth(p, [(cx - 72, 656), (cx + 72, 656), (cx + 90, 566), (cx + 104, 450), (cx + 122, 330),
               (cx + 128, 160), (cx + 110, 84), (cx - 110, 84), (cx - 128, 160), (cx - 122, 330),
               (cx - 104, 450), (cx - 90, 566)], SKIN, INK, 3)
    ellipse(p, 199, 330, 120, 110, SKIN, INK, 3)
    curve(p, [(cx - 4, 318), (cx - 6, 312), (cx - 2, 308)], darker(SKIN, 0.25), 3)
    top = hexc('#fff0f6')
    smooth(p, [(cx - 72, 612), (cx, 600), (cx + 72, 612), (cx + 80, 492), (cx, 482), (cx - 80, 492)],
           top, INK, 3)
    for sx in (-1, 1):
        line(p, [(cx + sx * 52, 612), (cx + sx * 50, 656)], top, 8)
    smooth(p, [(cx - 126, 196), (cx, 186), (cx + 126, 196), (cx + 130, 106), (cx + 12, 100), (cx, 124),
               (cx - 12, 100), (cx - 130, 106)], top, INK, 3)
    for arm in (L4_ARM, l4_mirror(L4_ARM)):
        curve(p, arm, INK, L4_ARM_W + 6)
        curve(p, arm, SKIN, L4_ARM_W)
    hand_shape(p, L4_HAND[0], L4_HAND[1], 44, SKIN, angle=180)
    c = p.c
    c.save()
    c.translate(2 * cx, 0)
    c.scale(-1, 1)
    hand_shape(p, L4_HAND[0], L4_HAND[1], 44, SKIN, angle=180)
    c.restore()
    p.region('belly', 115, 253, 168, 154)
    p.region('left_hand', L4_HAND[0] - 22, L4_HAND[1] - 22, 44, 44)
    p.region('right_hand', 2 * cx - L4_HAND[0] - 22, L4_HAND[1] - 22, 44, 44)
    # just below each shoulder, where a sleeve must hold the arm
    (sx, sy), (ex, ey) = L4_ARM[0], L4_ARM[2]
    ax, ay = sx + (ex - sx) * 0.2, sy + (ey - sy) * 0.2
    p.region('left_upper_arm', ax - 6, ay - 6, 12, 12)
    p.region('right_upper_arm', 2 * cx - ax - 6, ay - 6, 12, 12)


@pic('L4_BackHair.png', 260, 320)
def _(p):
    back_hair(p, 130 + 4, 160 + 12, 1.0, length=140)   # face centre (203, 798) vs hair (199, 786)


@pic('L4_backlayer.png', 120, 50)
def _(p):
    mom_eyes(p, 60, 25, 1.0, 'white')


@pic('L4_eye_ball.png', 120, 50)
def _(p):
    mom_eyes(p, 60, 25, 1.0, 'ball')


@pic('L4_face.png', 200, 230)
def _(p):
    cx, cy = 100, 115            # placed at (203, 798); eyes 4 left and 6 below the centre
    mom_face_shape(p, cx, cy, 1.0)
    eye_holes(p, cx - 4, cy - 6, 1.0)
    bangs(p, cx, cy, 0.98, lift=12)   # a clear forehead, where the sweat is wiped
    p.region('face', cx - 56, cy - 66, 112, 132)
    p.region('forehead', cx - 44, cy + 28, 88, 30)
    p.region('eyes', cx - 4 - EYE_DX - EYE_RX, cy - 6 - EYE_RY, 2 * (EYE_DX + EYE_RX), 2 * EYE_RY)
    p.region('mouth', cx - 26, cy - 84, 40, 24)


def happy_brow(p):
    # a soft arch with level ends: the brows of a calm face
    curve(p, [(6, 5), (14, 10), (24, 12), (34, 10), (40, 6)], darker(HAIR, 0.2), 4)


def smile(p):
    # closed lips in a smile: the corners turned up, the lower lip full
    red = hexc('#e8506e')
    smooth(p, [(5, 17), (15, 13), (25, 12), (35, 13), (45, 17), (37, 7), (25, 4), (13, 7)], red, INK, 2.5)
    curve(p, [(7, 16), (25, 10), (43, 16)], darker(red, 0.4), 2)


add('L4_Eyebro1.png', 45, 16, happy_brow)
add('L4_Eyebro2.png', 45, 16, happy_brow)
add('L4_lips_1.png', 50, 26, smile)


@pic('L4_face_drop.png', 160, 200)
def _(p):
    # beads of sweat on her forehead, above the brows (placed at (201, 757),
    # so y 176 here is y 833 of the body): hot from the work, not tears
    for (x, y), s in zip(((40, 176), (70, 186), (102, 188), (130, 176)), (7, 6.5, 7, 6.5)):
        drop(p, x, y, s, hexc('#9fe0ff'), INK, 1.5)
    p.region('drops', 30, 166, 110, 30)


def pink_dress(p, pregnant):
    # placed at (203, 374): this picture's points are the body's less (13, 84)
    dx, dy = L4_CX - L4_DRESS[0] / 2, 374 - L4_DRESS[1] / 2
    col = hexc('#ff7fb0')
    bodies, sleeves = l4_dress_parts()     # as wide after the birth: her body under it still is
    for body in bodies:
        smooth(p, l4_shift(body, dx, dy), col, INK, 4)
    if pregnant:
        ellipse(p, 199 - dx, 330 - dy, 118, 106, lighter(col, 0.12), INK, 3)
    for x in range(-100, 110, 50):
        heart(p, L4_CX - dx + x, 130 - dy, 10, lighter(col, 0.45), None)
    for sleeve in sleeves:
        poly(p, l4_shift(sleeve, dx, dy), lighter(col, 0.08), INK, 4)
    curve(p, l4_shift([(L4_CX - 36, 658), (L4_CX, 638), (L4_CX + 36, 658)], dx, dy), darker(col, 0.3), 3)
    l4_dress_regions(p, dx, dy)


add('L4_PinkDress1.png', L4_DRESS[0], L4_DRESS[1], pink_dress, pregnant=True)
add('L4_PinkDress2.png', L4_DRESS[0], L4_DRESS[1], pink_dress, pregnant=False)


# The gown's left front edge, neck to hem, half open and open over the belly.
L4_GOWN_FRONT = (None,
                 [(L4_CX - 14, 646), (L4_CX - 22, 500), (L4_CX - 34, 340), (L4_CX - 32, 200), (L4_CX - 28, 100)],
                 [(L4_CX - 30, 646), (L4_CX - 46, 500), (L4_CX - 72, 340), (L4_CX - 70, 200), (L4_CX - 64, 100)])


# The tie at the gown's side that opens it when tapped (body space: the
# level taps the gown at (496, 322) of the screen).
L4_GOWN_TIE = (327, 355)


def l4_gown_tie(p, x, y, tied):
    """A pink bow, or once undone its two ribbons hanging loose."""
    pink, dark = hexc('#ff6fa8'), hexc('#d94c8a')
    if tied:
        for sx in (-1, 1):
            poly(p, [(x - 3 * sx, y - 4), (x + sx * 12, y - 30), (x + sx * 20, y - 25), (x + sx * 5, y - 2)],
                 pink, INK, 2.5)
        for sx in (-1, 1):
            smooth(p, [(x, y), (x + sx * 24, y + 18), (x + sx * 32, y + 2), (x + sx * 24, y - 13)], pink, INK, 3)
        circle(p, x, y, 8, dark, INK, 2.5)
        mark(p, 'tie', x - 28, y - 22, 56, 42)
    else:
        for sx in (-1, 1):
            ribbon = [(x, y), (x + sx * 8, y - 12), (x + sx * 10, y - 24), (x + sx * 18, y - 34)]
            curve(p, ribbon, INK, 9)
            curve(p, ribbon, pink, 5)


def l4_gown(p, state=0, color=hexc('#7fc8e8')):
    """Her hospital gown, placed at (205, 374) (this picture's points are the
    body's less (15, 84)): state 0 closed, 1 half open, 2 open over the
    belly; its sleeves hold her upper arms, which come out of them beside
    the belly."""
    dx, dy = 205 - L4_DRESS[0] / 2, 374 - L4_DRESS[1] / 2
    front = L4_GOWN_FRONT[state]
    bodies, sleeves = l4_dress_parts(front)
    for body in bodies:
        poly(p, l4_shift(body, dx, dy), color, INK, 4)
    rnd = random.Random('gown')
    for _ in range(26):
        x, y = rnd.uniform(L4_CX - 110, L4_CX + 110), rnd.uniform(130, 600)
        inside = front is None or abs(x - L4_CX) > abs(front[2][0] - L4_CX) + 12
        if inside and abs(x - L4_CX) < 100 - max(0, 330 - y) * 0.05:
            circle(p, x - dx, y - dy, 4, lighter(color, 0.45), None)
    if front is None:
        line(p, l4_shift([(L4_CX, 636), (L4_CX, 98)], dx, dy), darker(color, 0.3), 3)
        edges = [[(L4_CX - 12, y) for y in (560, 440, 320, 200)]]
        arc(p, L4_CX - 4 - dx, 330 - dy, 112, 200, 340, darker(color, 0.18), 4)   # the round belly under it
        arc(p, L4_CX - 4 - dx, 330 - dy, 112, 20, 160, lighter(color, 0.4), 4)
    else:
        edges = [[(x - 12, y) for x, y in front[:4]], [(2 * L4_CX - x + 12, y) for x, y in front[:4]]]
    for edge in edges:
        for x, y in edge:
            circle(p, x - dx, y - dy, 6, WHITE, INK, 2)
    for sleeve in sleeves:
        poly(p, l4_shift(sleeve, dx, dy), lighter(color, 0.1), INK, 4)
    l4_gown_tie(p, L4_GOWN_TIE[0] - dx, L4_GOWN_TIE[1] - dy, tied=front is None)
    if front is None:
        curve(p, l4_shift([(L4_CX - 36, 658), (L4_CX, 638), (L4_CX + 36, 658)], dx, dy), darker(color, 0.3), 3)
    if hasattr(p, 'region'):
        l4_dress_regions(p, dx, dy)


for _k in range(1, 4):
    add('L4_dress%d.png' % _k, L4_DRESS[0], L4_DRESS[1], l4_gown, state=_k - 1)


def cream(p, k):
    w, h = p.w, p.h
    col = (hexc('#fff6c8'), hexc('#fffbe6'), hexc('#ffffff'))[k - 1]
    rnd = random.Random('cream%d' % k)
    for _ in range(6 + 6 * k):
        ellipse(p, w / 2 + rnd.uniform(-70, 70), h / 2 + rnd.uniform(-50, 50), rnd.uniform(14, 30),
                rnd.uniform(10, 20), col, darker(col, 0.12), 1.5, alpha=0.95)


for _k in range(1, 4):
    add('L4_cream%d.png' % _k, 200, 160, cream, k=_k)
add('L4_banded.png', 70, 40, bandage)


@pic('L4_Baby_back_Cloth.png', 300, 420)
def _(p):
    # the blanket behind the newborn, its stripes kept inside its edge
    outline = [(150, 410), (262, 330), (272, 120), (150, 10), (28, 120), (38, 330)]
    blue = hexc('#bfe3ff')
    c = p.c
    c.push_group()
    smooth(p, outline, blue, None)
    for y in range(60, 400, 60):
        line(p, [(20, y), (280, y)], lighter(blue, 0.5), 4)
    c.set_operator(cairo.OPERATOR_DEST_IN)
    smooth(p, outline, BLACK, None)
    c.pop_group_to_source()
    c.paint()
    smooth(p, outline, None, INK, 4)


@pic('L4_baby_body.png', 230, 360)
def _(p):
    # swaddled body; the face parts sit at (115, 258) and the eyes show through
    # the face from behind the body, so the wrap stays below them (chin at 196)
    smooth(p, [(40, 205), (115, 218), (190, 205), (205, 100), (115, 10), (25, 100)], hexc('#ffe0ef'), INK, 4)
    curve(p, [(40, 168), (115, 112), (200, 172)], hexc('#f7b2d0'), 5)


@pic('L4_baby_hand.png', 230, 360)
def _(p):
    hand_shape(p, 22, 200, 34, BABY_SKIN, angle=30)      # the second hand is this one flipped


BABY4 = dict(eye_dx=28, eye_y=-18, eye_r=(15, 12))        # child_eyeclose_new.png at 0.63


@pic('L4_baby_face.png', 150, 150)
def _(p):
    baby_head(p, 75, 75, 62, **BABY4)


@pic('L4_back_layer_eye.png', 150, 150)
def _(p):
    for sx in (-1, 1):
        ellipse(p, 75 + sx * 28, 57, 16, 13, WHITE, None)


@pic('L4_baby_eye_ball.png', 150, 150)
def _(p):
    for sx in (-1, 1):
        pupil(p, 75 + sx * 28, 56, 9)


@pic('L4_baby_eye.png', 150, 150)
def _(p):
    for sx in (-1, 1):
        arc(p, 75 + sx * 28, 55, 16, 25, 155, INK, 3)


@pic('L4_baby_lips_1.png', 150, 150)
def _(p):
    lips(p, 75, 24, 24)


@pic('L4_drop1.png', 150, 150)
def _(p):
    drop(p, 50, 40, 9)


@pic('L4_drop2.png', 150, 150)
def _(p):
    drop(p, 48, 24, 11)
    drop(p, 104, 30, 9)
    lips(p, 75, 24, 26, open_=True)


@pic('L4_Cloth.png', 1540, 1240)
def _(p):
    rect(p, 0, 0, p.w, p.h, hexc('#ffb3d1'))
    for x in range(0, p.w, 110):
        rect(p, x, 0, 50, p.h, hexc('#ffc9de'))
    for y in range(60, p.h, 160):
        for x in range(55, p.w, 220):
            heart(p, x + (y // 160) % 2 * 110, y, 26, WHITE, None)


L4_CLOTH = hexc('#8fd3ff')
L4_TOOLS = [(l4_gown, L4_DRESS[0], L4_DRESS[1], {}), (wash_cloth, 140, 110, {'color': L4_CLOTH}), (drip_set, 120, 120, {}),
            (bandage, 70, 40, {}), (oil_bottle, 90, 200, {}), (wash_cloth, 140, 110, {'color': L4_CLOTH})]
for _i, (_fn, _w, _h, _kw) in enumerate(L4_TOOLS, 1):
    add_icon('L4_Panel_btn%d.png' % _i, _fn, _w, _h, **_kw)
add('L4_roomal.png', 140, 110, wash_cloth, color=L4_CLOTH)
add('L4_bottol.png', 168, 700, iv_stand)        # the injection hangs at (140, 540)
add('L4_injection.png', 180, 580, injection)    # hung from (0.5, 0.9): the syringe lies over (110, 186)
add('L4_bottal.png', 90, 200, oil_bottle)       # drops at (4, 133)
add('L4_bottal_drop.png', 20, 28, drop_pic)

# ---------------------------------------------------------------- level 5 bath


@pic('L5_bg.jpg', 768, 1024)
def _(p):
    rect(p, 0, 0, p.w, p.h, hexc('#d6f4ff'))
    for y in range(260, 1024, 64):
        for x in range(0, 768, 64):
            rect(p, x + 2, y + 2, 60, 60, hexc('#e8fbff'))
    rect(p, 0, 0, p.w, 260, hexc('#9fd8ea'))
    rnd = random.Random('l5')
    for _ in range(18):
        circle(p, rnd.uniform(0, 768), rnd.uniform(300, 1000), rnd.uniform(8, 26), (1, 1, 1, 0.6), INK, 1.5)


def inside(p, shape, draw):
    """Draws draw() only where shape() paints: shading that must stay on a
    face, or on the part of a separate picture that lies over the face."""
    c = p.c
    c.push_group()
    draw()
    content = c.pop_group()
    c.push_group()
    shape()
    mask = c.pop_group()
    c.set_source(content)
    c.mask(mask)
    c.new_path()


def head_and_ears(p, outline, cx, ear_dx, ear_y, ear):
    """A baby's head outline (points in the body's space) and its two ears."""
    skin = BABY_SKIN
    for sx in (-1, 1):
        ellipse(p, cx + sx * ear_dx, ear_y, ear[0], ear[1], skin, INK, 3)
        ellipse(p, cx + sx * (ear_dx - 2), ear_y, ear[0] / 2, ear[1] / 2, darker(skin, 0.12), None)
    smooth(p, outline, skin, INK, 3)


# The tub (488 x 500) stands at (380, 498); in its points the baby's body
# sits at (244, 441) (so a body point is a tub point less (104, 91)), the
# water at (243, 415) (a water point is a tub point less (13, 295)), the
# tap at (403, 428) and its knob at (446, 483), both at scale 0.8, and the
# toy floats at (282, 345). The rim is seen from above: the water fills its
# opening up to the back, where the toy's step aims (133, 429).
TUB_RIM = (244, 380, 234, 70)           # centre and radii of the rim, in the tub
TUB_OPENING = (244, 382, 222, 60)       # the opening inside the rim: the water's surface when full
BODY5_IN_TUB = (104, 91)
WATER_IN_TUB = (13, 295)
WATERLINE5 = 250                         # the body's y where the baby comes out of the water


@pic('L5_bath.png', 488, 500)
def _(p):
    rx0, ry0, rrx, rry = TUB_RIM
    ox, oy, orx, ory = TUB_OPENING
    for x in (80, 408):                                                    # feet
        rrect(p, x - 18, 4, 36, 40, 10, hexc('#ffd166'), INK, 3)
    c = p.c
    c.move_to(rx0 - rrx, ry0)
    c.curve_to(rx0 - rrx + 6, 120, 90, 30, 244, 30)
    c.curve_to(398, 30, rx0 + rrx - 6, 120, rx0 + rrx, ry0)
    c.close_path()
    paint(c, WHITE, INK, 5)
    for i in range(5):
        heart(p, 120 + i * 62, 180, 12, hexc('#ffb3c7'), None)
    ellipse(p, rx0, ry0, rrx, rry, hexc('#f4fbff'), INK, 5)               # the rim
    ellipse(p, ox, oy, orx, ory, hexc('#cfeeff'), INK, 3)                 # the inside
    ellipse(p, ox, oy - 22, orx * 0.8, ory * 0.55, hexc('#b5e2f8'), None)  # its floor
    p.region('tub', rx0 - rrx, 30, 2 * rrx, ry0 + rry - 30)


# The bath baby, in the body's points (280 x 700): face centred at (140, 430),
# eye whites at (91, 394) and (197, 394), lips at (139, 325), hands at
# (254, 293) and (14, 292), the shampoo foam (132, 551) over the hair. The
# soap's spots lie on the face and the forehead, the water drops over the
# face and shoulders, the shampoo's aim (234, 535) in the curls.
HEAD5 = [(140, 548), (74, 532), (36, 480), (26, 410), (34, 352), (58, 310), (98, 288), (140, 282),
         (182, 288), (222, 310), (246, 352), (254, 410), (244, 480), (206, 532)]
TORSO5 = [(140, 330), (200, 322), (238, 300), (254, 264), (246, 236), (140, 232), (34, 236), (26, 264),
          (42, 300), (80, 322)]
HAIR5 = [(36 + 100 * (1 - math.cos(math.radians(a))) + 4 * math.sin(math.radians(3 * a)),
          430 + 118 * math.sin(math.radians(a))) for a in range(14, 170, 13)]


def baby5_silhouette(p):
    """The bath baby's outline (head, curls, body), in the body's points."""
    smooth(p, TORSO5, BLACK, None)
    smooth(p, HEAD5, BLACK, None)
    for x, y in HAIR5:
        circle(p, x, y, 22, BLACK, None)
    for sx in (-1, 1):                       # the raised hands, thumbs and all
        ellipse(p, 134 + sx * 132, 299, 24, 23, BLACK, None)


@pic('L5_baby_body.png', 280, 700)
def _(p):
    skin = BABY_SKIN
    smooth(p, TORSO5, skin, INK, 3)
    ellipse(p, 92, 290, 24, 12, (1, 1, 1, 0.25), None, angle=15)
    p.region('body', 34, 236, 212, 80)


@pic('L5_baby_face.png', 300, 320)
def _(p):
    # the picture (300 x 320) is centred on (140, 430): it covers the body's
    # x -10..290, y 270..590
    c = p.c
    c.save()
    c.translate(10, -270)
    skin = BABY_SKIN
    hair = hexc('#9a5b2a')
    head_and_ears(p, HEAD5, 140, 112, 404, (16, 24))

    def shading():
        ellipse(p, 96, 452, 30, 16, (1, 1, 1, 0.25), None, angle=25)
        for x in (78, 202):
            ellipse(p, x, 334, 26, 17, CHEEK, None, alpha=0.55)
    inside(p, lambda: smooth(p, HEAD5, skin, None), shading)
    # curly hair over the top of the head: curls and the cap they grow from,
    # outlined as one shape (ink drawn wider underneath, then the hair)
    cap = [(30, 466), (58, 522), (140, 552), (222, 522), (250, 466), (226, 488), (196, 478), (168, 494),
           (140, 484), (112, 494), (84, 478), (54, 488)]
    for x, y in HAIR5:
        circle(p, x, y, 25, INK, None)
    smooth(p, cap, None, INK, 6)
    for x, y in HAIR5:
        circle(p, x, y, 22, hair, None)
    smooth(p, cap, hair, None)
    for x, y in HAIR5:
        arc(p, x - 2, y - 2, 11, 120, 300, darker(hair, 0.3), 3)
    p.region('head', 50, 300, 180, 230)
    p.region('face', 40, 300, 200, 130)
    p.region('hair', 40, 470, 222, 115)
    ellipse(p, 142, 357, 11, 8, darker(skin, 0.1), INK, 2.5)             # nose
    ellipse(p, 138, 360, 4, 2.5, (1, 1, 1, 0.6), None)
    cut = c.get_operator()
    c.set_operator(cairo.OPERATOR_CLEAR)
    for ex in (91, 197):
        ellipse(p, ex, 394, 22, 19, BLACK, None)
    c.set_operator(cut)
    for ex in (91, 197):
        ellipse(p, ex, 394, 22, 19, None, INK, 3)
    c.restore()


def arm_and_hand(p, shoulder, palm, size, angle, thickness):
    """A baby's right hand at the end of its arm, which comes from behind
    the body (the left hand is the same picture flipped)."""
    skin = BABY_SKIN
    wrist = (palm[0] - size * 0.35, palm[1] - size * 0.15)
    line(p, [shoulder, wrist], INK, thickness + 6)
    line(p, [shoulder, wrist], skin, thickness)
    hand_shape(p, palm[0], palm[1], size, skin, angle=angle)
    p.region('hand', palm[0] - 20, palm[1] - 20, 40, 40)


def baby_lips(p, cx, cy, width):
    lips(p, cx, cy, width)
    p.region('mouth', cx - width * 0.6, cy - 12, width * 1.2, 26)


# placed at (254, 293) the palm lies at (266, 299), raised beside the shoulder
add('L5_baby_hand.png', 80, 80, arm_and_hand, shoulder=(8, 18), palm=(52, 46), size=40, angle=-20, thickness=22)
add('L5_baby_whotepart.png', 50, 44, lambda p: ellipse(p, 25, 22, 23, 20, WHITE, None))
add('L5_baby_eyeball.png', 30, 40, lambda p: pupil(p, 16, 25, 11))      # pupil at the white's centre
add('L5_baby_eyebrow.png', 40, 14, lambda p: brow(p, 20, 6, 30, hexc('#a8753f'), 4))
add('L5_baby_lip1.png', 46, 24, baby_lips, cx=23, cy=12, width=32)


@pic('L5_sampoo.png', 220, 110)
def _(p):
    # a cap of lather over the curls: placed at (132, 551) and scale 1.1 in
    # the body, a body point is (11, 490.5) plus 1.1 times a point here
    c = p.c
    c.save()
    c.scale(1 / 1.1, 1 / 1.1)
    c.translate(-11, -490.5)
    rnd = random.Random('foam')
    for k in range(40):
        a = math.radians(rnd.uniform(8, 172))
        r = rnd.uniform(0.82, 1.12)
        x, y = 140 - 112 * r * math.cos(a), 430 + 130 * r * math.sin(a)
        if y < 496:
            continue
        circle(p, x, y, rnd.uniform(12, 22), (1, 1, 1, 0.96), hexc('#bfe3ff'), 2)
    c.restore()


def bath_water(p, level):
    # The water's surface in the tub's opening (in the tub's points), rising
    # with the level; where the baby comes out of the water it is cut away.
    c = p.c
    c.save()
    c.translate(-WATER_IN_TUB[0], -WATER_IN_TUB[1])
    ox, oy, orx, ory = TUB_OPENING
    sy = oy - 30 * (1 - level)
    srx, sry = orx - 24 * (1 - level), ory - 12 * (1 - level)

    def water():
        ellipse(p, ox, sy, srx, sry, (0.45, 0.78, 1.0, 0.82), None)
        for k in range(3):
            arc(p, ox, sy - 8 - k * 14, srx * (0.85 - k * 0.2), 200, 340, (1, 1, 1, 0.55), 3)
        for x, y in ((ox - 150, sy + 20), (ox + 140, sy + 24), (ox - 90, sy - 30), (ox + 80, sy - 34)):
            circle(p, x, y, 6, (1, 1, 1, 0.7), None)
    inside(p, lambda: ellipse(p, ox, oy, orx - 2, ory - 2, BLACK, None), water)
    ellipse(p, ox, sy, srx, sry, None, hexc('#4d96ff'), 3)
    c.save()
    c.rectangle(0, BODY5_IN_TUB[1] + WATERLINE5, 500, 500)
    c.clip()
    c.translate(*BODY5_IN_TUB)
    c.set_operator(cairo.OPERATOR_CLEAR)
    baby5_silhouette(p)
    c.restore()
    c.restore()
    p.region('water', ox - srx * 0.9 - WATER_IN_TUB[0], sy - sry * 0.85 - WATER_IN_TUB[1], srx * 1.8, sry * 1.7)


add('L5_Water2.png', 460, 240, bath_water, level=0.5)
add('L5_Water3.png', 460, 240, bath_water, level=1.0)


def duck(p):
    w, h = p.w, p.h
    ellipse(p, 46, 32, 40, 26, hexc('#ffd93d'), INK, 3)
    circle(p, 70, 60, 20, hexc('#ffd93d'), INK, 3)
    poly(p, [(86, 62), (98, 56), (86, 52)], hexc('#ff8a3d'), INK, 2)
    circle(p, 74, 66, 3.5, INK, None)
    ellipse(p, 36, 38, 16, 10, hexc('#ffe98a'), INK, 2, angle=-20)


add('L5_useitem1.png', 100, 90, duck)


def tap(p, k):
    # At scale 0.8 from (403, 428) in the tub: the pipe stands on the rim's
    # back at the right (base y 55 here, the tub's 408), the knob at (446,
    # 483) sits on its top, the spout hangs over the water and, turned on,
    # runs down into it.
    steel, light = hexc('#c9d2e3'), hexc('#e8eef7')
    ellipse(p, 128, 58, 26, 8, steel, INK, 3)                           # the base on the rim
    rrect(p, 112, 56, 34, 74, 12, steel, INK, 4)
    rrect(p, 20, 98, 126, 28, 14, steel, INK, 4)
    rrect(p, 14, 72, 28, 42, 8, steel, INK, 4)
    line(p, [(120, 64), (120, 120)], light, 5)
    p.region('handle', 112, 120, 34, 40)
    if k > 1:
        length = 30 + (k - 2) * 34
        curve(p, [(28, 72), (26, 72 - length / 2), (30, 72 - length)], hexc('#6fc8ff'), 12)
        curve(p, [(24, 70), (23, 72 - length / 2)], (1, 1, 1, 0.7), 3)
        if k == 3:
            for dx in (-14, 0, 14):
                circle(p, 30 + dx, 72 - length + 2, 4, (1, 1, 1, 0.8), hexc('#6fc8ff'), 1.5)


for _k in range(1, 4):
    add('L5_Tap%d.png' % _k, 160, 160, tap, k=_k)


@pic('L5_round.png', 70, 70)
def _(p):
    circle(p, 35, 35, 30, hexc('#ff6b8a'), INK, 4)
    rrect(p, 8, 29, 54, 12, 6, WHITE, INK, 2)
    circle(p, 35, 35, 7, hexc('#ffd166'), INK, 2)


@pic('L5_soapbubble.png', 70, 70)
def _(p):
    # a clump of white suds with a blue rim, so it shows on skin and on foam
    suds = [(36, 31, 21), (17, 47, 12), (52, 50, 13), (15, 19, 10), (57, 17, 9)]
    for x, y, r in suds:
        circle(p, x, y, r, (1, 1, 1, 0.93), hexc('#5fb4f0'), 2.5)
    for x, y, r in suds:
        ellipse(p, x - r * 0.35, y + r * 0.4, r * 0.32, r * 0.2, WHITE, None, angle=30)
        arc(p, x, y, r * 0.72, 250, 320, hexc('#ffa6d2'), 2)


@pic('L5_warerdrop.png', 220, 200)
def _(p):
    # drops left on the face and shoulders by the shower: placed at (369,
    # 676), this picture's (0, 0) is the body's (19, 237)
    c = p.c
    c.save()
    c.translate(-19, -237)

    def drops():
        rnd = random.Random('waterdrops')
        for _ in range(16):
            drop(p, rnd.uniform(40, 240), rnd.uniform(WATERLINE5 + 16, 430), rnd.uniform(7, 12), hexc('#8fdcff'),
                 INK, 1.5)
    inside(p, lambda: baby5_silhouette(p), drops)
    c.restore()


def soap(p):
    rrect(p, 8, 10, p.w - 16, p.h - 20, 24, hexc('#ff9ecb'), INK, 4)
    text(p, p.w / 2, p.h / 2, 'SOAP', 18, WHITE, INK, 3)
    circle(p, p.w - 18, p.h - 10, 9, (0.85, 0.95, 1, 0.8), INK, 2)


def shampoo(p):
    w, h = p.w, p.h            # nozzle at (3, 136)
    rrect(p, 14, 6, 68, 120, 18, hexc('#6bcb77'), INK, 4)
    rrect(p, 28, 40, 40, 44, 8, WHITE, INK, 2)
    star(p, 48, 62, 12, hexc('#ffd93d'), None)
    rrect(p, 30, 124, 36, 22, 6, hexc('#ffffff'), INK, 3)
    poly(p, [(36, 144), (4, 132), (4, 140), (48, 148)], hexc('#ffffff'), INK, 3)


def shower(p):
    # Held by the handle at (1000, 240), 450 right of and 60 above the
    # centre; the head's face at (1042, 296) turns down and to the right,
    # where the spray (from (1045, 291)) lands on the baby.
    u = (0.429, -0.903)                  # the way the water goes
    v = (-u[1], u[0])                    # along the face
    face = (1042, 296)
    back = (face[0] - 34 * u[0], face[1] - 34 * u[1])

    def along(o, a):
        return (o[0] + a * v[0], o[1] + a * v[1])

    steel, light = hexc('#c9d2e3'), hexc('#e8eef7')
    hose = [(0, 52), (200, 62), (500, 40), (800, 62), (925, 120), (962, 186)]
    curve(p, hose, INK, 20)
    curve(p, hose, hexc('#9aa3b0'), 13)
    line(p, [(962, 186), (1018, 314)], INK, 32)
    line(p, [(962, 186), (1018, 314)], steel, 25)
    circle(p, back[0], back[1], 19, steel, INK, 4)
    poly(p, [along(face, 34), along(back, 19), along(back, -19), along(face, -34)], steel, INK, 4)
    ellipse(p, face[0], face[1], 34, 9, light, INK, 4, angle=math.degrees(math.atan2(v[1], v[0])))
    for k in range(-2, 3):
        x, y = along(face, 12 * k)
        circle(p, x + 2 * u[0], y + 2 * u[1], 2.6, hexc('#4d96ff'), None)
    line(p, [(968, 204), (1004, 288)], (1, 1, 1, 0.7), 5)
    p.region('head', face[0] - 24, face[1] - 24, 48, 48)


def shower_icon(p):
    curve(p, [(10, 10), (40, 30), (60, 60)], hexc('#9aa3b0'), 10)
    c = p.c
    c.save()
    c.translate(72, 76)
    c.rotate(math.radians(-35))
    rrect(p, -16, -10, 32, 46, 10, hexc('#c9d2e3'), INK, 3)
    ellipse(p, 0, -10, 30, 12, hexc('#e8eef7'), INK, 3)
    c.restore()
    for i in range(4):
        line(p, [(70 + i * 9, 52 - i * 4), (84 + i * 9, 22 - i * 4)], hexc('#4d96ff'), 3)


def towel(p, color=hexc('#ffd166')):
    towel_cloth(p, color)


add('L5_useitem2.png', 110, 80, soap)
add('L5_useitem3.png', 90, 170, shampoo)
add('L5_useitem4.png', 1100, 360, shower)
add('L5_useitem5.png', 180, 140, towel)
add('showerdummy.png', 60, 60, lambda p: circle(p, 30, 30, 26, (0.5, 0.8, 1, 0.3), None))
add('L5_Drop.png', 22, 30, drop_pic, color=hexc('#7bd44a'))
for _i, (_fn, _w, _h) in enumerate([(duck, 100, 90), (soap, 110, 80), (shampoo, 90, 170),
                                     (shower_icon, 120, 120),
                                     (towel, 180, 140)], 1):
    add_icon('L5_panel_tool%d.png' % _i, _fn, _w, _h)

# ---------------------------------------------------------------- level 6 baby care

@pic('child_eyeclose_new.png', 180, 110)
def _(p):
    # lids at (+-44, -28) from the centre: the eyes of the level 6 and 7 babies at scale 1
    for sx in (-1, 1):
        closed_lid(p, 90 + sx * 44, 55 - 28, 26, 19, BABY_SKIN)


@pic('L6_bg.jpg', 768, 1024)
def _(p):
    room(p, hexc('#fff0d9'), hexc('#bfe3c8'), 'l6', floor_y=260)
    rrect(p, 150, 300, 468, 420, 40, hexc('#bfe3ff'), INK, 5)       # changing mat
    rrect(p, 170, 320, 428, 380, 30, None, WHITE, 4)


def baby_body_lying(p, onesie_color=None):
    # Torso, diaper and legs of the level 6 and 7 baby. The head (face
    # picture) covers the neck from (125, 418); the hands at (231, 283) and
    # (14, 286) bring their arms from behind the shoulders. The sore spots at
    # (170, 247) and (83, 205), the powder at (125, 232) and the dress at
    # (126, 201) all lie on the belly.
    skin = BABY_SKIN
    for sx in (-1, 1):                                      # legs, feet turned out
        smooth(p, [(125 + sx * 22, 112), (125 + sx * 70, 112), (125 + sx * 74, 50), (125 + sx * 62, 22),
                   (125 + sx * 30, 24), (125 + sx * 22, 60)], skin, INK, 3)
        ellipse(p, 125 + sx * 50, 18, 30, 16, skin, INK, 3, angle=sx * 12)
        for k in range(3):
            circle(p, 125 + sx * (38 + k * 10), 30 - k * 1.5, 3.2, lighter(skin, 0.4), INK, 1.5)
    smooth(p, [(125, 330), (185, 318), (214, 282), (226, 222), (214, 150), (170, 110), (125, 104),
               (80, 110), (36, 150), (24, 222), (36, 282), (65, 318)], skin, INK, 3)
    p.region('body', 36, 110, 178, 208)
    p.region('belly', 48, 166, 154, 134)
    ellipse(p, 88, 250, 26, 16, (1, 1, 1, 0.18), None, angle=20)
    circle(p, 125, 196, 4.5, darker(skin, 0.25), None)         # belly button
    arc(p, 125, 197, 6, 200, 340, darker(skin, 0.35), 1.5)
    smooth(p, [(30, 172), (125, 160), (220, 172), (208, 118), (160, 92), (125, 86), (90, 92), (42, 118)],
           WHITE, INK, 3)                                      # diaper
    curve(p, [(40, 170), (125, 158), (210, 170)], hexc('#bfe3ff'), 5)
    for sx in (-1, 1):
        rrect(p, 125 + sx * 70 - 14, 146, 28, 18, 6, hexc('#7fd3ff'), INK, 2)
    p.region('bottom', 42, 86, 166, 86)


add('L6_baby_body.png', 250, 336, baby_body_lying)

# The face of the level 6 and 7 babies, drawn in the body's own points: the
# picture (250 x 300) sits centred on (125, 418), so it covers the body's
# x 0..250 and y 268..568. The eye whites show through holes round (84, 396)
# and (171, 396), under the lids of child_eyeclose_new.png at (82, 390) and
# (170, 390); the lips sit at (127, 318), the dirt under the nose at
# (120, 338), the first sore spot at (73, 317) on the left cheek, the oil at
# (118, 537) on the crown and the cap (121, 539) over it.
FACE6_ORIGIN = (0, 268)
# A chubby round head, fullest at the cheeks, in the body's points.
HEAD6 = [(125, 554), (62, 538), (26, 484), (17, 412), (24, 352), (50, 306), (88, 284), (125, 279),
         (162, 284), (200, 306), (226, 352), (233, 412), (224, 484), (188, 538)]


def head6_shape(p, skin=BABY_SKIN):
    smooth(p, HEAD6, skin, None)


def baby_face_6(p):
    c = p.c
    c.save()
    c.translate(-FACE6_ORIGIN[0], -FACE6_ORIGIN[1])
    skin = BABY_SKIN
    hair = hexc('#b0733a')
    head_and_ears(p, HEAD6, 125, 104, 408, (17, 25))
    p.region('head', 40, 300, 170, 230)

    def shading():
        # fine baby hair over the crown, a soft shine, round cheeks
        smooth(p, [(28, 492), (65, 537), (125, 556), (185, 537), (222, 492), (190, 506), (158, 494), (125, 504),
                   (92, 494), (60, 506)], lighter(hair, 0.35), None)
        ellipse(p, 85, 478, 30, 18, (1, 1, 1, 0.25), None, angle=25)
        for x in (72, 178):
            ellipse(p, x, 326, 26, 18, CHEEK, None, alpha=0.55)
    inside(p, lambda: head6_shape(p), shading)
    for dx in (-34, -12, 12, 34):
        curve(p, [(125 + dx * 1.6, 510), (125 + dx * 1.3, 528), (125 + dx, 543)], hair, 2.5)
    curve(p, [(119, 548), (115, 562), (127, 570), (135, 562), (129, 556)], hair, 5)
    p.region('crown', 63, 488, 124, 66)
    p.region('left_cheek', 46, 308, 52, 36)
    p.region('right_cheek', 152, 308, 52, 36)
    ellipse(p, 123, 350, 11, 8, darker(skin, 0.1), INK, 2.5)   # nose
    ellipse(p, 119, 353, 4, 2.5, (1, 1, 1, 0.6), None)
    p.region('nose', 110, 336, 26, 24)
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    for ex in (84, 171):
        ellipse(p, ex, 396, 24, 18, BLACK, None)
    c.restore()
    for ex in (84, 171):
        ellipse(p, ex, 396, 24, 18, None, INK, 3)
    p.region('eyes', 60, 378, 135, 36)
    c.restore()


# The hands of the level 6 and 7 babies: placed at (231, 283) the palm lies
# at (239, 311), beside the head, and flipped at (14, 286) at (6, 314),
# where the powder is aimed.
HAND6 = dict(shoulder=(4, 62), palm=(58, 78), size=42, angle=-10, thickness=24)
LIPS6 = dict(cx=30, cy=21, width=38)     # centred at (127, 318): the lips at (127, 319)


add('L6_baby_face.png', 250, 300, baby_face_6)
add('L6_baby_hand.png', 100, 100, arm_and_hand, **HAND6)
add('L6_baby_eyeback.png', 56, 50, lambda p: ellipse(p, 28, 25, 26, 22, WHITE, None))
add('L6_baby_eyeball.png', 40, 70, lambda p: pupil(p, 25, 50, 13))     # pupil at the white's centre
add('L6_baby_eyebrow.png', 40, 14, lambda p: brow(p, 20, 6, 30, hexc('#a8753f'), 4))
add('L6_baby_lips1.png', 60, 40, baby_lips, **LIPS6)
add('L6_nose_drt.png', 40, 26, lambda p: [circle(p, 12 + i * 8, 13 + (i % 2) * 4, 6, hexc('#8a6a3a'), None, alpha=0.8)
                                         for i in range(3)])


@pic('L6_powder_drt.png', 120, 90)
def _(p):
    rnd = random.Random('rash')
    for _ in range(14):
        circle(p, rnd.uniform(15, 105), rnd.uniform(15, 75), rnd.uniform(4, 9), hexc('#ff7a7a'), None, alpha=0.8)


@pic('L6_body_powder.png', 160, 120)
def _(p):
    rnd = random.Random('powder')
    for _ in range(40):
        circle(p, rnd.uniform(20, 140), rnd.uniform(15, 105), rnd.uniform(6, 14), (1, 1, 1, 0.9), None)


@pic('L6_oil.png', 150, 160)
def _(p):
    # A golden sheen on the crown of the head: placed at (115, 537) in the
    # baby's body, this picture's (0, 0) is the body's (40, 457), so only
    # the top of the head lies in it, and the sheen stays on it.
    c = p.c
    c.save()
    c.translate(-40, -457)

    def sheen():
        ellipse(p, 125, 536, 84, 40, (1.0, 0.80, 0.22, 0.6), None)
        ellipse(p, 125, 544, 60, 22, (1.0, 0.88, 0.40, 0.55), None)
        for x, y in ((88, 512), (125, 524), (160, 510)):
            ellipse(p, x, y, 9, 5, (1, 1, 1, 0.85), None, angle=(x - 125) * 0.5)
    inside(p, lambda: head6_shape(p), sheen)
    c.restore()


add('L6_tube_injury.png', 40, 30, lambda p: ellipse(p, 20, 15, 17, 12, hexc('#ff5a5a'), darker(hexc('#ff5a5a'), 0.3), 2, alpha=0.85))
add('L6_body_tube.png', 44, 34, lambda p: smooth(p, [(6, 10), (22, 30), (38, 10), (22, 4)], WHITE, hexc('#bfe3ff'), 2))

CLOTH_COLS = [hexc(c) for c in ('#ffb3c7', '#a0d8ef', '#ffe066', '#b8ef8c', '#d7b5ff', '#ffb37a')]
for _k in range(1, 7):
    add('L6_dress%d.png' % _k, 230, 260, onesie, color=CLOTH_COLS[_k - 1], pattern=_k - 1)
    add_icon('L6_dress_btn%d.png' % _k, onesie, 230, 260, color=CLOTH_COLS[_k - 1], pattern=_k - 1)
    add('L6_cap%d.png' % _k, 200, 130, cap, color=CLOTH_COLS[(_k + 2) % 6], pattern=_k - 1)
    add_icon('L6_cap_btn%d.png' % _k, cap, 200, 130, color=CLOTH_COLS[(_k + 2) % 6], pattern=_k - 1)
    add('L6_theether%d.png' % _k, 70, 70, teether, color=PALETTE[_k + 2], kind=_k - 1)
    add_icon('L6_theether_btn%d.png' % _k, teether, 70, 70, color=PALETTE[_k + 2], kind=_k - 1)


def turned(p, degrees, at, draw, onto=None):
    """Runs draw() turned by the degrees (counter-clockwise) about the point
    at, which lands on onto (at itself if not given)."""
    c = p.c
    c.save()
    c.translate(*(onto or at))
    c.rotate(math.radians(degrees))
    c.translate(-at[0], -at[1])
    draw()
    c.restore()


def upside_down(p, x, y, draw):
    """Runs draw() turned half a turn about (x, y): the labels of bottles that
    are drawn pouring, and shown turned back up, read the right way up then."""
    turned(p, 180, (x, y), draw)


def powder_bottle(p, tilt=0):
    # Drawn upside down: it pours from the holes at the bottom. Tilted, in a
    # larger picture, it is carried nearly upright at its rotation of 225 and
    # pours down to the right at 0, its holes at 42 right of and 73 below
    # the centre: over the baby's hand, where the powder is aimed.
    def bottle():
        rrect(p, 16, 40, 78, 150, 24, hexc('#bfe3ff'), INK, 4)
        rrect(p, 26, 8, 58, 36, 10, hexc('#ffffff'), INK, 4)
        for x in (40, 55, 70):
            circle(p, x, 16, 3, INK, None)
        upside_down(p, 55, 100, lambda: (text(p, 55, 85, 'BABY', 18, hexc('#4d96ff'), None),
                                         heart(p, 55, 120, 12)))
        if tilt:
            p.region('holes', 30, 6, 50, 22)
    turned(p, tilt, (55, 100), bottle, onto=(p.w / 2, p.h / 2))


def oil_bottle_6(p):
    w, h = p.w, p.h          # upside down with the spout at the bottom right (drops at (138, -15))
    rrect(p, 14, 60, 100, 160, 24, hexc('#ffcb3d'), INK, 4)
    rrect(p, 30, 100, 68, 70, 10, WHITE, INK, 2)
    upside_down(p, 64, 135, lambda: text(p, 64, 135, 'OIL', 20, hexc('#ff8a3d'), None))
    poly(p, [(60, 60), (96, 60), (136, 8), (124, 2)], hexc('#e9e9e9'), INK, 3)


def cream_tube(p, tilt=0):
    # Tilted in a larger picture, the nozzle comes to 45 left of and 22
    # below the centre, where the tube's probe rides from the finger.
    def tube():
        poly(p, [(40, 14), (40, 56), (140, 64), (140, 6)], hexc('#ffffff'), INK, 4)
        rrect(p, 140, 4, 8, 62, 3, hexc('#bfe3ff'), INK, 3)
        rrect(p, 14, 24, 28, 24, 6, hexc('#ff8fb1'), INK, 3)
        heart(p, 92, 36, 11)
        if tilt:
            p.region('nozzle', 8, 20, 34, 32)
    turned(p, tilt, (75, 35), tube, onto=(p.w / 2, p.h / 2))


add('L6_towel.png', 170, 130, towel_cloth, color=hexc('#a0d8ef'))
add('L6_powder_bottel.png', 180, 220, powder_bottle, tilt=30)
add('L6_Oil_Bottel.png', 140, 230, oil_bottle_6)
add('L6_tube.png', 170, 120, cream_tube, tilt=26)
add('L6_oil_drop.png', 18, 26, drop_pic)


@pic('L6_popup.png', 650, 450)
def _(p):
    rrect(p, 6, 6, 638, 438, 40, hexc('#fff6fb'), hexc('#ff8fb1'), 10)   # diaper view at (325, 220)


def diaper_pic(p):
    """A plain diaper, as the level-selection tile of level 6 shows it."""
    w, h = p.w, p.h
    cx, y0 = w / 2, 10
    smooth(p, [(cx - 150, y0 + 150), (cx + 150, y0 + 150), (cx + 120, y0 + 40), (cx, y0), (cx - 120, y0 + 40)],
           WHITE, INK, 4)
    ellipse(p, cx, y0 + 70, 50, 26, hexc('#c9a227'), None, alpha=0.7)
    for tx, ty in ((cx, y0 + 82), (cx + 136, y0 + 127), (cx - 136, y0 + 128)):
        rrect(p, tx - 26, ty - 16, 52, 32, 10, hexc('#7fd3ff'), INK, 3)


def diaper_close_up(p, stage=None, half=1):
    """The diaper change seen close up; stage counts the tabs done.

    The view stands at (325, 220) in the popup, so its (0, 0) is the popup's
    (115, 70): the front tab and the two side tabs lie on the spots
    (325, 222), (461, 267) and (189, 268), on the baby's bottom."""
    w, h = p.w, p.h
    cx = w / 2
    skin = BABY_SKIN
    y0 = 70
    if stage is None:         # the used diaper on its own, shrunk to fit its picture
        p.c.translate(cx, h / 2)
        p.c.scale(0.88, 0.88)
        p.c.translate(-cx, -(y0 + 80))
    shape = [(cx - 150, y0 + 150), (cx + 150, y0 + 150), (cx + 120, y0 + 40), (cx, y0), (cx - 120, y0 + 40)]
    if stage is not None:
        # the baby from the tummy down, lying on its back, legs up and bent
        for sx in (-1, 1):
            smooth(p, [(cx + sx * 70, 120), (cx + sx * 150, 124), (cx + sx * 172, 60), (cx + sx * 150, 22),
                       (cx + sx * 104, 24), (cx + sx * 86, 70)], skin, INK, 3)
            ellipse(p, cx + sx * 130, 20, 40, 19, skin, INK, 3, angle=sx * 8)
            for k in range(4):
                circle(p, cx + sx * (100 + k * 13), 34 - k * 2, 4, lighter(skin, 0.4), INK, 1.5)
        ellipse(p, cx, 212, 172, 80, skin, INK, 3)
        circle(p, cx, 262, 5, darker(skin, 0.25), None)
        smooth(p, shape, skin, INK, 3)                              # the bottom itself
        p.region('bottom', cx - 150, y0, 300, 150)
    on = True
    opened = 0
    if stage is not None:
        if half == 1:
            opened = stage - 1      # 1 closed .. 4 all three tabs open, 5 diaper gone
            on = stage < 5
            dirty = True
        else:
            opened = 4 - stage      # 1 fresh diaper under, open .. 4 closed
            dirty = False
    else:
        dirty = True
    if on:
        smooth(p, shape, WHITE, INK, 4)
        curve(p, [(cx - 140, y0 + 140), (cx, y0 + 130), (cx + 140, y0 + 140)], hexc('#bfe3ff'), 6)   # waistband
        if not dirty:
            for x, y in ((cx - 70, y0 + 60), (cx + 70, y0 + 60), (cx - 30, y0 + 30), (cx + 30, y0 + 30)):
                star(p, x, y, 10, hexc('#ffd166'), None)
        if dirty and (stage is None or opened >= 3):
            smooth(p, [(cx - 52, y0 + 74), (cx - 20, y0 + 98), (cx + 30, y0 + 96), (cx + 54, y0 + 70),
                       (cx + 20, y0 + 46), (cx - 30, y0 + 48)], hexc('#c9a227'), None, alpha=0.75)
        tabs = [(cx, y0 + 82), (cx + 136, y0 + 127), (cx - 136, y0 + 128)]
        for i, (tx, ty) in enumerate(tabs):
            is_open = i < opened if half == 1 else (i == 0 and opened >= 3) or (i == 1 and opened >= 1) or (i == 2 and opened >= 2)
            if is_open:           # peeled up: yellow, lifted off its shadow
                rrect(p, tx - 24, ty - 18, 52, 32, 10, (0, 0, 0, 0.18), None)
                rrect(p, tx - 28, ty - 12, 52, 32, 10, hexc('#ffd166'), INK, 3)
                line(p, [(tx - 18, ty + 10), (tx + 14, ty + 10)], WHITE, 3)
            else:                 # stuck down: blue, flat
                rrect(p, tx - 26, ty - 16, 52, 32, 10, hexc('#7fd3ff'), INK, 3)
                rrect(p, tx - 16, ty - 6, 32, 12, 5, (1, 1, 1, 0.55), None)
            if stage is not None:
                p.region('tab%d' % (i + 1), tx - 26, ty - 16, 52, 32)
    elif stage is not None:
        for x, y in ((cx - 50, y0 + 100), (cx + 46, y0 + 86), (cx, y0 + 50)):     # clean and dry
            star(p, x, y, 12, WHITE, hexc('#7fd3ff'), 2, points=4, inner=0.35)


for _k in range(1, 6):
    add('L6_Dipper1_%d.png' % _k, 420, 300, diaper_close_up, stage=_k, half=1)
for _k in range(1, 5):
    add('L6_Dipper2_%d.png' % _k, 420, 300, diaper_close_up, stage=_k, half=2)
add('L6_Dipper.png', 300, 200, diaper_close_up)


def dustbin(p, part):
    # Three layers of one bin, all centred on the dustbin sprite at scale 0.8:
    # the dark inside (the sprite itself), the front with the opening cut out
    # (so the used diaper, a child between them, shows above the rim and
    # vanishes inside), and the lid. The diaper appears at (120, 317), just
    # over the rim at y 290, and falls in to (120, 158); the ring and the
    # drop zone point at the opening.
    col = hexc('#6bcb77')
    body = [(30, 290), (210, 290), (190, 50), (50, 50)]
    if part == 1:
        poly(p, body, darker(col, 0.45), INK, 4)
        p.region('opening', 34, 274, 172, 118)
    elif part == 2:
        c = p.c
        poly(p, body, col, INK, 4)
        for x in (80, 120, 160):
            line(p, [(x, 80), (x + (x - 120) * 0.1, 260)], darker(col, 0.2), 6)
        rrect(p, 92, 30, 56, 24, 8, hexc('#9aa3b0'), INK, 3)          # the pedal
        c.save()
        c.set_operator(cairo.OPERATOR_CLEAR)
        ellipse(p, 120, 290, 86, 16, BLACK, None)
        c.restore()
        ellipse(p, 120, 290, 88, 17, None, INK, 4)
    else:
        ellipse(p, 120, 302, 100, 18, lighter(col, 0.2), INK, 4)
        rrect(p, 100, 316, 40, 18, 8, lighter(col, 0.2), INK, 3)


for _k in range(1, 4):
    add('L6_dustbin%d.png' % _k, 240, 400, dustbin, part=_k)

def stood_up(fn):
    """The bottle drawn pouring, stood up the right way for its panel icon."""
    def draw(p, **kw):
        upside_down(p, p.w / 2, p.h / 2, lambda: fn(p, **kw))
    return draw


L6_TOOLS = [(diaper_close_up, 300, 200, {}), (towel_cloth, 170, 130, {'color': hexc('#a0d8ef')}),
            (stood_up(powder_bottle), 110, 200, {}), (stood_up(oil_bottle_6), 140, 230, {}),
            (cream_tube, 150, 70, {}),
            (teether, 70, 70, {'color': PALETTE[3], 'kind': 0}),
            (onesie, 230, 260, {'color': CLOTH_COLS[0], 'pattern': 0}),
            (cap, 200, 130, {'color': CLOTH_COLS[3], 'pattern': 0})]
for _i, (_fn, _w, _h, _kw) in enumerate(L6_TOOLS, 1):
    add_icon('L6_Panel_btn%d.png' % _i, _fn, _w, _h, **_kw)

# ---------------------------------------------------------------- level 7 feeding


@pic('L7_bg.jpg', 768, 1024)
def _(p):
    room(p, hexc('#fff7c2'), hexc('#f2c6a0'), 'l7', floor_y=250)


@pic('L7_chair_back.png', 420, 700)
def _(p):
    rrect(p, 80, 230, 260, 460, 60, hexc('#ff9ecb'), INK, 5)
    rrect(p, 110, 260, 200, 400, 40, hexc('#ffd1e6'), None)
    for x in (90, 330):
        line(p, [(x, 230), (x - 40 * (1 if x < 200 else -1), 10)], hexc('#c98a3c'), 16)


@pic('L7_chair_top.png', 420, 700)
def _(p):
    # the tray in front of the baby: the bowl rests at (298, 513) on the
    # layer, the spoon beside it at (435, 512)
    rrect(p, 30, 400, 360, 50, 24, hexc('#ffffff'), INK, 5)
    rrect(p, 60, 370, 300, 36, 16, hexc('#ff9ecb'), INK, 4)
    p.region('tray', 30, 400, 360, 50)


add('L7_body.png', 250, 336, baby_body_lying)
add('L7_face.png', 250, 300, baby_face_6)
add('L7_Hand.png', 100, 100, arm_and_hand, **HAND6)
add('L7_EyeBack.png', 56, 50, lambda p: ellipse(p, 28, 25, 26, 22, WHITE, None))
add('L7_EyeBall.png', 40, 70, lambda p: pupil(p, 25, 50, 13, hexc('#3f6fd8')))
add('L7_Eyebrow.png', 40, 14, lambda p: brow(p, 20, 6, 30, hexc('#a8753f'), 4))
add('L7_Lips1.png', 60, 40, baby_lips, **LIPS6)

# The thought bubble stands at (545, 769) at scale 0.6, its food at its
# centre. Both pictures draw their content up and to the right of that
# centre, by BUBBLE_SHIFT, so the cloud fills the free corner of the room
# beside the baby's head and the food in it can be big; the bubble then
# grows out of a point beside the head, and its tail leads back to it.
BUBBLE_SHIFT = (110, 80)


def thought_cloud(p, cx, cy, rx, ry):
    bumps = [(cx + (rx - 30) * math.cos(math.radians(a)), cy + (ry - 30) * math.sin(math.radians(a)))
             for a in range(0, 360, 24)]
    for x, y in bumps:
        circle(p, x, y, 52, WHITE, INK, 6)
    for x, y in bumps:
        circle(p, x, y, 49, WHITE, None)
    ellipse(p, cx, cy, rx - 30, ry - 30, WHITE, None)


@pic('L7_thinking_popup.png', 712, 572)
def _(p):
    cx, cy = p.w / 2 + BUBBLE_SHIFT[0], p.h / 2 + BUBBLE_SHIFT[1]
    circle(p, p.w / 2 - 96, p.h / 2 - 62, 14, WHITE, INK, 4)
    circle(p, p.w / 2 - 52, p.h / 2 - 56, 24, WHITE, INK, 5)
    thought_cloud(p, cx, cy, 210, 196)
    p.region('cloud', cx - 180, cy - 170, 360, 340)


def wanted_food(p, food, size):
    cx, cy = p.w / 2 + BUBBLE_SHIFT[0], p.h / 2 + BUBBLE_SHIFT[1]
    draw_in(p, food, size[0], size[1], cx - 150, cy - 130, 300, 260)
    p.region('food', cx - 150, cy - 130, 300, 260)


# Foods 2 to 5 are fixed at (414, 485), 87 points below the baby's mouth
# (385, 572) and 29 to its right, and eaten there in six pictures: each is
# drawn high in a tall picture so that its bitten edge, or the straw's tip,
# lies on the lips; each picture names that part (teat, tip, bite).
def feeding_bottle(p):
    # food 1, fixed at (382, 506): the teat ends in the mouth at (53, 158)
    w = p.w
    rrect(p, 16, 4, w - 32, 104, 22, (0.92, 0.97, 1, 0.95), INK, 4)
    rrect(p, 20, 8, w - 40, 92, 18, WHITE, None)
    for k in range(3):
        line(p, [(w - 34, 26 + k * 24), (w - 24, 26 + k * 24)], hexc('#7ec8ff'), 3)
    rrect(p, 12, 106, w - 24, 20, 8, hexc('#7ec8ff'), INK, 3)
    smooth(p, [(w / 2 - 17, 124), (w / 2 + 17, 124), (w / 2 + 10, 152), (w / 2 + 3, 164), (w / 2 - 3, 164),
               (w / 2 - 10, 152)], hexc('#ffcf8a'), INK, 3)
    p.region('teat', w / 2 - 12, 146, 24, 20)


def juice_at_mouth(p, frame):
    # the box stands on the tray, its bent straw reaching the lips
    box = Proxy(90, 150, p.c)
    juice_box(box, frame, straw=False)
    straw = [(34, 108), (34, 158), (30, 166), (20, 178)]
    line(p, straw, INK, 9)
    line(p, straw, hexc('#ff5a8a'), 6)
    for y in (154, 159, 164):
        line(p, [(30, y), (38, y + 2)], (1, 1, 1, 0.7), 1.5)
    p.region('tip', 12, 170, 16, 16)


def food_at(p, food, natural, onto, frame, degrees=0, scale=1.0, pivot=None, **kw):
    """Draws a food from its picture of the natural size, that picture's
    pivot (its centre if not given) put at onto, turned and scaled."""
    pivot = pivot or (natural[0] / 2, natural[1] / 2)
    c = p.c
    c.save()
    c.translate(*onto)
    c.rotate(math.radians(degrees))
    c.scale(scale, scale)
    c.translate(-pivot[0], -pivot[1])
    food(Proxy(natural[0], natural[1], c), frame, **kw)
    c.restore()


def apple_at_mouth(p, frame):
    food_at(p, apple, (110, 110), (52, 158), frame, bite_from=125, bite_step=-35)
    p.region('bite', 10, 174, 34, 32)


def banana_at_mouth(p, frame):
    # its tip up to the lips, the stalk down to the right
    food_at(p, banana, (140, 100), (74, 137), frame, degrees=-40, scale=0.9, pivot=(70, 45))
    p.region('bite', 26, 166, 30, 30)


def cookie_at_mouth(p, frame):
    food_at(p, cookie, (110, 110), (50, 140), frame, bite_from=120, bite_step=-35)
    p.region('bite', 10, 166, 32, 32)


def feeding_bowl(p, level=1.0):
    # food 6, fixed on the tray at (298, 513): its base at (75, 6) stands on
    # the tray, the spoon dips at (76, 71), inside the rim
    w = p.w
    blue = hexc('#7ac7ff')
    ellipse(p, 75, 62, 66, 13, darker(blue, 0.25), INK, 3)                  # the inside
    if level > 0:
        top = 52 + 26 * level
        smooth(p, [(16, 60), (40, top - 6), (75, top), (110, top - 6), (134, 60), (75, 52)],
               hexc('#ffe7b0'), INK, 2.5)
        for x, y in ((62, top - 8), (88, top - 10)):
            circle(p, x, y, 3 + 3 * level, hexc('#ff6b8a'), INK, 1.5)
    rrect(p, 50, 4, 50, 18, 5, darker(blue, 0.15), INK, 3)
    c = p.c
    c.move_to(9, 62)
    c.curve_to(12, 10, w - 12, 10, w - 9, 62)
    c.curve_to(w - 30, 50, 30, 50, 9, 62)
    c.close_path()
    paint(c, blue, INK, 4)
    for x in (45, 75, 105):
        circle(p, x, 32, 5, (1, 1, 1, 0.7), None)


def bowl_on_tray(p, level):
    feeding_bowl(p, level)
    p.region('inside', 16, 52, 118, 24)
    p.region('base', 50, 4, 50, 10)


FOODS = {1: (milk_bottle, 100, 180), 2: (juice_box, 90, 150), 3: (apple, 110, 110),
         4: (banana, 140, 100), 5: (cookie, 110, 110), 6: (feeding_bowl, 150, 100)}
for _f, (_fn, _w, _h) in FOODS.items():
    add('L7_TP_item%d.png' % _f, 560, 420, wanted_food, food=_fn, size=(_w, _h))
    add_icon('L7_panel_item%d.png' % _f, _fn, _w, _h)
add('L7_usetool1_1.png', 100, 180, feeding_bottle)
for _f, _fn, _w, _h in ((2, juice_at_mouth, 90, 190), (3, apple_at_mouth, 110, 210),
                        (4, banana_at_mouth, 140, 190), (5, cookie_at_mouth, 110, 190)):
    for _k in range(1, 7):   # six frames of being drunk or eaten; the last shows what is left
        add('L7_usetool%d_%d.png' % (_f, _k), _w, _h, _fn, frame=_k)
for _k in range(1, 5):
    add('L7_usetool6_%d.png' % _k, 150, 100, bowl_on_tray, level=1.0 - (_k - 1) / 3.0)


@pic('L7_panal_BG.png', 570, 150)
def _(p):
    panel(p, hexc('#fff6d6'), hexc('#ff9f1c'))   # cells at x 132/283/435, arrows at 33 and 538


add('L7_btn.png', 56, 80, arrow_right)


@pic('L7_spoon.png', 240, 60)
def _(p):
    # held at its centre, the spoon's bowl lies 28 left of and 14 below it:
    # where the probe rides (30, 20) from the finger, and on the lips when
    # the spoon is put at (415, 591)
    line(p, [(112, 22), (232, 46)], INK, 17)
    line(p, [(112, 22), (232, 46)], hexc('#ff9ecb'), 11)
    ellipse(p, 92, 16, 28, 13, hexc('#eeeeee'), INK, 4)
    ellipse(p, 86, 19, 10, 4, WHITE, None)
    p.region('bowl', 66, 4, 52, 26)


# the porridge on the spoon, shown at the spoon's centre: drawn in its bowl
add('L7_food.png', 100, 60, lambda p: (smooth(p, [(4, 20), (12, 30), (24, 33), (36, 30), (42, 20), (22, 14)],
                                                    hexc('#ffe7b0'), INK, 2), p.region('food', 4, 14, 38, 19)))

# ---------------------------------------------------------------- level 8 dress-up


@pic('L3_BG.jpg', 768, 1024)
def _(p):
    room(p, hexc('#f3e1ff'), hexc('#ffd1e8'), 'l3', window=False, floor_y=230)
    # The bunting hangs in two swags between the menu and more-apps
    # buttons, which stand in the top corners (layer y 995 and up, x 15 to
    # 105 and 665 to 755), clear of them and above the mother's hair.
    top = bg_y(1100)
    for x0, x1, seed in ((116, 384, 'l3 left'), (384, 652, 'l3 right')):
        bunting(p, x0, x1, top, 40 * ON_SCREEN_Y, 34, 32, seed, ON_SCREEN_Y)


# face parts of the dress-up mother (in L3_Body.png): face centre (111, 764),
# eyes at (91.5, 762) and (128.5, 762) (scale 0.53), lips at (110, 724),
# belt at about (152, 549), dress centre (113, 298), hair (96, 694), tiara (109, 816)
S8 = 0.53


BODY_CX = 110                      # the body's middle in L3_Body.png


def body8_torso(cx=BODY_CX):
    return [(cx - 46, 670), (cx + 46, 670), (cx + 48, 540), (cx + 56, 300), (cx - 56, 300), (cx - 48, 540)]


def body8_arm(sx, cx=BODY_CX):
    return [(cx + sx * 44, 668), (cx + sx * 72, 560), (cx + sx * 80, 430), (cx + sx * 66, 430),
            (cx + sx * 58, 560), (cx + sx * 36, 640)]


NECK = (BODY_CX - 12, 660, 24, 50)   # x, y, w, h


@pic('L3_Body.png', 220, 802)
def _(p):
    cx = BODY_CX
    rect(p, *NECK, SKIN, None)
    smooth(p, body8_torso(), SKIN, INK, 3)
    for sx in (-1, 1):
        smooth(p, body8_arm(sx), SKIN, INK, 3)
        hand_shape(p, cx + sx * 74, 420, 22, SKIN)
        rrect(p, cx + sx * 30 - 16, 10, 32, 300, 14, SKIN, INK, 3)
        ellipse(p, cx + sx * 34, 14, 26, 12, hexc('#ff6b8a'), INK, 3)
    p.region('neck', *NECK)
    p.region('body', cx - 46, 300, 92, 370)          # the torso, shoulders to hips
    p.region('chest', cx - 42, 570, 84, 95)
    p.region('waist', cx - 46, 530, 92, 40)          # where the belts go (y 548 to 550)


def face8(p, part):
    cx, cy = 65 + 1, 75          # canvas 130 x 150 at (110, 764); face centre at (111, 764)
    ey = cy - 2
    if part == 'face':
        ellipse(p, cx, cy, 44, 52, SKIN, INK, 2.5)
        mark(p, 'face', cx - 30, cy - 36, 60, 72)
        for sx in (-1, 1):
            ellipse(p, cx + sx * 27, cy - 18, 7, 4.5, CHEEK, None, alpha=0.6)
        curve(p, [(cx - 2, cy - 8), (cx - 4, cy - 18), (cx + 2, cy - 19)], darker(SKIN, 0.3), 2)
        c = p.c
        c.save()
        c.set_operator(cairo.OPERATOR_CLEAR)
        for ex in (-19.5, 17.5):
            ellipse(p, cx + ex, ey, 10, 6.5, BLACK, None)
        c.restore()
        for ex in (-19.5, 17.5):
            ellipse(p, cx + ex, ey, 10, 6.5, None, INK, 2)
            arc(p, cx + ex, ey - 1, 10.5, 20, 160, INK, 2.5)
    elif part == 'white':
        for ex in (-19.5, 17.5):
            ellipse(p, cx - 1 + ex, ey, 11, 7.5, WHITE, None)
    elif part == 'ball':
        for ex in (-19.5, 17.5):
            pupil(p, cx + ex, ey + 1 - 0.5, 5.5, hexc('#3f8f5a'))
    elif part in ('brow1', 'brow2'):
        ex = -19.5 if part == 'brow1' else 17.5
        brow(p, cx - 1 + ex, ey + 14, 18, darker(HAIR, 0.2), 3)


add('L3_Face.png', 130, 150, face8, part='face')
add('L3_BackLayer.png', 130, 150, face8, part='white')
add('L3_eyrboll0.png', 130, 150, face8, part='ball')
add('L3_Eyebro1.png', 130, 150, face8, part='brow1')
add('L3_Eyebro2.png', 130, 150, face8, part='brow2')
add('L3_lip_1.png', 40, 20, lambda p: lips(p, 20, 10, 24))

def dress_pic(p, **kw):
    gown_dress(p, **kw)
    cx, waist = 157, 591          # as gown_dress draws it: on the body, (110, 549)
    p.region('dress', cx - 44, 14, 88, p.h - 32)
    p.region('bodice', cx - 40, waist + 10, 80, p.h - 8 - waist - 20)
    p.region('waist', cx - 44, waist - 10, 88, 20)


DRESS_COLS = [hexc(c) for c in ('#ff7fb0', '#7fc8ff', '#c77dff', '#ffd166', '#6bcb77',
                                 '#ff9f43', '#4d96ff', '#ff5a8a', '#00bbf9', '#b5179e')]
HAIR_COLS = [HAIR] + [hexc(c) for c in ('#3b2314', '#e0b050', '#a0522d', '#1f1410', '#ff9f6b',
                                        '#7a4a22', '#5a3a2a', '#d4a050', '#2f1c10', '#c06030')]
for _k in range(1, 11):
    _trim = PALETTE[(_k + 4) % 10]
    add('L3_Dress_%d.png' % _k, 320, 680, dress_pic, color=DRESS_COLS[_k - 1], style=_k - 1, trim=_trim)
    add_icon('L3_BTN_Dress_%d.png' % _k, gown_dress, 320, 680, color=DRESS_COLS[_k - 1], style=_k - 1, trim=_trim)
# The hair picture stands at (96, 694) on the body: its own (0, 0) is the
# body's (-44, 484), the face's middle (111, 764) is its (155, 280).
HAIR_W, HAIR_H = 280, 420
HAIR_DX, HAIR_DY = 96 - HAIR_W / 2, 694 - HAIR_H / 2


def hairstyle(p, style, color):
    """Level 8 hair round the face: the hair behind the head shows round the
    neck and above the shoulders (not the wall behind her), two locks fall
    in front of the shoulders, the fringe leaves the eyes free."""
    c = p.c
    fx, fy = 111 - HAIR_DX, 764 - HAIR_DY           # (155, 280)
    length = (120, 90, 200, 40, 160, 110, 190, 70, 140, 210, 100)[style]
    width = (58, 64, 70, 58, 76, 62, 68, 60, 74, 64, 66)[style]
    # Drawn on a layer of its own, so that cutting the face and the body out
    # of the hair behind them cuts nothing under the hair (a thumbnail's face).
    c.push_group()
    back = [(fx - width, fy - length), (fx - width - 12, fy + 10), (fx - 50, fy + 92), (fx, fy + 104),
            (fx + 50, fy + 92), (fx + width + 12, fy + 10), (fx + width, fy - length)]
    if style in (3, 7):        # bun on top
        circle(p, fx, fy + 110, 34, color, INK, 3)
    if style in (5, 10):       # pigtails
        for sx in (-1, 1):
            ellipse(p, fx + sx * (width + 30), fy - 40, 26, 60, color, INK, 3)
    smooth(p, back, color, INK, 3)
    # what stands in front of the hair behind her: the face, the neck, the
    # body and the arms, each with the line round it
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    ellipse(p, fx, fy, 43, 51, BLACK, None)
    c.translate(-HAIR_DX, -HAIR_DY)                  # body coordinates from here
    nx, ny, nw, nh = NECK
    rect(p, nx, ny, nw, nh + 20, BLACK)
    # (a thinner cut than the body's line, so its outer edge stays hair and
    # no wall shows through between the two)
    smooth(p, body8_torso(), BLACK, BLACK, 1.5)
    for sx in (-1, 1):
        smooth(p, body8_arm(sx), BLACK, BLACK, 1.5)
    c.restore()
    # the neck's sides, from under the jaw down to where the shoulders start
    nx, ny, nw, nh = NECK
    for x in (nx, nx + nw):
        line(p, [(x - HAIR_DX, ny - HAIR_DY), (x - HAIR_DX, fy - 46)], INK, 2.5)
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    c.translate(-HAIR_DX, -HAIR_DY)
    smooth(p, body8_torso(), BLACK, None)
    c.restore()
    # the locks over the shoulders
    if length >= 90:
        for sx in (-1, 1):
            smooth(p, [(fx + sx * 36, fy + 54), (fx + sx * (width + 10), fy + 16),
                       (fx + sx * (width + 4), fy - length * 0.55), (fx + sx * (width - 4), fy - length),
                       (fx + sx * (width - 22), fy - length + 8), (fx + sx * 46, fy - length * 0.45),
                       (fx + sx * 44, fy - 16)], color, INK, 3)
    # bangs over the forehead, leaving the eyes (at fy - 2) free
    fringe = [(fx - 56, fy + 14), (fx - 40, fy + 60), (fx, fy + 72), (fx + 40, fy + 60), (fx + 56, fy + 14)]
    if style % 2 == 0:
        fringe += [(fx + 20, fy + 36), (fx - 10, fy + 30), (fx - 30, fy + 40)]
    else:
        fringe += [(fx + 30, fy + 44), (fx - 38, fy + 26)]
    smooth(p, fringe, color, INK, 3)
    if style in (2, 6, 9):
        curve(p, [(fx - 30, fy + 80), (fx + 10, fy + 92), (fx + 40, fy + 76)], lighter(color, 0.35), 4)
    c.pop_group_to_source()
    c.paint()
    mark(p, 'crown', fx - 44, fy + 30, 88, 74)        # the hair over the top of the head
    mark(p, 'face', fx - 30, fy - 36, 60, 72)         # the opening the face shows through


for _k in range(0, 11):
    add('L3_Hair_%d.png' % _k, HAIR_W, HAIR_H, hairstyle, style=_k, color=HAIR_COLS[_k])
for _k in range(1, 11):
    def _hair_btn(p, k=_k):
        kk = 88 / 420.0
        fx, fy = 8 + (84 - 280 * kk) / 2 + 155 * kk, 4 + 280 * kk
        draw_in(p, face8, 130, 150, fx - 66 * kk, fy - 75 * kk, 130 * kk, 150 * kk, part='face')
        draw_in(p, hairstyle, 280, 420, 8, 4, 84, 88, style=k, color=HAIR_COLS[k])
    PICTURES.append(('L3_BTN_Hair_%d.png' % _k, 100, 96, _hair_btn))


def tiara(p, k):
    w, h = p.w, p.h
    col = (hexc('#ffd93d'), hexc('#e0e0f0'), hexc('#ff9ecb'), hexc('#7fe3ff'), hexc('#c77dff'))[k - 1]
    pts = [(6, 8), (104, 8), (98, 30), (84, 20), (70, 38), (55, 22 + 22 * (k % 2)), (40, 38), (26, 20), (12, 30)]
    poly(p, pts, col, INK, 3)
    circle(p, 55, 18, 6, PALETTE[k], INK, 2)
    for x in (26, 84):
        circle(p, x, 14, 3.5, WHITE, None)
    mark(p, 'band', 6, 8, 98, 14)


def belt(p, k, shape):
    """Waistband across the waist (canvas x 3..93) with a bow on the right."""
    w, h = p.w, p.h
    col = (hexc('#ff5a8a'), hexc('#ffd93d'), hexc('#4d96ff'), hexc('#6bcb77'), hexc('#ffffff'))[k - 1]
    half = (46, 48, 44, 50)[shape - 1]
    curvey = (0, 6, -4, 3)[shape - 1]
    bx = 110 - 152 + 90 - 2            # the waist centre (110) in canvas space
    c = p.c
    c.move_to(bx - half, 30)
    c.curve_to(bx - half / 2, 30 - curvey, bx + half / 2, 30 - curvey, bx + half, 30)
    c.line_to(bx + half, 50)
    c.curve_to(bx + half / 2, 50 - curvey, bx - half / 2, 50 - curvey, bx - half, 50)
    c.close_path()
    paint(c, col, INK, 3)
    bow = bx + half + 22
    for sx in (-1, 1):
        poly(p, [(bow, 40), (bow + sx * 26, 62), (bow + sx * 30, 20)], lighter(col, 0.2), INK, 3)
    circle(p, bow, 40, 8, darker(col, 0.15), INK, 2)
    line(p, [(bow - 4, 34), (bow - 12, 4)], col, 6)
    line(p, [(bow + 4, 34), (bow + 14, 6)], col, 6)
    if k == 5:
        circle(p, bx, 40, 6, hexc('#ffd93d'), INK, 2)
    mark(p, 'band', bx - half, 30, 2 * half, 20)


for _k in range(1, 6):
    add('L3_tiara_%d.png' % _k, 110, 50, tiara, k=_k)
    add_icon('L3_BTN_Tiara_%d.png' % _k, tiara, 110, 50, k=_k)
    add_icon('L3_BTN_Belt_%d.png' % _k, belt, 180, 80, k=_k, shape=1)
    for _s in range(1, 5):
        add('L3_balt%d_%d.png' % (_k, _s), 180, 80, belt, k=_k, shape=_s)


def dressup_category(p, n):
    if n == 1:
        draw_in(p, gown_dress, 320, 680, 10, 6, 80, 84, color=hexc('#ff7fb0'), style=0, trim=hexc('#ffe066'))
    elif n == 2:
        draw_in(p, hairstyle, 280, 420, 10, 6, 80, 84, style=2, color=HAIR)
    elif n == 3:
        draw_in(p, tiara, 110, 50, 10, 20, 80, 56, k=1)
    else:
        draw_in(p, belt, 180, 80, 6, 20, 88, 56, k=1, shape=1)


for _n in range(1, 5):
    add('L3_Panel_btn%d.png' % _n, 100, 96, dressup_category, n=_n)

# ---------------------------------------------------------------- particle textures


# The burst textures are tinted by each particle's colour: a light fill
# takes the colour, the white glint stays the lightest part and the dark
# outline keeps every shape apart from whatever it flies over.

@pic('Tool_Completion_Particle.png', 64, 64)
def _(p):
    star(p, 32, 31, 29, (0.96, 0.96, 0.96), INK, 4, inner=0.48)
    star(p, 29, 35, 11, WHITE, None, inner=0.48)


@pic('PhaseCompleteParticle.png', 64, 64)
def _(p):
    heart(p, 32, 36, 24, (0.94, 0.94, 0.94), INK, 4)
    ellipse(p, 21, 39, 5, 8, WHITE, None, angle=-30)


@pic('shower_view1_particle.png', 24, 24)
def _(p):
    circle(p, 12, 12, 10, (1, 1, 1, 0.9), None)
    circle(p, 9, 15, 3, WHITE, None)
