#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the first versions of slate's pictures as text art.

Run by hand (python3 tools/artgen/make_art.py) to regenerate the drawings in
assets/art from the font and simple shapes; the build never runs it. The
text files it writes are the pictures: edit them directly from then on.
"""
import math
import os

ART = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")
CHARS = ".cmw"


def read_font():
    font, code, rows = {}, None, []
    for line in open(os.path.join(ART, "font.txt")):
        line = line.rstrip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("char "):
            code, rows = int(line.split()[1]), []
            font[code] = rows
        else:
            rows.append([ch == "w" for ch in line])
    return font


FONT = read_font()


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0] * w for _ in range(h)]

    def set(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return 0

    def region(self, inside, c):
        for y in range(self.h):
            for x in range(self.w):
                if inside(x + 0.5, y + 0.5):
                    self.px[y][x] = c

    def ellipse(self, cx, cy, rx, ry, c):
        self.region(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, c)

    def polygon(self, pts, c):
        def inside(x, y):
            hit = False
            for i in range(len(pts)):
                (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % len(pts)]
                if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                    hit = not hit
            return hit
        self.region(inside, c)

    def box(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.set(x, y, c)

    def line(self, x1, y1, x2, y2, c):
        n = int(max(abs(x2 - x1), abs(y2 - y1))) + 1
        for i in range(n + 1):
            t = i / n
            self.set(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, c)

    def paste_mask(self, mask, ox, oy, colour_of):
        for (x, y) in mask:
            c = colour_of(x + ox, y + oy)
            if c is not None:
                self.set(x + ox, y + oy, c)

    def save(self, name, comment):
        with open(os.path.join(ART, name + ".txt"), "w") as f:
            for line in comment.strip().split("\n"):
                f.write("# " + line + "\n")
            for row in self.px:
                f.write("".join(CHARS[c] for c in row) + "\n")


def glyph_columns(ch):
    rows = FONT[ord(ch)]
    used = [x for x in range(8) if any(r[x] for r in rows)]
    return (used[0], used[-1]) if used else None


def text_mask(text, sx, sy, bold_x=0, bold_y=0, gap=1, space=4, rows=range(8)):
    """Pixels of text in the font, trimmed to each glyph's columns, scaled and
    thickened; returns (set of (x, y), width)."""
    mask, pen = set(), 0
    for ch in text:
        cols = glyph_columns(ch)
        if cols is None:
            pen += space
            continue
        first, last = cols
        for gy in rows:
            for gx in range(first, last + 1):
                if FONT[ord(ch)][gy][gx]:
                    for dy in range(sy + bold_y):
                        for dx in range(sx + bold_x):
                            mask.add((pen + (gx - first) * sx + dx, (gy - rows[0]) * sy + dy))
        pen += (last - first + 1) * sx + bold_x + gap
    width = max(x for x, _ in mask) + 1
    return mask, width


def shadow_of(mask, offsets):
    return {(x + dx, y + dy) for (x, y) in mask for (dx, dy) in offsets} - mask


def banner_factpage():
    c = Canvas(240, 21)
    mask, w = text_mask("Basic Facts Worksheets", 1, 2, bold_x=1, gap=3, space=8, rows=range(7))
    ox, oy = (240 - w - 1) // 2, 3
    c.paste_mask(shadow_of(mask, [(1, 1), (2, 2)]), ox, oy, lambda x, y: 2)
    def colour(x, y):
        mx, my = x - ox, y - oy
        edge = (mx - 1, my) not in mask or (mx, my - 1) not in mask
        return 3 if edge else 1
    c.paste_mask(mask, ox, oy, colour)
    c.save("factpage_banner", """FACTPAGE's banner, 240 x 21: cyan letters, white edges, magenta shadow.
The first and last rows stay blank (the program sets them itself).""")


def banner_gridpage():
    c = Canvas(236, 21)
    mask, w = text_mask("Subtraction Worksheets", 1, 2, bold_x=1, gap=2, space=6, rows=range(7))
    ox, oy = 2 + (233 - w - 2) // 2, 2
    c.paste_mask(shadow_of(mask, [(1, 1), (2, 2)]), ox, oy, lambda x, y: 2)
    c.paste_mask(mask, ox, oy, lambda x, y: 1 if (x + y) % 2 == 0 else 3)
    c.save("gridpage_banner", """GRIDPAGE's banner, 236 x 21: strokes two pixels wide in a cyan and white
checkerboard with a solid magenta shadow; drawing within rows 1..19 and
columns 2..234 (the program blanks the first row and the start of the second).""")


def banner_quizzer():
    c = Canvas(232, 16)
    mask, w = text_mask("Subtraction Facts", 2, 2, gap=2, space=8, rows=range(7))
    ox, oy = (232 - w) // 2, 1
    c.paste_mask(mask, ox, oy, lambda x, y: 2 if x % 2 == 0 and y % 2 == 0 else 1)
    c.save("quizzer_banner", """QUIZZER's banner, 232 x 16: cyan letters with a regular magenta dot
pattern, colours 0..2 only; the top and bottom rows stay blank.""")


def heading():
    c = Canvas(224, 35)
    for text, oy in (("Subtraction", 0), ("with Borrowing", 18)):
        mask, w = text_mask(text, 2, 2, gap=2, space=8)
        assert w + 1 <= 224, (text, w)
        ox = (224 - w - 1) // 2
        c.paste_mask(shadow_of(mask, [(1, 1)]), ox, oy, lambda x, y: 2)
        def colour(x, y, mask=mask, ox=ox, oy=oy):
            mx, my = x - ox, y - oy
            return 3 if (mx - 1, my) not in mask or (mx, my - 1) not in mask else 1
        c.paste_mask(mask, ox, oy, colour)
    c.save("heading", """BORROWER's heading, 224 x 35: drawn at (90, 10) and, beside the SCORE box,
at (20, 10).""")


def continue_prompt():
    c = Canvas(232, 19)
    pen = 0
    for part, keycap in (("Press", False), ("SPACE BAR", True), ("to continue", False)):
        mask, w = text_mask(part, 1, 1, gap=1, space=4)
        if keycap:
            pen += 3
            c.box(pen, 2, pen + w + 9, 2, 1)
            c.box(pen, 16, pen + w + 9, 16, 1)
            c.box(pen, 2, pen, 16, 1)
            c.box(pen + w + 9, 2, pen + w + 9, 16, 1)
            c.box(pen + 1, 17, pen + w + 10, 17, 2)
            c.box(pen + w + 10, 3, pen + w + 10, 17, 2)
            c.paste_mask(mask, pen + 5, 6, lambda x, y: 3)
            pen += w + 10 + 8
        else:
            c.paste_mask(mask, pen, 6, lambda x, y: 3)
            pen += w + 6
    assert pen <= 240, pen
    c.save("continue", """The continue prompt, drawn at (40, 177) by exclusive-or: what to press.""")


def title():
    c = Canvas(52, 56)
    # the string it hangs by
    c.line(25, 0, 6, 9, 3)
    c.line(26, 0, 45, 9, 3)
    c.box(24, 0, 27, 1, 1)
    # wooden frame and the slate
    c.box(1, 8, 50, 55, 2)
    c.box(4, 11, 47, 52, 0)
    for y in range(8, 56):
        for x in range(1, 51):
            if c.get(x, y) == 2 and (x + 2 * y) % 7 == 0:
                c.set(x, y, 1)
    for text, oy in (("1+2", 15), ("=3", 34)):
        mask, w = text_mask(text, 2, 2, gap=2, space=4, rows=range(7))
        c.paste_mask(mask, 4 + (44 - w) // 2, oy, lambda x, y: 3)
    # a stick of chalk on the frame's ledge
    c.box(7, 49, 15, 50, 3)
    c.box(16, 49, 17, 50, 1)
    c.save("title", """The title picture: a school slate with a sum in chalk. Drawn at the top
left of every program; keep it within 52 x 56 (below that it is cut off).""")


def done():
    c = Canvas(64, 52)
    c.ellipse(32, 17, 17, 17, 2)
    c.ellipse(32, 17, 14, 14, 0)
    check = [(21, 16), (26, 12), (30, 17), (42, 5), (46, 10), (30, 26)]
    c.polygon(check, 1)
    for (x, y) in [(21, 16), (26, 12), (30, 17), (42, 5)]:
        pass
    c.line(21, 16, 30, 25, 3)
    c.line(30, 25, 45, 9, 3)
    mask, w = text_mask("Done!", 2, 2, gap=2, space=4, rows=range(7))
    ox = (64 - w - 1) // 2
    c.paste_mask(shadow_of(mask, [(1, 1)]), ox, 37, lambda x, y: 2)
    c.paste_mask(mask, ox, 37, lambda x, y: 3)
    c.save("done", """BORROWER's picture for a finished problem: a tick in a ring and "Done!".
Drawn at (10, 86) by exclusive-or; at most 72 wide so it never reaches the board.""")


def side():
    c = Canvas(90, 60)
    # a friendly owl on a branch; the left 12 columns stay clear of the text
    cx = 50
    c.ellipse(cx, 32, 20, 22, 2)                    # body
    c.polygon([(cx - 18, 16), (cx - 14, 3), (cx - 8, 12)], 2)   # ear tufts
    c.polygon([(cx + 18, 16), (cx + 14, 3), (cx + 8, 12)], 2)
    c.ellipse(cx, 40, 12, 12, 1)                    # belly
    for y in range(31, 52, 4):                      # feathers on the belly
        for x in range(cx - 9, cx + 10, 4):
            c.set(x + (y // 4) % 2 * 2, y, 2)
    for ex in (cx - 8, cx + 8):                     # eyes
        c.ellipse(ex, 20, 7, 7, 3)
        c.ellipse(ex, 20, 3.2, 3.2, 0)
        c.set(ex + 1, 19, 3)
    c.polygon([(cx - 3, 26), (cx + 3, 26), (cx, 31)], 3)   # beak
    c.ellipse(cx - 19, 36, 4, 12, 1)                # wings
    c.ellipse(cx + 19, 36, 4, 12, 1)
    c.box(14, 55, 87, 57, 1)                        # branch
    c.box(70, 58, 74, 59, 1)
    for fx in (cx - 7, cx + 5):                     # feet
        c.box(fx, 53, fx + 2, 55, 3)
    c.save("side", """The picture beside the problem: an owl on a branch. Drawn in the panel
right of the board; the left 12 columns stay empty for option texts.""")


def objects():
    pics = {}
    # 1 apple
    c = Canvas(29, 24)
    c.ellipse(11.5, 15, 7.5, 7.5, 2)
    c.ellipse(17.5, 15, 7.5, 7.5, 2)
    c.box(14, 3, 15, 8, 3)
    c.ellipse(19.5, 5.5, 4, 2, 1)
    c.line(9, 12, 8, 16, 3)
    c.set(10, 11, 3)
    pics[1] = (c, "an apple")
    # 2 star
    c = Canvas(29, 24)
    pts = []
    for i in range(10):
        r = 10.5 if i % 2 == 0 else 4.3
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((14.5 + r * math.cos(a), 13.6 + r * math.sin(a)))
    c.polygon(pts, 3)
    pts2 = [(14.5 + (p[0] - 14.5) * 0.55, 13.6 + (p[1] - 13.6) * 0.55) for p in pts]
    c.polygon(pts2, 1)
    pics[2] = (c, "a star")
    # 3 fish
    c = Canvas(29, 24)
    c.ellipse(12.5, 13, 9.5, 6.5, 1)
    c.polygon([(19, 13), (27.5, 6), (27.5, 20)], 2)
    c.ellipse(8, 11.5, 2, 2, 3)
    c.set(8, 11, 0)
    for x in range(12, 19, 3):
        c.line(x, 9, x + 1, 13, 2)
        c.line(x + 1, 13, x, 17, 2)
    c.line(4, 15, 6, 15, 0)
    pics[3] = (c, "a fish")
    # 4 balloon
    c = Canvas(29, 24)
    c.ellipse(14.5, 9.5, 7.5, 7.5, 1)
    c.polygon([(13, 16), (16, 16), (14.5, 18.5)], 1)
    c.line(10, 6, 11, 5, 3)
    c.set(12, 4, 3)
    for y in range(19, 24):
        c.set(14 + (1 if y % 4 < 2 else 0), y, 3)
    pics[4] = (c, "a cyan balloon")
    # 5 flower
    c = Canvas(29, 24)
    c.box(14, 13, 15, 23, 1)
    c.ellipse(10, 19, 4, 1.8, 1)
    c.ellipse(19.5, 17.5, 4, 1.8, 1)
    for i in range(6):
        a = i * math.pi / 3
        c.ellipse(14.5 + 5 * math.cos(a), 8.5 + 5 * math.sin(a), 3.2, 3.2, 2)
    c.ellipse(14.5, 8.5, 3, 3, 3)
    pics[5] = (c, "a flower")
    # 6 house: a magenta roof with its chimney, white walls, cyan windows,
    # door and grass
    c = Canvas(29, 24)
    for y in range(2, 12):
        c.box(16 - y, y, 12 + y, y, 2)
    c.box(3, 11, 25, 11, 2)
    c.box(19, 4, 21, 8, 2)
    c.box(6, 12, 22, 22, 3)
    c.box(8, 13, 10, 16, 1)
    c.box(18, 13, 20, 16, 1)
    c.box(12, 16, 16, 22, 1)
    c.set(15, 19, 2)
    c.box(3, 23, 25, 23, 1)
    pics[6] = (c, "a house")
    # 7 mushroom
    c = Canvas(29, 24)
    c.region(lambda x, y: y <= 13 and ((x - 14.5) / 12) ** 2 + ((y - 13) / 10) ** 2 <= 1, 2)
    c.box(11, 14, 18, 22, 3)
    c.box(10, 22, 19, 22, 3)
    for (x, y) in ((9, 9), (15, 6), (20, 10), (13, 11)):
        c.ellipse(x, y, 1.8, 1.5, 3)
    c.box(4, 13, 25, 13, 1)
    pics[7] = (c, "a mushroom")
    for n, (c, what) in pics.items():
        for y in range(24):
            for x in range(29):
                if (x < 2 or y < 2) and c.px[y][x]:
                    c.px[y][x] = 0
        c.save(f"object{n}", f"""Counting object {n}: {what}. Fits a 32 x 25 cell and stays inside its
frame: pixels only in columns 2..28 and rows 2..23.""")


if __name__ == "__main__":
    banner_factpage()
    banner_gridpage()
    banner_quizzer()
    heading()
    continue_prompt()
    title()
    done()
    side()
    objects()
