#!/usr/bin/python3
"""Renders every phase of a level into one contact sheet.

Usage: tools/phase_sheets.py [LEVEL ...] [--velmora EXE] [--out DIR]
                             [--columns N] [--cell-width PX] [--run-shots N]

Plays each level's golden script (tests/golden/plays/level<N>.txt) through the
game's own script driver (velmora --headless --render, seed 1, as the golden
test plays it) with a `shot` after every step that changes what is seen (each
wait, tap, drag, key and gate line), and lays the shots out as a grid of small
pictures, each labelled with its script line (number, command, comment).
Writes DIR/level<N>.png (default build/sheets/). No LEVEL: every level that
has a script.

Long rubs (many short waits with only down, move and up between them) would
fill a sheet with near-equal shots: a run of more than --run-shots such steps
shows that many of them, evenly spread, its last one always among them.

A shot never advances the game, so the trace must still be the golden one; a
trace that differs is reported (a picture that changed size can move a drag
aimed at `@name`), with the first line where it parts.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PLAYS = os.path.join(ROOT, 'tests', 'golden', 'plays')
DESIGN_W, DESIGN_H = 768, 1024

# The script commands after which the screen may look different.
SHOT_AFTER = {'wait', 'tap', 'drag', 'key', 'gate'}
# Lines that may sit between the short waits of one rub.
RUB_GLUE = {'down', 'move', 'up'}
SHORT_WAIT = 0.25  # seconds; a wait this short or shorter is one beat of a rub


def find_velmora(given):
    if given:
        return given
    for config in ('release', 'debug', 'asan'):
        exe = os.path.join(ROOT, 'build', config, 'host', 'desktop', 'velmora')
        if os.access(exe, os.X_OK):
            return exe
    sys.exit('phase_sheets: no built velmora under build/ (build it first, or give --velmora EXE)')


def script_lines(path):
    """(line number, command text, comment) for every command line of a script."""
    out, block = [], []
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            text, _, comment = raw.rstrip('\n').partition('#')
            text, comment = text.strip(), comment.strip()
            if not text:
                # A comment block says what the lines under it do: the first
                # of them without a comment of its own shows it.
                block = block + [comment] if comment else []
                continue
            if not comment and block and out:  # the file's opening block is about all of it
                comment = ' '.join(block)
            block = []
            out.append((number, text, comment))
    return out


def is_short_wait(text):
    parts = text.split()
    try:
        return parts[0] == 'wait' and float(parts[1]) <= SHORT_WAIT
    except (IndexError, ValueError):
        return False


def choose_shots(lines, run_shots):
    """{index into `lines`: note} of the lines after which a shot is taken;
    the note says which step of a shortened rub the shot shows."""
    points = [i for i, (_, text, _) in enumerate(lines) if text.split()[0] in SHOT_AFTER]
    chosen, k = {}, 0
    while k < len(points):
        # A run: short waits, joined only by rub lines.
        end = k
        while (end + 1 < len(points) and is_short_wait(lines[points[end]][1])
               and is_short_wait(lines[points[end + 1]][1])
               and all(lines[j][1].split()[0] in RUB_GLUE for j in range(points[end] + 1, points[end + 1]))):
            end += 1
        run = points[k:end + 1]
        if len(run) > run_shots:
            step = (len(run) - 1) / (run_shots - 1) if run_shots > 1 else 0
            for s in sorted({round(s * step) for s in range(run_shots)} | {len(run) - 1}):
                chosen[run[s]] = 'rub, step %d of %d' % (s + 1, len(run))
        else:
            chosen.update((i, '') for i in run)
        k = end + 1
    return chosen


def first_difference(a_path, b_path):
    """The first line number where two text files differ, or None."""
    with open(a_path, encoding='utf-8') as a, open(b_path, encoding='utf-8') as b:
        a_lines, b_lines = a.read().splitlines(), b.read().splitlines()
    for n, (x, y) in enumerate(zip(a_lines, b_lines), 1):
        if x != y:
            return n
    return None if len(a_lines) == len(b_lines) else min(len(a_lines), len(b_lines)) + 1


def fit(c, text, width):
    """`text` cut with an ellipsis to fit `width` in the current font."""
    if c.text_extents(text).x_advance <= width:
        return text
    while text and c.text_extents(text + '…').x_advance > width:
        text = text[:-1]
    return text + '…'


def wrap(c, text, width, max_lines):
    words, lines, line = text.split(), [], ''
    for w in words:
        trial = (line + ' ' + w).strip()
        if c.text_extents(trial).x_advance <= width or not line:
            line = trial
        else:
            lines.append(line)
            line = w
    if line:
        lines.append(line)
    if len(lines) > max_lines:
        lines = lines[:max_lines]
        lines[-1] = fit(c, lines[-1] + ' …', width)
    return [fit(c, l, width) for l in lines]


def draw_sheet(title, shots, out_path, columns, cell_w):
    """shots: (png path, line number, command, comment)."""
    cell_h = round(cell_w * DESIGN_H / DESIGN_W)
    pad, label_h, head_h = 8, 46, 34
    rows = max(1, (len(shots) + columns - 1) // columns)
    cols = min(columns, max(1, len(shots)))
    width = pad + cols * (cell_w + pad)
    height = head_h + rows * (cell_h + label_h + pad) + pad
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    c = cairo.Context(sheet)
    c.set_source_rgb(0.93, 0.93, 0.93)
    c.paint()
    c.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    c.set_font_size(17)
    c.set_source_rgb(0.1, 0.1, 0.1)
    c.move_to(pad, 23)
    c.show_text(fit(c, title, width - 2 * pad))
    for n, (png, number, command, comment) in enumerate(shots):
        x = pad + (n % columns) * (cell_w + pad)
        y = head_h + (n // columns) * (cell_h + label_h + pad)
        c.save()
        c.rectangle(x, y, cell_w, cell_h)
        c.clip()
        if os.path.exists(png):
            shot = cairo.ImageSurface.create_from_png(png)
            c.translate(x, y)
            c.scale(cell_w / shot.get_width(), cell_h / shot.get_height())
            c.set_source_surface(shot, 0, 0)
            c.get_source().set_filter(cairo.FILTER_GOOD)
            c.paint()
        else:
            c.set_source_rgb(1, 0, 1)
            c.paint()
        c.restore()
        c.set_source_rgb(0.1, 0.1, 0.1)
        c.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        c.set_font_size(10)
        c.move_to(x, y + cell_h + 13)
        c.show_text(fit(c, '%d: %s' % (number, command), cell_w))
        c.select_font_face('DejaVu Sans', cairo.FONT_SLANT_ITALIC, cairo.FONT_WEIGHT_NORMAL)
        c.set_font_size(10)
        c.set_source_rgb(0.3, 0.3, 0.3)
        for k, line in enumerate(wrap(c, comment, cell_w, 2)):
            c.move_to(x, y + cell_h + 27 + 12 * k)
            c.show_text(line)
    sheet.write_to_png(out_path)


def render_level(name, velmora, out_dir, columns, cell_w, run_shots):
    script = os.path.join(PLAYS, name + '.txt')
    lines = script_lines(script)
    chosen = choose_shots(lines, run_shots)
    with tempfile.TemporaryDirectory(prefix='phase_sheets_') as tmp:
        played, shots = [], []
        for i, (number, text, comment) in enumerate(lines):
            played.append(text)
            if i in chosen:
                png = os.path.join(tmp, 'shot%04d.png' % len(shots))
                played.append('shot ' + png)
                shots.append((png, number, text, '; '.join(filter(None, (chosen[i], comment)))))
        play = os.path.join(tmp, name + '.txt')
        with open(play, 'w', encoding='utf-8') as f:
            f.write('\n'.join(played) + '\n')
        trace = os.path.join(tmp, name + '.jsonl')
        run = subprocess.run([velmora, '--headless', '--render', '--seed', '1', '--script', play,
                              '--trace', trace], capture_output=True, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stderr)
            print('%s: velmora stopped (status %d); the sheet shows the shots it made' %
                  (name, run.returncode), file=sys.stderr)
        golden = os.path.join(PLAYS, name + '.jsonl')
        note = ''
        if os.path.exists(golden) and os.path.exists(trace):
            differs = first_difference(trace, golden)
            if differs:
                note = '  (trace differs from %s.jsonl from line %d)' % (name, differs)
        out = os.path.join(out_dir, name + '.png')
        title = '%s: %s, %d shots (lines of the script; seed 1)%s' % (
            name, os.path.relpath(script, ROOT), len(shots), note)
        draw_sheet(title, shots, out, columns, cell_w)
        print('%s  %d shots%s' % (os.path.relpath(out, os.getcwd()), len(shots), note))
        return run.returncode == 0 and not note


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('levels', nargs='*', help='level numbers (1 to 8) or script names; default: all')
    ap.add_argument('--velmora', help='the velmora executable (default: build/release, then build/debug)')
    ap.add_argument('--out', default=os.path.join(ROOT, 'build', 'sheets'), help='output folder')
    ap.add_argument('--columns', type=int, default=8)
    ap.add_argument('--cell-width', type=int, default=192, help='width of a shot in the sheet, pixels')
    ap.add_argument('--run-shots', type=int, default=4, help='shots shown of one long rub')
    args = ap.parse_args()
    if args.columns < 1 or args.cell_width < 16 or args.run_shots < 1:
        ap.error('--columns and --run-shots need at least 1, --cell-width at least 16')

    names = []
    for level in args.levels or sorted(f[:-4] for f in os.listdir(PLAYS) if re.fullmatch(r'level\d+\.txt', f)):
        name = 'level' + level if level.isdigit() else level
        if not os.path.exists(os.path.join(PLAYS, name + '.txt')):
            ap.error("no script %s.txt in %s" % (name, os.path.relpath(PLAYS, os.getcwd())))
        names.append(name)
    velmora = find_velmora(args.velmora)
    os.makedirs(args.out, exist_ok=True)
    ok = True
    for name in names:
        ok = render_level(name, velmora, args.out, args.columns, args.cell_width, args.run_shots) and ok
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
