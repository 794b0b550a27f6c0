#!/usr/bin/python3
"""Draws every picture of assets/ with its name into contact sheets.

Usage: tools/assets/contact_sheet.py [ASSET_DIR] [OUT_PREFIX]
Writes OUT_PREFIX-1.png, OUT_PREFIX-2.png, ... (default build-assets/contact_sheet),
100 pictures a sheet on a checkerboard, so transparency shows; the label gives
the name and the pixel size.
"""
import os
import subprocess
import sys
import tempfile

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CELL_W, CELL_H, COLS, PER_SHEET = 190, 210, 10, 100


def load(path, tmp):
    if path.endswith('.jpg'):
        png = os.path.join(tmp, 'jpg.png')
        subprocess.run(['/usr/bin/convert', path, png], check=True)
        path = png
    return cairo.ImageSurface.create_from_png(path)


def checker(c, x, y, w, h):
    c.save()
    c.rectangle(x, y, w, h)
    c.clip()
    for j in range(0, int(h) + 10, 10):
        for i in range(0, int(w) + 10, 10):
            c.set_source_rgb(*((0.85, 0.85, 0.85) if (i + j) // 10 % 2 else (0.97, 0.97, 0.97)))
            c.rectangle(x + i, y + j, 10, 10)
            c.fill()
    c.restore()


# Composed parts, placed as the game places them (name, x, y, scale, flip, z, children),
# to check that layered pictures line up.
def N(name, x, y, s=1.0, flip=False, z=0, kids=()):
    return (name, x, y, s, flip, z, list(kids))


BABY6 = lambda body, face, hand, back, ball, brow, lip: [
    N(face, 125, 418), N(hand, 231, 283, z=-1), N(hand, 14, 286, flip=True, z=-1),
    N(back, 84, 396, z=-1), N(back, 171, 396, z=-1), N(ball, 79, 381, z=-1), N(ball, 176, 381, flip=True, z=-1),
    N(brow, 181, 432), N(brow, 68, 432, flip=True), N(lip, 127, 318)]

LAYOUTS = [
    N('L1_mom.png', 0, 0, kids=[N('L1_Eyeopen.png', 382, 1368), N('L1_close_lip.png', 383, 1303)]),
    N('L1_Box.png', 0, 0, kids=[N('L1_Hand_2.png', 223, 441), N('L1_usetool3.png', 229, 190)]),
    N('L1_Machin.png', 0, 0, kids=[N('L1_image.png', 100, 197), N('L1_usetool6.png', 215 + 0.3 * 270, 118 - 55, z=-1)]),
    N('L1_usetool4.png', 0, 0, kids=[N('L1_heatbit.png', 98, 87)]),
    N('mom_body.png', 0, 0, kids=[N('mom_Hair.png', 185, 465, z=-1), N('mom_face.png', 192, 483),
                                  N('mom_Eyebro.png', 186, 499), N('mom_lip1.png', 186, 408)]),
    N('L4_Body.png', 0, 0, kids=[N('L4_BackHair.png', 199, 786, z=-1), N('L4_backlayer.png', 199, 792, z=-1),
                                 N('L4_eye_ball.png', 199, 792, z=-1), N('L4_face.png', 203, 798),
                                 N('L4_Eyebro1.png', 241, 817), N('L4_Eyebro2.png', 158, 816),
                                 N('L4_lips_1.png', 197, 726), N('L4_face_drop.png', 201, 757),
                                 N('L4_dress3.png', 205, 374), N('L4_cream3.png', 199, 330)]),
    N('L4_Baby_back_Cloth.png', 0, 0, kids=[N('L4_baby_body.png', 155, 221, kids=[
        N('L4_baby_hand.png', 115, 180, z=-1), N('L4_baby_hand.png', 115, 180, flip=True, z=-1),
        N('L4_baby_face.png', 115, 258), N('L4_back_layer_eye.png', 115, 258, z=-1),
        N('L4_baby_eye_ball.png', 115, 258, z=-1), N('L4_baby_eye.png', 115, 258),
        N('L4_baby_lips_1.png', 115, 258), N('L4_drop1.png', 115, 258)])]),
    N('L3_Body.png', 0, 0, kids=[N('L3_BackLayer.png', 110, 764, z=-1), N('L3_eyrboll0.png', 111, 763, z=-1),
                                 N('L3_Face.png', 111, 764), N('L3_Eyebro1.png', 110, 764),
                                 N('L3_Eyebro2.png', 110, 764), N('L3_lip_1.png', 110, 724),
                                 N('L3_Dress_3.png', 113, 298), N('L3_Hair_2.png', 96, 694, z=5),
                                 N('L3_tiara_1.png', 109, 816, z=5), N('L3_balt1_1.png', 152, 549)]),
    N('L5_bath.png', 0, 0, kids=[N('L5_baby_body.png', 244, 441, kids=[
        N('L5_baby_face.png', 140, 430), N('L5_baby_hand.png', 254, 293, z=-1),
        N('L5_baby_hand.png', 14, 292, flip=True, z=-1), N('L5_baby_whotepart.png', 91, 394, z=-1),
        N('L5_baby_whotepart.png', 197, 394, z=-1), N('L5_baby_eyeball.png', 90, 389, z=-1),
        N('L5_baby_eyeball.png', 194, 389, flip=True, z=-1), N('L5_baby_eyebrow.png', 201, 445),
        N('L5_baby_eyebrow.png', 74, 445, flip=True), N('L5_baby_lip1.png', 139, 325),
        N('L5_sampoo.png', 132, 551, 1.1)]),
        N('L5_Water3.png', 243, 415), N('L5_useitem1.png', 282, 350), N('L5_Tap1.png', 403, 428, 0.8),
        N('L5_round.png', 446, 483, 0.8)]),
    N('L6_baby_body.png', 0, 0, kids=BABY6(0, 'L6_baby_face.png', 'L6_baby_hand.png', 'L6_baby_eyeback.png',
                                          'L6_baby_eyeball.png', 'L6_baby_eyebrow.png', 'L6_baby_lips1.png')
      + [N('L6_dress2.png', 126, 201), N('L6_cap2.png', 121, 539, z=5), N('L6_theether1.png', 128, 312, z=5),
         N('L6_nose_drt.png', 120, 338), N('L6_tube_injury.png', 73, 317), N('L6_tube_injury.png', 170, 247),
         N('L6_oil.png', 115, 537)]),
    N('L7_chair_back.png', 0, 0, kids=[
        N('L7_body.png', 383 - 379 + 210, 502 - 481 + 350, kids=BABY6(0, 'L7_face.png', 'L7_Hand.png', 'L7_EyeBack.png',
                                                                     'L7_EyeBall.png', 'L7_Eyebrow.png', 'L7_Lips1.png')
          + [N('child_eyeclose_new.png', 126, 418)]),
        N('L7_chair_top.png', 210, 350, z=2), N('L7_usetool6_1.png', 298 - 379 + 210, 513 - 401 + 350, z=3)]),
    N('L6_popup.png', 0, 0, kids=[N('L6_Dipper1_1.png', 325, 220), N('Icon-29.png', 325, 222, 2.5),
                                  N('Icon-29.png', 461, 267, 2.5), N('Icon-29.png', 189, 268, 2.5)]),
    N('L2_mixcerbottum.png', 0, 0, kids=[N('L2_mixcer_top2.png', 117, 272), N('L2_mixcer_cap_up.png', 95, 382),
                                         N('L2_mixcer_off.png', 57, 97)]),
    N('L2_pan.png', 0, 0, kids=[N('L2_soup.png', 86, 66)] + [N('L2_bread_veg%d.png' % (i + 1), x, y) for i, (x, y) in enumerate(
        [(68, 72), (113, 55), (93, 64), (52, 68), (113, 54), (83, 39), (73, 86), (106, 78), (138, 70)])]
        + [N('L2_spatula.png', 44, 143)]),
    N('L2_glass_top.png', 0, 0, kids=[N('L2_glass_back.png', 62, 215), N('L2_juice1.png', 63, 17 + 95, z=-2),
                                      N('L2_Stor_in.png', 29, 145, z=-1)]),
    N('L3_Panal_Right.png', 0, 0, kids=[N('L3_Panal_Dot.png', 75, 33), N('L3_Panal_Dot.png', 75, 760)]
      + [N('L3_Tool_Bar.png', 75, y, kids=[N('RD_Btn_Cake_%d.png' % (k + 1), 62, 60)]) for k, y in enumerate((667, 533, 394, 261, 127))]),
]


def draw_node(c, node, surfaces, parent_h):
    name, x, y, s, flip, z, kids = node
    img = surfaces[name]
    w, h = img.get_width(), img.get_height()
    c.save()
    c.translate(x, parent_h - y)
    c.scale(-s if flip else s, s)
    c.translate(-w / 2, -h / 2)
    for k in sorted((k for k in kids if k[5] < 0), key=lambda k: k[5]):
        draw_node(c, k, surfaces, h)
    c.set_source_surface(img, 0, 0)
    c.paint()
    for k in sorted((k for k in kids if k[5] >= 0), key=lambda k: k[5]):
        draw_node(c, k, surfaces, h)
    c.restore()


def layout_sheet(asset_dir, out, tmp):
    cw, ch, cols = 400, 560, 4
    rows = (len(LAYOUTS) + cols - 1) // cols
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, cw * cols, ch * rows)
    c = cairo.Context(surf)
    c.set_source_rgb(1, 1, 1)
    c.paint()
    cache = {}

    def names(n):
        yield n[0]
        for k in n[6]:
            yield from names(k)
    for i, node in enumerate(LAYOUTS):
        for n in names(node):
            if n not in cache:
                cache[n] = load(os.path.join(asset_dir, n), tmp)
        img = cache[node[0]]
        w, h = img.get_width(), img.get_height()
        s = min((cw - 20) / w, (ch - 40) / h, 1.0) * 0.7
        x0, y0 = (i % cols) * cw, (i // cols) * ch
        checker(c, x0 + 5, y0 + 5, cw - 10, ch - 35)
        c.save()
        c.rectangle(x0 + 5, y0 + 5, cw - 10, ch - 35)
        c.clip()
        c.translate(x0 + cw / 2 - w * s / 2, y0 + 5 + (ch - 40 - h * s) * 0.7)
        c.scale(s, s)
        draw_node(c, (node[0], w / 2, h / 2, 1.0, False, 0, node[6]), cache, h)
        c.restore()
        c.set_source_rgb(0, 0, 0)
        c.set_font_size(13)
        c.move_to(x0 + 8, y0 + ch - 12)
        c.show_text(node[0] + ' with its parts')
    surf.write_to_png(out)
    print(out)


def main():
    asset_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'assets')
    prefix = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, 'build-assets', 'contact_sheet')
    os.makedirs(os.path.dirname(os.path.abspath(prefix)), exist_ok=True)
    names = sorted(n for n in os.listdir(asset_dir) if n.endswith(('.png', '.jpg')))
    with tempfile.TemporaryDirectory() as tmp:
        for sheet in range(0, len(names), PER_SHEET):
            chunk = names[sheet:sheet + PER_SHEET]
            rows = (len(chunk) + COLS - 1) // COLS
            surf = cairo.ImageSurface(cairo.FORMAT_RGB24, COLS * CELL_W, rows * CELL_H)
            c = cairo.Context(surf)
            c.set_source_rgb(1, 1, 1)
            c.paint()
            for k, name in enumerate(chunk):
                x, y = (k % COLS) * CELL_W, (k // COLS) * CELL_H
                img = load(os.path.join(asset_dir, name), tmp)
                w, h = img.get_width(), img.get_height()
                s = min((CELL_W - 10) / w, (CELL_H - 40) / h, 2.0)
                checker(c, x + 5, y + 5, CELL_W - 10, CELL_H - 40)
                c.save()
                c.translate(x + 5 + (CELL_W - 10 - w * s) / 2, y + 5 + (CELL_H - 40 - h * s) / 2)
                c.scale(s, s)
                c.set_source_surface(img, 0, 0)
                c.paint()
                c.restore()
                c.set_source_rgb(0, 0, 0)
                c.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
                c.set_font_size(11)
                c.move_to(x + 5, y + CELL_H - 22)
                c.show_text(name[:30])
                c.move_to(x + 5, y + CELL_H - 8)
                c.show_text('%dx%d' % (w, h))
            out = '%s-%d.png' % (prefix, sheet // PER_SHEET + 1)
            surf.write_to_png(out)
            print(out)
        layout_sheet(asset_dir, prefix + '-layouts.png', tmp)


if __name__ == '__main__':
    main()
