#!/usr/bin/python3
"""Writes every asset the game names into assets/, plus assets/MANIFEST.txt
and assets/REGIONS.txt (the named parts of the pictures that levels aim at),
and the browser page's icons into host/web/icons/ (OUTDIR/page-icons/ when
OUTDIR is given).

Usage: tools/assets/generate.py [OUTDIR] [--only pictures|sounds|other|icons]

The output is deterministic: drawings and noise use fixed seeds, PNG files
carry no time stamps and are recompressed by optipng (lossless: every pixel
stays as drawn, only the colour type, filters and deflate stream change),
JPEG files are written with -strip, and lame writes no replay-gain or time
data. Run tools/assets/install-deps first.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import page_icons           # noqa: E402
import particles            # noqa: E402
import pictures             # noqa: E402
import sounds               # noqa: E402
from canvas import Pic      # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
FONT_SRC = '/usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf'
FONT_LICENCE = '/usr/share/doc/fonts-dseg/copyright'
CONVERT = '/usr/bin/convert'
OPTIPNG = ['optipng', '-quiet', '-o2', '-strip', 'all']


def optimise_pngs(paths):
    """Recompresses the PNG files in place, a batch a core; optipng only ever
    picks a smaller encoding of the same pixels."""
    batches = [paths[i::os.cpu_count() or 1] for i in range(os.cpu_count() or 1)]
    with concurrent.futures.ThreadPoolExecutor() as pool:
        for done in pool.map(lambda b: subprocess.run(OPTIPNG + b, check=True), [b for b in batches if b]):
            done.check_returncode()


def write_pictures(outdir, tmp):
    rows = []
    regions = []
    pngs = []
    for name, w, h, fn in pictures.PICTURES:
        p = Pic(w, h)
        fn(p)
        regions += [(name, key) + box for key, box in sorted(p.regions.items())]
        if name.endswith('.jpg'):
            png = os.path.join(tmp, 'pic.png')
            p.save(png)
            subprocess.run([CONVERT, png, '-background', 'white', '-flatten', '-strip',
                            '-quality', '86', '-sampling-factor', '2x2', os.path.join(outdir, name)], check=True)
            rows.append((name, 'jpg', '%dx%d' % (w, h)))
        else:
            p.save(os.path.join(outdir, name))
            pngs.append(os.path.join(outdir, name))
            rows.append((name, 'png', '%dx%d' % (w, h)))
    optimise_pngs(pngs)
    write_regions(os.path.join(outdir, 'REGIONS.txt'), regions)
    return rows


def write_regions(path, regions):
    with open(path, 'w') as f:
        f.write('# picture region x y w h: a named part of a picture, in its own points\n'
                '# from the bottom-left corner, y up (written by tools/assets/generate.py)\n')
        for row in sorted(regions):
            f.write('%s %s %g %g %g %g\n' % row)


def write_other(outdir):
    rows = []
    for name, values in sorted(particles.PARTICLES.items()):
        with open(os.path.join(outdir, name), 'w') as f:
            f.write(particles.plist_text(values))
        rows.append((name, 'plist', values['textureFileName']))
    shutil.copyfile(FONT_SRC, os.path.join(outdir, 'digital-7.ttf'))
    with open(os.path.join(outdir, 'digital-7.LICENSE.txt'), 'w') as f:
        f.write('digital-7.ttf is DSEG7 Classic Regular by keshikan, unmodified, from\n'
                'Debian\'s fonts-dseg package (%s), renamed to the file name the game uses.\n\n'
                % os.path.basename(FONT_SRC))
        with open(FONT_LICENCE) as src:
            f.write(src.read())
    rows.append(('digital-7.ttf', 'ttf', 'DSEG7Classic-Regular'))
    return rows


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    only = None
    if '--only' in sys.argv:
        only = sys.argv[sys.argv.index('--only') + 1]
        args = [a for a in args if a != only]
    outdir = os.path.abspath(args[0]) if args else os.path.join(ROOT, 'assets')
    icondir = os.path.join(outdir, 'page-icons') if args else os.path.join(ROOT, 'host', 'web', 'icons')
    os.makedirs(outdir, exist_ok=True)
    if only in (None, 'pictures', 'icons'):
        written = page_icons.write_all(icondir, optimise_pngs)
        print('%d page icons in %s' % (len(written), icondir))
    if only == 'icons':
        return
    manifest = os.path.join(outdir, 'MANIFEST.txt')
    old = {}
    if os.path.exists(manifest):
        for ln in open(manifest):
            parts = ln.rstrip('\n').rsplit(' ', 2)
            if len(parts) == 3 and not ln.startswith('#'):
                old[parts[0]] = tuple(parts)
    rows = {}
    with tempfile.TemporaryDirectory() as tmp:
        if only in (None, 'pictures'):
            rows.update({r[0]: r for r in write_pictures(outdir, tmp)})
        if only in (None, 'other'):
            rows.update({r[0]: r for r in write_other(outdir)})
        if only in (None, 'sounds'):
            for name, sec in sounds.make_all(outdir, tmp).items():
                rows[name] = (name, 'mp3', '%.1fs' % sec)
    if only is not None:
        for k, v in old.items():
            rows.setdefault(k, v)
    with open(manifest, 'w') as f:
        f.write('# name kind size: every asset the game names (written by tools/assets/generate.py)\n')
        for key in sorted(rows):
            f.write(' '.join(rows[key]) + '\n')
    print('%d assets in %s' % (len(rows), outdir))


if __name__ == '__main__':
    main()
