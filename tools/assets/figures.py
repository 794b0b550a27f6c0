"""Characters and recurring props drawn by several pictures.

Sections: mother (face parts, head, torso), baby (head, torso), panels and
cells, item icons (foods, tools, clothes) used both as panel icons and as the
full-size pictures.
"""
import math
from canvas import *

# ---------------------------------------------------------------- mother

EYE_DX, EYE_RX, EYE_RY = 35, 17, 11      # eye half-spacing and size at scale 1


def mom_eyes(p, cx, cy, s=1.0, kind='open'):
    for sx in (-1, 1):
        ex = cx + sx * EYE_DX * s
        if kind == 'open':
            open_eye(p, ex, cy, EYE_RX * s, EYE_RY * s)
        elif kind == 'white':
            ellipse(p, ex, cy, EYE_RX * s * 1.1, EYE_RY * s * 1.15, WHITE, None)
        elif kind == 'ball':
            pupil(p, ex, cy - EYE_RY * s * 0.1, EYE_RY * s * 0.85)
        elif kind == 'closed':
            closed_lid(p, ex, cy, EYE_RX * s, EYE_RY * s)


def mom_face_shape(p, cx, cy, s, skin=SKIN):
    ellipse(p, cx, cy, 80 * s, 95 * s, skin, INK, 3)
    ellipse(p, cx - 50 * s, cy - 30 * s, 14 * s, 9 * s, CHEEK, None, alpha=0.6)
    ellipse(p, cx + 50 * s, cy - 30 * s, 14 * s, 9 * s, CHEEK, None, alpha=0.6)
    curve(p, [(cx - 4 * s, cy - 12 * s), (cx - 7 * s, cy - 32 * s), (cx + 4 * s, cy - 34 * s)], darker(skin, 0.3), 2.5)


def eye_holes(p, cx, cy, s):
    """Cuts the eye openings so eye whites and balls behind show through."""
    c = p.c
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    for sx in (-1, 1):
        ellipse(p, cx + sx * EYE_DX * s, cy, EYE_RX * s, EYE_RY * s, (0, 0, 0), None)
    c.restore()
    for sx in (-1, 1):
        ellipse(p, cx + sx * EYE_DX * s, cy, EYE_RX * s, EYE_RY * s, None, INK, 2.5)
        arc(p, cx + sx * EYE_DX * s, cy - EYE_RY * s * 0.2, EYE_RX * s * 1.05, 20, 160, INK, 3)


def bangs(p, cx, cy, s, color=HAIR, lift=0):
    """The fringe; `lift` raises its lower edge to show more forehead."""
    smooth(p, [(cx - 82 * s, cy + 20 * s), (cx - 60 * s, cy + 80 * s), (cx, cy + 102 * s),
               (cx + 62 * s, cy + 82 * s), (cx + 84 * s, cy + 22 * s), (cx + 40 * s, cy + (55 + lift) * s),
               (cx - 10 * s, cy + (50 + lift) * s), (cx - 45 * s, cy + (62 + lift) * s)], color, INK, 3)


def back_hair(p, cx, cy, s, color=HAIR, length=150):
    smooth(p, [(cx - 100 * s, cy - length * s), (cx - 108 * s, cy + 40 * s), (cx - 60 * s, cy + 110 * s),
               (cx, cy + 125 * s), (cx + 60 * s, cy + 110 * s), (cx + 108 * s, cy + 40 * s),
               (cx + 100 * s, cy - length * s), (cx, cy - (length - 30) * s)], color, INK, 3)


def mom_head(p, cx, cy, s=1.0, eyes='open', mouth=True, brows=True, hair=True, color=HAIR):
    """Full head: back hair, face, bangs, eyes centred 6 points below cy."""
    if hair:
        back_hair(p, cx, cy, s, color)
    mom_face_shape(p, cx, cy, s)
    ey = cy - 6 * s
    if eyes == 'open':
        mom_eyes(p, cx, ey, s, 'open')
    if brows:
        for sx in (-1, 1):
            brow(p, cx + sx * EYE_DX * s, ey + 24 * s, 30 * s, darker(color, 0.2), 4 * s)
    if mouth:
        lips(p, cx, cy - 72 * s, 40 * s)
    if hair:
        bangs(p, cx, cy, s, color)


def mom_torso(p, cx, top, s, dress, belly=0.0, arms=True, length=560, skin=SKIN):
    """Neck, shoulders and dress from top (the chin) downwards."""
    rect(p, cx - 22 * s, top - 50 * s, 44 * s, 60 * s, skin, None)
    if arms:
        for sx in (-1, 1):
            smooth(p, [(cx + sx * 95 * s, top - 60 * s), (cx + sx * 130 * s, top - 200 * s),
                       (cx + sx * 120 * s, top - 330 * s), (cx + sx * 95 * s, top - 330 * s),
                       (cx + sx * 85 * s, top - 200 * s), (cx + sx * 70 * s, top - 90 * s)], skin, INK, 3)
            hand_shape(p, cx + sx * 108 * s, top - 345 * s, 34 * s, skin)
    smooth(p, [(cx - 100 * s, top - 60 * s), (cx - 60 * s, top - 35 * s), (cx, top - 45 * s),
               (cx + 60 * s, top - 35 * s), (cx + 100 * s, top - 60 * s), (cx + 95 * s, top - 200 * s),
               (cx + 140 * s, top - length * s), (cx - 140 * s, top - length * s), (cx - 95 * s, top - 200 * s)],
           dress, INK, 3)
    if belly > 0:
        ellipse(p, cx, top - 260 * s, 105 * s * belly, 95 * s * belly, lighter(dress, 0.15), INK, 3)
        ellipse(p, cx - 35 * s, top - 225 * s, 30 * s, 18 * s, (1, 1, 1, 0.3), None)
    curve(p, [(cx - 30 * s, top - 48 * s), (cx, top - 70 * s), (cx + 30 * s, top - 48 * s)], darker(dress, 0.3), 3)


# ---------------------------------------------------------------- baby

def baby_head(p, cx, cy, r, skin=BABY_SKIN, eye_dx=44, eye_y=-24, eye_r=(26, 22), holes=True,
              curl=HAIR, features=True):
    ellipse(p, cx - r * 0.95, cy - r * 0.05, r * 0.18, r * 0.24, skin, INK, 3)
    ellipse(p, cx + r * 0.95, cy - r * 0.05, r * 0.18, r * 0.24, skin, INK, 3)
    circle(p, cx, cy, r, skin, INK, 3)
    curve(p, [(cx - 12, cy + r - 4), (cx - 2, cy + r + 14), (cx + 12, cy + r + 8), (cx + 4, cy + r - 6)], curl, 5)
    if features:
        ellipse(p, cx - r * 0.6, cy + eye_y - 28, 16, 10, CHEEK, None, alpha=0.6)
        ellipse(p, cx + r * 0.6, cy + eye_y - 28, 16, 10, CHEEK, None, alpha=0.6)
        ellipse(p, cx, cy + eye_y - 28, 8, 6, darker(skin, 0.12), INK, 2)
    if holes:
        c = p.c
        c.save()
        c.set_operator(cairo.OPERATOR_CLEAR)
        for sx in (-1, 1):
            ellipse(p, cx + sx * eye_dx, cy + eye_y, eye_r[0], eye_r[1], (0, 0, 0), None)
        c.restore()
        for sx in (-1, 1):
            ellipse(p, cx + sx * eye_dx, cy + eye_y, eye_r[0], eye_r[1], None, INK, 3)


def baby_torso(p, cx, top, w, h, skin=BABY_SKIN, diaper=True):
    smooth(p, [(cx - w * 0.3, top), (cx + w * 0.3, top), (cx + w * 0.5, top - h * 0.35),
               (cx + w * 0.45, top - h), (cx - w * 0.45, top - h), (cx - w * 0.5, top - h * 0.35)],
           skin, INK, 3)
    circle(p, cx, top - h * 0.5, 4, darker(skin, 0.25), None)
    if diaper:
        smooth(p, [(cx - w * 0.47, top - h * 0.72), (cx + w * 0.47, top - h * 0.72),
                   (cx + w * 0.44, top - h), (cx, top - h - 12), (cx - w * 0.44, top - h)],
               WHITE, INK, 3)


# ---------------------------------------------------------------- panels

PANEL = hexc('#ffd1e8')
PANEL_EDGE = hexc('#e26aa8')


def panel(p, color=PANEL, edge=PANEL_EDGE):
    rrect(p, 3, 3, p.w - 6, p.h - 6, 26, color, edge, 6)
    rrect(p, 14, 14, p.w - 28, p.h - 28, 18, None, (1, 1, 1, 0.8), 3)


def cell(p, color=hexc('#fff6d6')):
    rrect(p, 5, 3, p.w - 10, p.h - 8, 22, darker(color, 0.25), None)
    rrect(p, 5, 7, p.w - 10, p.h - 10, 22, color, hexc('#f2a93b'), 5)


def arrow_down(p, color=hexc('#ff8a3d')):
    w, h = p.w, p.h
    poly(p, [(6, h - 6), (w - 6, h - 6), (w / 2, 5)], color, INK, 3)
    poly(p, [(w * 0.3, h - 12), (w * 0.5, h - 12), (w * 0.45, h * 0.5)], (1, 1, 1, 0.45), None)


def arrow_right(p, color=hexc('#ff8a3d')):
    w, h = p.w, p.h
    poly(p, [(6, 6), (6, h - 6), (w - 5, h / 2)], color, INK, 3)
