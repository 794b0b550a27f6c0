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


@pic('L2_hand.png', 90, 100)
def _(p):
    pointing_hand(p, 50, 46, 56)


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


@pic('ms_ch.png', 320, 600)
def _(p):
    # mother standing with the newborn in her arms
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


LEVEL_ICONS = {1: (stethoscope, 200, 320), 2: (apple, 110, 110), 3: None, 4: None,
               5: None, 6: None, 7: (milk_bottle, 100, 180), 8: None}


def level_card(p, n):
    col = PALETTE[(n - 1) % len(PALETTE)]
    rrect(p, 6, 2, p.w - 12, p.h - 8, 30, darker(col, 0.35), None)
    rrect(p, 6, 8, p.w - 12, p.h - 12, 30, col, INK, 4)
    gloss(p, 6, 8, p.w - 12, p.h - 12, 30)
    rrect(p, 22, 22, 100, 100, 20, WHITE, INK, 3)
    draw_level_icon(p, n, 22, 22, 100, 100)
    fit_text(p, 168, 108, 'Level', 30, 88, fill=WHITE, stroke=INK, lw=4)
    text(p, 170, 58, str(n), 54, hexc('#ffef5e'), INK, 5)


def draw_level_icon(p, n, x, y, w, h):
    if n == 1:
        draw_in(p, stethoscope, 200, 320, x + 8, y + 8, w - 16, h - 16)
    elif n == 2:
        draw_in(p, apple, 110, 110, x + 10, y + 10, w - 20, h - 20)
    elif n == 3:
        draw_in(p, cake_pic, 200, 200, x + 6, y + 6, w - 12, h - 12, k=1)
    elif n == 4:
        baby_head(p, x + w / 2, y + h / 2, 32, eye_r=(6, 5), eye_dx=12, eye_y=-4, holes=False)
        for sx in (-1, 1):
            ellipse(p, x + w / 2 + sx * 12, y + h / 2 - 4, 5, 2.5, INK, None)
    elif n == 5:
        draw_in(p, duck, 100, 90, x + 8, y + 8, w - 16, h - 16)
    elif n == 6:
        draw_in(p, diaper_pic, 300, 200, x + 6, y + 6, w - 12, h - 12)
    elif n == 7:
        draw_in(p, milk_bottle, 100, 180, x + 10, y + 6, w - 20, h - 12)
    else:
        draw_in(p, gown_dress, 320, 680, x + 6, y + 4, w - 12, h - 8, color=hexc('#c77dff'), style=0,
                trim=hexc('#ffe066'))


for _n in range(1, 9):
    add('ls_level_%d.png' % _n, 220, 170, level_card, n=_n)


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


add('Exitpopup_BtnYes.png', 180, 90, pill_button, color=hexc('#4cd964'), label='Yes')
add('Exitpopup_BtnNo.png', 180, 90, pill_button, color=hexc('#ff5a5a'), label='No')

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


@pic('L1_mom.png', 764, 1600)
def _(p):
    # face centre (382, 1374): eyes at (382, 1368), lips at (383, 1303) are separate pictures;
    # chest at (335, 1175), belly at (382, 1025); the canvas below y 576 stays under the screen.
    cx = 382
    rrect(p, cx - 150, 560, 300, 60, 20, hexc('#8fb6d9'), INK, 4)            # stool
    for sx in (-1, 1):
        rrect(p, cx + sx * 62 - 38, 600, 76, 220, 30, SKIN, INK, 3)           # legs
        ellipse(p, cx + sx * 70, 600, 52, 24, hexc('#ff6b8a'), INK, 3)        # shoes
    mom_torso(p, cx, 1285, 1.0, hexc('#ff8fc0'), belly=1.15, length=520)
    mom_head(p, cx, 1374, 1.0, eyes=None, mouth=False)
    ellipse(p, cx, 1303, 22, 8, SKIN, None)


@pic('L1_Eyeopen.png', 120, 50)
def _(p):
    mom_eyes(p, 60, 25, 1.0, 'open')


@pic('mom_Eye-close_new.png', 120, 50)
def _(p):
    mom_eyes(p, 60, 25, 1.0, 'closed')


add('L1_close_lip.png', 50, 26, lambda p: lips(p, 25, 13, 40))
add('L1_Open_Lip.png', 50, 30, lambda p: lips(p, 25, 15, 40, open_=True))

L1_TOOLS = [(stethoscope, 200, 320), (temp_gun, 170, 220), (oximeter, 240, 300),
            (monitor, 200, 180), (pill, 90, 60), (scan_probe, 220, 140)]
for _i, (_fn, _w, _h) in enumerate(L1_TOOLS, 1):
    add_icon('L1_PanelBtn%d.png' % _i, _fn, _w, _h)
    add_item('L1_usetool%d.png' % _i, _w, _h, _fn)

add('L1_heatbit.png', 150, 70, ecg)            # at (98, 87) on the monitor
add('L1_Glass_1.png', 90, 170, glass, level=0.9)
add('L1_Glass_2.png', 90, 170, glass, level=0.25)


@pic('L1_Box.png', 450, 580)
def _(p):
    rrect(p, 6, 6, 438, 568, 40, hexc('#f3fbff'), hexc('#4d96ff'), 8)
    rrect(p, 24, 24, 402, 532, 28, None, hexc('#bfe3ff'), 4)


@pic('L1_Hand_2.png', 200, 200)
def _(p):
    c = p.c
    c.save()
    c.translate(100, 95)
    c.rotate(math.radians(135))
    pointing_hand(Proxy(200, 200, c), 0, 0, 110)
    c.restore()


@pic('L1_Machin.png', 220, 400)
def _(p):
    # the sonogram sits at (100, 197) on the screen
    for x in (40, 180):
        circle(p, x, 22, 16, hexc('#555a66'), INK, 3)
    rrect(p, 14, 36, 192, 356, 20, hexc('#e8eef7'), INK, 4)
    rrect(p, 20, 128, 160, 138, 10, hexc('#1b2330'), INK, 4)
    for i in range(4):
        circle(p, 40 + i * 40, 90, 10, PALETTE[i], INK, 2)
    rrect(p, 150, 300, 40, 60, 8, hexc('#b9c6d8'), INK, 3)


add('L1_image.png', 150, 120, sonogram)

# ---------------------------------------------------------------- level 2 kitchen


@pic('L2_bg.png', 768, 1024)
def _(p):
    # The counter's back edge (y 335) lies where the mother's picture ends, so
    # she stands behind it; the props stand on its top (y 200 to 335).
    rect(p, 0, 0, p.w, p.h, hexc('#fff3d6'))
    for y in range(335, 1024, 60):
        for x in range((y // 60) % 2 * 30, 768, 60):
            rect(p, x + 2, y + 2, 56, 56, hexc('#ffe7b8'))
    rrect(p, 500, 640, 220, 220, 12, hexc('#bfe8ff'), hexc('#c98a3c'), 8)
    line(p, [(610, 640), (610, 860)], hexc('#c98a3c'), 6)
    rect(p, 0, 0, 768, 200, vgrad(200, 0, hexc('#f2a365'), hexc('#c0703a')))
    rect(p, 0, 200, 768, 135, vgrad(335, 200, hexc('#f8f1e7'), hexc('#eadcc6')))
    line(p, [(0, 335), (768, 335)], INK, 4)
    rect(p, 0, 188, 768, 16, hexc('#d9c4a5'), INK, 3)
    for x in range(40, 768, 190):
        rrect(p, x, 20, 150, 150, 10, None, darker(hexc('#c0703a'), 0.2), 4)
        circle(p, x + 75, 150, 7, hexc('#ffd166'), INK, 2)


@pic('mom_body.png', 396, 490)
def _(p):
    mom_torso(p, 192, 392, 1.0, hexc('#7fc8ff'), belly=1.0, length=420)   # face at (192, 483)


@pic('mom_Hair.png', 250, 300)
def _(p):
    back_hair(p, 132, 168, 1.0)


@pic('mom_face.png', 180, 214)
def _(p):
    mom_head(p, 90, 107, 1.0, eyes='open', mouth=False, brows=False, hair=False)
    bangs(p, 90, 107, 0.98)


add('mom_Eyebro.png', 110, 30, lambda p: [brow(p, 55 + sx * 35, 15, 30, darker(HAIR, 0.2), 4) for sx in (-1, 1)])
add('mom_lip1.png', 50, 26, lambda p: lips(p, 25, 13, 40))
add('mom_lip3.png', 50, 30, lambda p: lips(p, 25, 15, 40, open_=True))


@pic('L2_mixcer_tray.png', 300, 140)
def _(p):
    rrect(p, 6, 20, 288, 100, 30, hexc('#a0d8ef'), INK, 4)     # melon slots at y 65..94
    rrect(p, 26, 36, 248, 70, 20, hexc('#d7f1fb'), None)


add('L2_mixcer_watermelon.png', 50, 40, watermelon_piece)


@pic('L2_mixcerbottum.png', 234, 190)
def _(p):
    # jar at (117, 272), lid at (95, 382), switch at (57, 97)
    poly(p, [(20, 8), (214, 8), (190, 180), (44, 180)], hexc('#ff7a7a'), INK, 4)
    rrect(p, 40, 70, 154, 60, 14, hexc('#ffb3b3'), INK, 3)


@pic('L2_mixcer_top2.png', 180, 220)
def _(p):
    poly(p, [(40, 6), (140, 6), (168, 210), (12, 210)], (0.85, 0.95, 1, 0.55), INK, 4)
    rect(p, 44, 10, 92, 40, hexc('#ff6b7f'), alpha=0.6)
    line(p, [(34, 30), (22, 190)], WHITE, 5, alpha=0.8)
    rrect(p, 150, 60, 26, 110, 12, None, INK, 6)


@pic('L2_mixcer_cap_up.png', 170, 50)
def _(p):
    rrect(p, 6, 6, 158, 28, 12, hexc('#ff7a7a'), INK, 4)
    rrect(p, 65, 30, 40, 16, 6, hexc('#ffb3b3'), INK, 3)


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


add('L2_glass_back.png', 116, 30, lambda p: ellipse(p, 58, 15, 54, 11, (0.8, 0.93, 1, 0.7), INK, 3))


@pic('L2_juice1.png', 108, 190)
def _(p):
    poly(p, [(2, 188), (106, 188), (94, 2), (14, 2)], hexc('#ff4f6a'), None)
    ellipse(p, 54, 186, 52, 6, hexc('#ff8a9a'), None)


def straw(p, color=hexc('#ff5c93')):
    w, h = p.w, p.h
    c = p.c
    c.save()
    for i in range(0, h, 24):
        rect(p, w / 2 - 7, i, 14, 12, color)
        rect(p, w / 2 - 7, i + 12, 14, 12, WHITE)
    c.restore()
    rect(p, w / 2 - 7, 0, 14, h - 30, None, INK, 2)
    line(p, [(w / 2, h - 30), (w / 2 + 14, h - 6)], color, 12)


add('L2_Stor.png', 40, 210, straw)
add('L2_Stor_in.png', 40, 200, straw, color=hexc('#4d96ff'))


@pic('L2_bread_tray.png', 370, 190)
def _(p):
    rrect(p, 8, 10, 354, 120, 40, hexc('#d69a5c'), INK, 4)   # sandwich layers at y 78..113
    rrect(p, 26, 24, 318, 92, 30, hexc('#e8b77d'), None)
    rrect(p, 300, 90, 60, 30, 12, hexc('#b97b40'), INK, 3)


add('L2_bread.png', 210, 110, bread_slice)
add('L2_bread_top.png', 210, 110, bread_slice, top=True)
for _t in ('tomato', 'cucumber', 'onion', 'lecttuce', 'cheese'):
    add('L2_bread_%s.png' % _t, 200, 80, topping, kind=('lettuce' if _t == 'lecttuce' else _t))
for _k in range(1, 7):
    add('L2_bread_eat%d.png' % _k, 220, 170, sandwich, eaten=_k - 1)

FRUIT_BTN = [hexc(c) for c in ('#ffe0e0', '#fff0d0', '#ffe0ec', '#efe0ff')]
for _f in range(1, 5):
    def _thumb(p, f=_f):
        round_button(p, FRUIT_BTN[f - 1])
        draw_in(p, fruit_piece, 60, 50, 18, 20, 60, 56, fruit=f)
    PICTURES.append(('L2_thumb%d.png' % _f, 96, 96, _thumb))
    for _k in range(1, 5 if _f < 4 else 2):
        add('L2_fruit%d_%d.png' % (_f, _k), 60, 50, fruit_piece, fruit=_f, bites=_k - 1)


@pic('L2_dish.png', 250, 120)
def _(p):
    ellipse(p, 125, 58, 120, 52, hexc('#ffffff'), INK, 4)     # pieces at (75..175, 41..79)
    ellipse(p, 125, 60, 92, 36, None, hexc('#a0d8ef'), 4)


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
    rrect(p, 24, 60, 12, 136, 6, hexc('#c98a3c'), INK, 3)
    ellipse(p, 28, 38, 24, 30, hexc('#d9d9d9'), INK, 4)      # flour at (28, 38)


add('L2_flour_spoon.png', 40, 24, lambda p: ellipse(p, 20, 12, 17, 9, WHITE, INK, 2))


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


@pic('L2_Plate.png', 180, 80)
def _(p):
    ellipse(p, 90, 36, 86, 32, WHITE, INK, 4)      # vegetables at (53..127, 28..46)
    ellipse(p, 90, 38, 64, 20, None, hexc('#ffb3c7'), 3)


VEG = [hexc(c) for c in ('#ff8a3d', '#6bcb77', '#ff4a3d', '#ffe066', '#9b5de5', '#ffffff')]


def veg_piece(p, n):
    rnd = random.Random('veg%d' % n)
    col = VEG[n % len(VEG)]
    if n % 3 == 0:
        circle(p, 15, 13, 10, col, INK, 2)
    elif n % 3 == 1:
        rrect(p, 5, 5, 20, 16, 4, col, INK, 2)
    else:
        poly(p, [(4, 5), (26, 8), (15, 22)], col, INK, 2)


for _n in range(1, 18):
    add('L2_bread_veg%d.png' % _n, 30, 26, veg_piece, n=_n)


@pic('L2_bowl_bottom.png', 150, 100)
def _(p):
    # the soup (75, 58), the bowl's front rim (74, 42), the pour frames (167, 162)
    ellipse(p, 75, 58, 70, 22, hexc('#e6f4ff'), INK, 4)
    ellipse(p, 75, 56, 60, 16, hexc('#c0d8ea'), None)


@pic('L2_bowl_top.png', 150, 70)
def _(p):
    c = p.c
    c.move_to(6, 50)
    c.curve_to(10, -12, 140, -12, 144, 50)
    c.curve_to(110, 36, 40, 36, 6, 50)
    c.close_path()
    paint(c, hexc('#7ac7ff'), INK, 4)
    heart(p, 75, 22, 9, WHITE, None)


@pic('L2_flour_bag.png', 120, 150)
def _(p):
    smooth(p, [(12, 8), (108, 8), (112, 110), (90, 142), (30, 142), (8, 110)], hexc('#f5e6c8'), INK, 4)
    text(p, 60, 70, 'FLOUR', 20, hexc('#c98a3c'), None)
    ellipse(p, 60, 134, 34, 8, WHITE, None)


@pic('L2_pan.png', 240, 120)
def _(p):
    # contents inside (40..140, 35..90), spatula at (44, 143)
    rrect(p, 160, 58, 76, 18, 8, hexc('#3a3a44'), INK, 4)
    c = p.c
    c.move_to(6, 92)
    c.curve_to(10, 2, 162, 2, 166, 92)
    c.close_path()
    paint(c, hexc('#5a5f6e'), INK, 4)
    ellipse(p, 86, 90, 80, 16, hexc('#2f333d'), INK, 4)


def pan_layer(p, color, alpha=1.0):
    ellipse(p, 55, 25, 50, 14, color, None, alpha=alpha)
    ellipse(p, 45, 28, 16, 4, (1, 1, 1, 0.4), None)


add('L2_pan_water.png', 110, 50, pan_layer, color=hexc('#7fd3ff'), alpha=0.85)
add('L2_flour_pan.png', 110, 50, pan_layer, color=hexc('#fff4e0'))
add('L2_spread_oil.png', 110, 50, pan_layer, color=hexc('#ffd84a'), alpha=0.8)
add('L2_soup.png', 110, 50, pan_layer, color=hexc('#ff9f43'))


def soup_pour(p, k):
    """The pan tipping over the bowl; frames 1 to 13, frame 0 upright."""
    w, h = p.w, p.h
    angle = min(k, 6) * 14 if k <= 9 else (13 - k) * 20
    pour = 2 <= k <= 11
    c = p.c
    if pour:
        length = min(k - 1, 5) * 28
        curve(p, [(110, 150), (100, 150 - length * 0.5), (96, 150 - length)], hexc('#ff9f43'), 16)
    c.save()
    c.translate(150, 130)
    c.scale(0.8, 0.8)
    c.rotate(math.radians(angle))
    c.translate(-86, -40)
    pan = Proxy(240, 120, c)
    rrect(pan, 160, 58, 76, 18, 8, hexc('#3a3a44'), INK, 4)
    c.move_to(6, 92)
    c.curve_to(10, 2, 162, 2, 166, 92)
    c.close_path()
    paint(c, hexc('#5a5f6e'), INK, 4)
    ellipse(pan, 86, 90, 80, 16, hexc('#ff9f43') if k < 10 else hexc('#2f333d'), INK, 4)
    c.restore()


for _k in range(0, 14):
    add('L2_soup_pan%d.png' % _k, 260, 240, soup_pour, k=_k)
add('L2_soup_pan14.png', 120, 40, lambda p: ellipse(p, 60, 20, 56, 16, hexc('#ff9f43'), INK, 2))


@pic('L2_spoon_s.png', 200, 60)
def _(p):
    rrect(p, 70, 22, 124, 14, 7, hexc('#d9d9d9'), INK, 3)
    ellipse(p, 42, 26, 36, 22, hexc('#eeeeee'), INK, 4)       # soup at (42, 24)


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
        draw_in(p, sandwich, 220, 170, 8, 14, 84, 72)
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

@pic('RD_BG.jpg', 768, 1024)
def _(p):
    room(p, hexc('#f6e7ff'), hexc('#e0c09a'), 'rd', window=False, floor_y=330)


def wallpaper(p, k):
    rnd = random.Random('wall%d' % k)
    base = lighter(PALETTE[k - 1], 0.55)
    rect(p, 0, 0, p.w, p.h, base)
    deco = PALETTE[(k + 3) % 10]
    kind = (k - 1) % 5
    for y in range(20, p.h, 70):
        for x in range(20 + (y // 70) % 2 * 35, p.w, 70):
            if kind == 0:
                star(p, x, y, 14, deco, None)
            elif kind == 1:
                heart(p, x, y, 12, deco, None)
            elif kind == 2:
                circle(p, x, y, 10, deco, None)
            elif kind == 3:
                rect(p, x - 6, 0, 12, p.h, deco, alpha=0.4)
            else:
                ellipse(p, x, y, 20, 10, (1, 1, 1), None, alpha=0.7)
    if k > 5:
        for y in range(0, p.h, 140):
            rect(p, 0, y, p.w, 10, darker(base, 0.15))
    rect(p, 0, 0, p.w, 26, darker(base, 0.3))      # skirting under the wall


def floor_pic(p, k):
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
        ellipse(p, p.w / 2, p.h / 2, 330, 170, lighter(base, 0.1), INK, 4)
        ellipse(p, p.w / 2, p.h / 2, 250, 120, None, WHITE, 6)
    elif kind == 3:
        for y in range(0, p.h, 40):
            line(p, [(0, y), (p.w, y + 30)], lighter(base, 0.15), 10)
    else:
        rnd = random.Random('floor%d' % k)
        for _ in range(60):
            circle(p, rnd.uniform(0, p.w), rnd.uniform(0, p.h), rnd.uniform(6, 16), lighter(base, 0.15), None)
    if k > 5:
        rect(p, 0, p.h - 20, p.w, 20, darker(base, 0.1))


def cake_pic(p, k):
    w, h = p.w, p.h
    cols = PALETTE
    ellipse(p, w / 2, 24, 92, 16, WHITE, INK, 3)              # plate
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


@pic('RD_Table.png', 320, 220)
def _(p):
    ellipse(p, 160, 186, 154, 28, hexc('#ffffff'), INK, 4)      # the cake stands at y 320 on the layer
    poly(p, [(10, 186), (310, 186), (290, 110), (30, 110)], hexc('#ff9bc4'), INK, 4)
    for x in (60, 260):
        rrect(p, x - 10, 4, 20, 110, 6, hexc('#c98a3c'), INK, 3)


for _k in range(1, 11):
    add('RD_wall_%d.png' % _k, 768, 530, wallpaper, k=_k)
    add('RD_Floor_%d.png' % _k, 768, 440, floor_pic, k=_k)
    add('RD_Cake_%d.png' % _k, 200, 200, cake_pic, k=_k)

    def _wall_btn(p, k=_k):
        rrect(p, 10, 8, 80, 80, 12, None, None)
        c = p.c
        c.save()
        rrect(p, 12, 10, 76, 76, 12, None, None)
        c.rectangle(12, 10, 76, 76)
        c.clip()
        c.translate(12, 10)
        c.scale(76 / 768.0 * 4, 76 / 620.0 * 4)
        wallpaper(Proxy(192, 155, c), k)
        c.restore()
        rrect(p, 12, 10, 76, 76, 12, None, INK, 3)
    PICTURES.append(('RD_Btn_wall_%d.png' % _k, 100, 96, _wall_btn))

    def _floor_btn(p, k=_k):
        c = p.c
        c.save()
        c.rectangle(12, 10, 76, 76)
        c.clip()
        c.translate(12, 10)
        c.scale(76 / 768.0 * 4, 76 / 440.0 * 2.8)
        floor_pic(Proxy(192, 157, c), k)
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


@pic('L4_Body.png', 416, 808)
def _(p):
    # chest and belly under the dresses (dress at (203, 374), creams at (199, 330));
    # the left hand rests near (40, 240) where the bandage goes. A top and shorts
    # keep her dressed when the gown opens over the belly.
    cx = 203
    rect(p, cx - 24, 640, 48, 70, SKIN, None)
    smooth(p, [(cx - 95, 650), (cx + 95, 650), (cx + 140, 60), (cx - 140, 60)], SKIN, INK, 3)
    ellipse(p, 199, 330, 120, 110, SKIN, INK, 3)
    curve(p, [(cx - 4, 318), (cx - 6, 312), (cx - 2, 308)], darker(SKIN, 0.25), 3)
    top = hexc('#fff0f6')
    smooth(p, [(cx - 98, 612), (cx, 600), (cx + 98, 612), (cx + 106, 492), (cx, 482), (cx - 106, 492)],
           top, INK, 3)
    for sx in (-1, 1):
        line(p, [(cx + sx * 70, 612), (cx + sx * 60, 645)], top, 8)
    for sx in (-1, 1):
        rrect(p, cx + sx * 60 - 40, 0, 80, 120, 30, SKIN, INK, 3)
    smooth(p, [(cx - 131, 196), (cx, 186), (cx + 131, 196), (cx + 140, 70), (cx + 12, 64), (cx, 96),
               (cx - 12, 64), (cx - 140, 70)], top, INK, 3)
    for sx, hx in ((-1, 40), (1, 370)):
        smooth(p, [(cx + sx * 95, 640), (cx + sx * 150, 470), (hx + 10 * sx, 250), (hx - 20 * sx, 230),
                   (cx + sx * 110, 460), (cx + sx * 70, 610)], SKIN, INK, 3)
        hand_shape(p, hx, 236, 40, SKIN)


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
    bangs(p, cx, cy, 0.98)


add('L4_Eyebro1.png', 45, 16, lambda p: brow(p, 22, 8, 34, darker(HAIR, 0.2), 4, tilt=2))
add('L4_Eyebro2.png', 45, 16, lambda p: brow(p, 22, 8, 34, darker(HAIR, 0.2), 4, tilt=-2))
add('L4_lips_1.png', 50, 26, lambda p: lips(p, 25, 13, 40))


@pic('L4_face_drop.png', 160, 120)
def _(p):
    rnd = random.Random('sweat')
    for _ in range(9):
        drop(p, rnd.uniform(20, 140), rnd.uniform(20, 100), rnd.uniform(7, 11), hexc('#9fe0ff'), INK, 1.5)


def pink_dress(p, pregnant):
    w, h = p.w, p.h
    cx = w / 2
    col = hexc('#ff7fb0')
    smooth(p, [(cx - 90, h - 12), (cx, h - 40), (cx + 90, h - 12), (cx + 130, h - 80), (cx + 100, h - 160),
               (cx + 185, 12), (cx - 185, 12), (cx - 100, h - 160), (cx - 130, h - 80)], col, INK, 4)
    if pregnant:
        ellipse(p, cx - 4, 330 - 94, 118, 106, lighter(col, 0.12), INK, 3)
    for x in range(-150, 160, 60):
        heart(p, cx + x, 60, 10, lighter(col, 0.45), None)


add('L4_PinkDress1.png', 380, 560, pink_dress, pregnant=True)
add('L4_PinkDress2.png', 380, 560, pink_dress, pregnant=False)
for _k in range(1, 4):
    add('L4_dress%d.png' % _k, 380, 560, gown, state=_k - 1)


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
    smooth(p, [(150, 412), (280, 330), (292, 120), (150, 8), (8, 120), (20, 330)], hexc('#bfe3ff'), INK, 4)
    for y in range(60, 400, 60):
        line(p, [(40, y), (260, y)], lighter(hexc('#bfe3ff'), 0.5), 4)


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
L4_TOOLS = [(gown, 380, 560, {}), (wash_cloth, 140, 110, {'color': L4_CLOTH}), (drip_set, 120, 120, {}),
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
    p.region('inside', ox - orx * 0.85, oy - ory * 0.6, orx * 1.7, ory * 1.5)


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
    for sx in (-1, 1):                                                   # ears
        ellipse(p, 140 + sx * 112, 404, 16, 24, skin, INK, 3)
        ellipse(p, 140 + sx * 110, 404, 8, 12, darker(skin, 0.12), None)
    smooth(p, HEAD5, skin, INK, 3)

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


def baby5_hand(p):
    # the right hand raised beside the shoulder, its arm from behind the
    # body (the left hand is this one flipped): placed at (254, 293), the
    # palm lies at (266, 299)
    skin = BABY_SKIN
    line(p, [(8, 18), (44, 40)], INK, 28)
    line(p, [(8, 18), (44, 40)], skin, 22)
    hand_shape(p, 52, 46, 40, skin, angle=-20)
    p.region('hand', 32, 26, 40, 40)


def baby5_lips(p):
    lips(p, 23, 12, 32)
    p.region('mouth', 3, 0, 40, 24)


add('L5_baby_hand.png', 80, 80, baby5_hand)
add('L5_baby_whotepart.png', 50, 44, lambda p: ellipse(p, 25, 22, 23, 20, WHITE, None))
add('L5_baby_eyeball.png', 30, 40, lambda p: pupil(p, 16, 25, 11))      # pupil at the white's centre
add('L5_baby_eyebrow.png', 40, 14, lambda p: brow(p, 20, 6, 30, hexc('#a8753f'), 4))
add('L5_baby_lip1.png', 46, 24, baby5_lips)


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
    p.region('tap', 14, 56, 132, 74)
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
    p.region('drops', 21, 13, 218, 180)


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
add('L5_useitem3.png', 90, 170, lambda p: (shampoo(p), p.region('nozzle', 0, 128, 14, 16)))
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


def head6_shape(p, skin=BABY_SKIN):
    smooth(p, HEAD6, skin, None)


def baby_face_6(p):
    c = p.c
    c.save()
    c.translate(-FACE6_ORIGIN[0], -FACE6_ORIGIN[1])
    skin = BABY_SKIN
    hair = hexc('#b0733a')
    for sx in (-1, 1):                                          # ears
        ellipse(p, 125 + sx * 104, 408, 17, 25, skin, INK, 3)
        ellipse(p, 125 + sx * 102, 408, 8, 13, darker(skin, 0.12), None)
    smooth(p, HEAD6, skin, INK, 3)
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


def baby_hand_6(p):
    # The right hand at the end of its arm, reaching out from behind the
    # shoulder (the left hand is this one flipped): placed at (231, 283) the
    # palm lies at (239, 311), beside the head, and flipped at (14, 286) at
    # (6, 314), where the powder is aimed.
    skin = BABY_SKIN
    line(p, [(4, 62), (44, 74)], INK, 30)
    line(p, [(4, 62), (44, 74)], skin, 24)
    hand_shape(p, 58, 78, 42, skin, angle=-10)
    p.region('hand', 40, 60, 40, 38)


def baby_lips_6(p):
    lips(p, 30, 21, 38)
    p.region('mouth', 8, 6, 44, 28)


add('L6_baby_face.png', 250, 300, baby_face_6)
add('L6_baby_hand.png', 100, 100, baby_hand_6)
add('L6_baby_eyeback.png', 56, 50, lambda p: ellipse(p, 28, 25, 26, 22, WHITE, None))
add('L6_baby_eyeball.png', 40, 70, lambda p: pupil(p, 25, 50, 13))     # pupil at the white's centre
add('L6_baby_eyebrow.png', 40, 14, lambda p: brow(p, 20, 6, 30, hexc('#a8753f'), 4))
add('L6_baby_lips1.png', 60, 40, baby_lips_6)          # centred at (127, 318): the lips at (127, 319)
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


def upside_down(p, x, y, draw):
    """Runs draw() turned half a turn about (x, y): the labels of bottles that
    are drawn pouring, and shown turned back up, read the right way up then."""
    c = p.c
    c.save()
    c.translate(x, y)
    c.rotate(math.pi)
    c.translate(-x, -y)
    draw()
    c.restore()


def powder_bottle(p, tilt=0):
    # Drawn upside down: it pours from the holes at the bottom. Tilted, in a
    # larger picture, it is carried nearly upright at its rotation of 225 and
    # pours down to the right at 0, its holes at 42 right of and 73 below
    # the centre: over the baby's hand, where the powder is aimed.
    c = p.c
    c.save()
    c.translate(p.w / 2, p.h / 2)
    c.rotate(math.radians(tilt))
    c.translate(-55, -100)
    rrect(p, 16, 40, 78, 150, 24, hexc('#bfe3ff'), INK, 4)
    rrect(p, 26, 8, 58, 36, 10, hexc('#ffffff'), INK, 4)
    for x in (40, 55, 70):
        circle(p, x, 16, 3, INK, None)
    upside_down(p, 55, 100, lambda: (text(p, 55, 85, 'BABY', 18, hexc('#4d96ff'), None),
                                     heart(p, 55, 120, 12)))
    if tilt:
        p.region('holes', 30, 6, 50, 22)
    c.restore()


def oil_bottle_6(p):
    w, h = p.w, p.h          # upside down with the spout at the bottom right (drops at (138, -15))
    rrect(p, 14, 60, 100, 160, 24, hexc('#ffcb3d'), INK, 4)
    rrect(p, 30, 100, 68, 70, 10, WHITE, INK, 2)
    upside_down(p, 64, 135, lambda: text(p, 64, 135, 'OIL', 20, hexc('#ff8a3d'), None))
    poly(p, [(60, 60), (96, 60), (136, 8), (124, 2)], hexc('#e9e9e9'), INK, 3)


def cream_tube(p, tilt=0):
    # Tilted in a larger picture, the nozzle comes to 45 left of and 22
    # below the centre, where the tube's probe rides from the finger.
    c = p.c
    c.save()
    c.translate(p.w / 2, p.h / 2)
    c.rotate(math.radians(tilt))
    c.translate(-75, -35)
    poly(p, [(40, 14), (40, 56), (140, 64), (140, 6)], hexc('#ffffff'), INK, 4)
    rrect(p, 140, 4, 8, 62, 3, hexc('#bfe3ff'), INK, 3)
    rrect(p, 14, 24, 28, 24, 6, hexc('#ff8fb1'), INK, 3)
    heart(p, 92, 36, 11)
    if tilt:
        p.region('nozzle', 8, 20, 34, 32)
    c.restore()


add('L6_towel.png', 170, 130, towel_cloth, color=hexc('#a0d8ef'))
add('L6_powder_bottel.png', 180, 220, powder_bottle, tilt=30)
add('L6_Oil_Bottel.png', 140, 230, lambda p: (oil_bottle_6(p), p.region('spout', 118, 0, 22, 16)))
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
    w, h = p.w, p.h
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
add('L7_Hand.png', 100, 100, baby_hand_6)
add('L7_EyeBack.png', 56, 50, lambda p: ellipse(p, 28, 25, 26, 22, WHITE, None))
add('L7_EyeBall.png', 40, 70, lambda p: pupil(p, 25, 50, 13, hexc('#3f6fd8')))
add('L7_Eyebrow.png', 40, 14, lambda p: brow(p, 20, 6, 30, hexc('#a8753f'), 4))
add('L7_Lips1.png', 60, 40, baby_lips_6)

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
# lies on the lips. AT_MOUTH is that point in each picture.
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


def apple_at_mouth(p, frame):
    c = p.c
    c.save()
    c.translate(-3, 103)
    apple(Proxy(110, 110, c), frame, bite_from=125, bite_step=-35)
    c.restore()
    p.region('bite', 10, 174, 34, 32)


def banana_at_mouth(p, frame):
    c = p.c
    c.save()
    c.translate(74, 137)
    c.rotate(math.radians(-40))      # its tip up to the lips, the stalk down to the right
    c.scale(0.9, 0.9)
    c.translate(-70, -45)
    banana(Proxy(140, 100, c), frame)
    c.restore()
    p.region('bite', 26, 166, 30, 30)


def cookie_at_mouth(p, frame):
    c = p.c
    c.save()
    c.translate(-5, 85)
    cookie(Proxy(110, 110, c), frame, bite_from=120, bite_step=-35)
    c.restore()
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
    curve(p, [(0, 900), (192, 840), (384, 880), (576, 840), (768, 900)], hexc('#c77dff'), 4)
    for i in range(13):
        x = 30 + i * 58
        y = 900 - 60 * abs(math.sin(math.pi * x / 384.0)) + 10
        poly(p, [(x - 16, y), (x + 16, y), (x, y - 34)], PALETTE[i % 10], INK, 2)


# face parts of the dress-up mother (in L3_Body.png): face centre (111, 764),
# eyes at (91.5, 762) and (128.5, 762) (scale 0.53), lips at (110, 724),
# belt at about (152, 549), dress centre (113, 298), hair (96, 694), tiara (109, 816)
S8 = 0.53


@pic('L3_Body.png', 220, 802)
def _(p):
    cx = 110
    rect(p, cx - 12, 660, 24, 50, SKIN, None)
    smooth(p, [(cx - 46, 670), (cx + 46, 670), (cx + 48, 540), (cx + 56, 300), (cx - 56, 300), (cx - 48, 540)],
           SKIN, INK, 3)
    for sx in (-1, 1):
        smooth(p, [(cx + sx * 44, 668), (cx + sx * 72, 560), (cx + sx * 80, 430), (cx + sx * 66, 430),
                   (cx + sx * 58, 560), (cx + sx * 36, 640)], SKIN, INK, 3)
        hand_shape(p, cx + sx * 74, 420, 22, SKIN)
        rrect(p, cx + sx * 30 - 16, 10, 32, 300, 14, SKIN, INK, 3)
        ellipse(p, cx + sx * 34, 14, 26, 12, hexc('#ff6b8a'), INK, 3)


def face8(p, part):
    cx, cy = 65 + 1, 75          # canvas 130 x 150 at (110, 764); face centre at (111, 764)
    ey = cy - 2
    if part == 'face':
        ellipse(p, cx, cy, 44, 52, SKIN, INK, 2.5)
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

DRESS_COLS = [hexc(c) for c in ('#ff7fb0', '#7fc8ff', '#c77dff', '#ffd166', '#6bcb77',
                                 '#ff9f43', '#4d96ff', '#ff5a8a', '#00bbf9', '#b5179e')]
HAIR_COLS = [HAIR] + [hexc(c) for c in ('#3b2314', '#e0b050', '#a0522d', '#1f1410', '#ff9f6b',
                                        '#7a4a22', '#5a3a2a', '#d4a050', '#2f1c10', '#c06030')]
for _k in range(1, 11):
    _trim = PALETTE[(_k + 4) % 10]
    add('L3_Dress_%d.png' % _k, 320, 680, gown_dress, color=DRESS_COLS[_k - 1], style=_k - 1, trim=_trim)
    add_icon('L3_BTN_Dress_%d.png' % _k, gown_dress, 320, 680, color=DRESS_COLS[_k - 1], style=_k - 1, trim=_trim)
for _k in range(0, 11):
    add('L3_Hair_%d.png' % _k, 280, 420, hairstyle, style=_k, color=HAIR_COLS[_k])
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


@pic('Tool_Completion_Particle.png', 32, 32)
def _(p):
    star(p, 16, 16, 15, WHITE, None, inner=0.4)


@pic('PhaseCompleteParticle.png', 32, 32)
def _(p):
    heart(p, 16, 17, 12, WHITE, None)


@pic('shower_view1_particle.png', 24, 24)
def _(p):
    circle(p, 12, 12, 10, (1, 1, 1, 0.9), None)
    circle(p, 9, 15, 3, WHITE, None)
