"""The browser page's icons: what a tablet shows for the page added to its
home screen, at the sizes browsers ask for. The web app manifest's 192 and
512 (a rounded tile on a clear ground), the same two maskable (the ground
to the edges, the drawing inside the middle circle of 80 % that every
launcher's mask leaves whole), and the 180 of a home-screen link that a
browser without the manifest's icons uses (opaque: its system rounds it).

The game never opens them: the generator writes them beside the page
(host/web/icons/), not into assets/, and the page's build serves them.
"""
import os

from canvas import *
from figures import baby_head

UNIT = 512.0                     # every icon is drawn in a 512-point square, then scaled
TOP = hexc('#ffd6ec')            # the title screen's sky, pink to blue
BOTTOM = hexc('#c9f0ff')
HILL = hexc('#9be38a')
HEART = hexc('#ff5c93')

# (file name, size in pixels, kind): 'tile' rounds the ground, 'maskable' and
# 'touch' fill the square and keep the drawing in the safe middle.
ICONS = [
    ('velmora-192.png', 192, 'tile'),
    ('velmora-512.png', 512, 'tile'),
    ('velmora-maskable-192.png', 192, 'maskable'),
    ('velmora-maskable-512.png', 512, 'maskable'),
    ('velmora-touch-180.png', 180, 'touch'),
]


def ground(p, clip_tile):
    c = p.c
    c.save()
    if clip_tile:
        rrect_path(c, 16, 16, UNIT - 32, UNIT - 32, 104)
    else:
        c.rectangle(0, 0, UNIT, UNIT)
    c.clip()
    c.set_source(vgrad(UNIT, 0, TOP, BOTTOM))
    c.paint()
    ellipse(p, UNIT / 2, -40, 420, 170, HILL, None)
    for x, y in ((92, 420), (430, 392)):
        circle(p, x, y, 34, (1, 1, 1, 0.85), None)
        circle(p, x + 34, y + 6, 26, (1, 1, 1, 0.85), None)
    c.restore()
    if clip_tile:
        rrect(p, 16, 16, UNIT - 32, UNIT - 32, 104, None, (1, 1, 1, 0.9), 6)


def sleeping_baby(p):
    """The newborn's face, eyes shut in a smile, with a heart over it."""
    cx, cy, r = UNIT / 2, 228, 150
    baby_head(p, cx, cy, r, eye_y=-10, holes=False)
    for sx in (-1, 1):
        arc(p, cx + sx * 0.42 * r, cy - 4, 24, 20, 160, INK, 7)
    arc(p, cx, cy - 62, 30, 205, 335, INK, 7)
    heart(p, cx + 118, cy + 150, 44, HEART, INK, 6)


def draw(p, kind):
    size = p.w
    p.c.scale(size / UNIT, size / UNIT)
    ground(p, kind == 'tile')
    c = p.c
    c.save()
    # A maskable icon's drawing stays inside the middle 80 % circle.
    inner = 0.86 if kind == 'tile' else 0.74
    c.translate(UNIT / 2, UNIT / 2)
    c.scale(inner, inner)
    c.translate(-UNIT / 2, -UNIT / 2)
    sleeping_baby(p)
    c.restore()


def write_all(outdir, optimise):
    """Writes every icon into outdir (made if missing) and recompresses them
    with `optimise`; returns the files written."""
    os.makedirs(outdir, exist_ok=True)
    paths = []
    for name, size, kind in ICONS:
        p = Pic(size, size)
        draw(p, kind)
        path = os.path.join(outdir, name)
        p.save(path)
        paths.append(path)
    optimise(paths)
    return paths
