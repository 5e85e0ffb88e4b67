#!/usr/bin/env python3
"""Redraws the program's icons and pictures into assets/.

Not part of the build: the PNG files are committed. Run it by hand after a
change here:

    python3 tools/draw_assets.py

Needs ImageMagick 6 (`convert`) and the DejaVu fonts (Debian packages
imagemagick and fonts-dejavu-core). Every picture is drawn as vector shapes at
eight times its size and averaged down, which gives clean anti-aliased edges.

Each picture is drawn twice: at its own size (name.png) and at twice its size
for screens scaled to 150 % and more (name@2x.png, the name Qt looks for).
Both come from the same shapes; only the pixel grid differs.
"""

import math
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets")
FONTS = "/usr/share/fonts/truetype/dejavu"
SCALE = 8
# Output pixels per drawing unit: 1 for name.png, 2 for name@2x.png.
PIXELS = 1


def convert_tool():
    for cand in ("/usr/bin/convert", shutil.which("convert")):
        if cand and os.path.exists(cand):
            return cand
    sys.exit("ImageMagick's convert is missing (apt-get install imagemagick)")


CONVERT = convert_tool()


def font(name):
    path = os.path.join(FONTS, name)
    if not os.path.exists(path):
        sys.exit("font missing: " + path + " (apt-get install fonts-dejavu-core)")
    return path


# ---------------------------------------------------------------------------
# Shape helpers: every coordinate is in output pixels; the drawing is scaled
# up by SCALE as a whole.

def fmt(v):
    return ("%.3f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join(fmt(x) + "," + fmt(y) for x, y in points)


def sub_poly(points):
    """A closed sub-path through the points."""
    head = points[0]
    rest = points[1:]
    return "M %s,%s L %s Z" % (fmt(head[0]), fmt(head[1]), pts(rest))


def sub_circle(cx, cy, r):
    """A closed circular sub-path (two half arcs)."""
    return ("M %s,%s a %s,%s 0 1,0 %s,0 a %s,%s 0 1,0 %s,0 Z"
            % (fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(2 * r),
               fmt(r), fmt(r), fmt(-2 * r)))


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def bar(a, b, width):
    """Corners of a straight bar of the given width from a to b (square ends)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy)
    nx, ny = -dy / n * width / 2, dx / n * width / 2
    return [(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny), (b[0] - nx, b[1] - ny), (a[0] - nx, a[1] - ny)]


def gear_points(cx, cy, r_tip, r_root, teeth, phase=0.0, tip=0.34, base=0.56):
    """Outline of a spur gear. tip and base are the tooth widths at the tip and
    the root circle as fractions of the tooth pitch; phase puts a tooth centre
    at that angle (degrees, clockwise from the +x axis)."""
    pitch = 360.0 / teeth
    out = []
    for i in range(teeth):
        c = phase + i * pitch
        out.append(polar(cx, cy, r_root, c - base * pitch / 2))
        # slightly rounded tooth flanks
        out.append(polar(cx, cy, r_root + (r_tip - r_root) * 0.55, c - (base + tip) * pitch / 4.2))
        out.append(polar(cx, cy, r_tip, c - tip * pitch / 2))
        out.append(polar(cx, cy, r_tip, c + tip * pitch / 2))
        out.append(polar(cx, cy, r_root + (r_tip - r_root) * 0.55, c + (base + tip) * pitch / 4.2))
        out.append(polar(cx, cy, r_root, c + base * pitch / 2))
        # root arc to the next tooth
        a0 = c + base * pitch / 2
        a1 = c + pitch - base * pitch / 2
        steps = 4
        for k in range(1, steps):
            out.append(polar(cx, cy, r_root, a0 + (a1 - a0) * k / steps))
    return out


def gradient(name, x1, y1, x2, y2, stops):
    k = SCALE * PIXELS
    s = ["push gradient '%s' linear %s,%s %s,%s" % (name, fmt(x1 * k), fmt(y1 * k), fmt(x2 * k), fmt(y2 * k))]
    for off, col in stops:
        s.append("stop-color '%s' %s" % (col, fmt(off)))
    s.append("pop gradient")
    return "\n".join(s)


def defs(*grads):
    return "push defs\n" + "\n".join(grads) + "\npop defs"


def path(d, fill, stroke="none", width=1.0, evenodd=True, extra=""):
    lines = ["push graphic-context"]
    if evenodd:
        lines.append("fill-rule evenodd")
    lines.append("fill %s" % quote_paint(fill))
    lines.append("stroke %s" % quote_paint(stroke))
    lines.append("stroke-width %s" % fmt(width))
    lines.append("stroke-linejoin round")
    lines.append("stroke-linecap round")
    if extra:
        lines.append(extra)
    lines.append("path '%s'" % d)
    lines.append("pop graphic-context")
    return "\n".join(lines)


def quote_paint(p):
    if p.startswith("grad:"):
        return "'url(#%s)'" % p[5:]
    return "'%s'" % p


def line(x1, y1, x2, y2, color, width):
    return path("M %s,%s L %s,%s" % (fmt(x1), fmt(y1), fmt(x2), fmt(y2)), "none", color, width,
                evenodd=False)


def text(x, y, s, fontfile, size, fill, stroke="none", width=0.0, skew=0.0):
    lines = ["push graphic-context",
             "font '%s'" % fontfile,
             "font-size %s" % fmt(size),
             "fill %s" % quote_paint(fill),
             "stroke %s" % quote_paint(stroke),
             "stroke-width %s" % fmt(width),
             "stroke-linejoin round",
             "translate %s,%s" % (fmt(x), fmt(y))]
    if skew:
        lines.append("skewX %s" % fmt(skew))
    lines.append("text 0,0 '%s'" % s.replace("'", "\\'"))
    lines.append("pop graphic-context")
    return "\n".join(lines)


def ink_extent(s, fontfile, size, skew=0.0):
    """Left edge and width, in output pixels, of the inked part of a text drawn
    at x = 0 (with the same skew as text() uses)."""
    pad = 20
    mvg = "push graphic-context\nscale %d,%d\n%s\npop graphic-context" % (
        SCALE, SCALE, text(pad, size * 1.2, s, fontfile, size, "#000000", skew=skew))
    w = int((pad * 2 + size * len(s)) * SCALE)
    h = int(size * 1.6 * SCALE)
    box = subprocess.run([CONVERT, "-size", "%dx%d" % (w, h), "xc:none", "-draw", mvg,
                          "-format", "%@", "info:"], check=True, capture_output=True,
                         text=True).stdout.strip()
    size_part, x, _ = box.split("+")
    width = int(size_part.split("x")[0])
    return int(x) / SCALE - pad, width / SCALE


def render(name, w, h, parts, background="none"):
    """Draws the MVG parts at SCALE times the size and averages down; w and h
    are in drawing units, PIXELS output pixels each."""
    # Gradients live in user space before the scale; the rest is drawn in
    # drawing units under one scale.
    pre, drawing = [], []
    for p in parts:
        (pre if p.startswith("push defs") else drawing).append(p)
    k = SCALE * PIXELS
    mvg = "\n".join(pre) + "\npush graphic-context\nscale %d,%d\n" % (k, k) \
        + "\n".join(drawing) + "\npop graphic-context\n"
    if PIXELS != 1:
        stem, ext = os.path.splitext(name)
        name = "%s@%dx%s" % (stem, PIXELS, ext)
    target = os.path.join(OUT, name)
    cmd = [CONVERT, "-size", "%dx%d" % (w * k, h * k), "xc:" + background,
           "-draw", mvg,
           "-filter", "Box", "-resize", "%dx%d!" % (w * PIXELS, h * PIXELS),
           "-strip", "-define", "png:exclude-chunks=date,time",
           "-define", "png:color-type=6", "-define", "png:bit-depth=8",
           "PNG32:" + target]
    subprocess.run(cmd, check=True)
    print("wrote", os.path.relpath(target, ROOT))


# ---------------------------------------------------------------------------
# Colours

STEEL = [(0, "#e9eef3"), (0.5, "#a9b6c4"), (1, "#5d6b7b")]
STEEL_EDGE = "#1f2a36"
BRASS = [(0, "#ffe08a"), (0.55, "#e3a21a"), (1, "#9a5d05")]
BRASS_EDGE = "#4a2a00"
RED = "#d8231f"


def window_icon(size, name):
    """Gear wheel with a speedometer dial in its middle."""
    k = size / 32.0
    c = size / 2.0
    parts = [defs(gradient("steel", 0, 0, size, size, STEEL),
                  gradient("dial", 0, 4 * k, 0, size - 4 * k,
                           [(0, "#ffffff"), (1, "#d9dee5")]))]
    teeth = 12 if size < 48 else 14
    gear = sub_poly(gear_points(c, c, 15.3 * k, 12.4 * k, teeth, phase=-90, tip=0.40, base=0.62))
    parts.append(path(gear, "grad:steel", STEEL_EDGE, 1.0 * k if size >= 48 else 1.0))
    # dial face
    parts.append(path(sub_circle(c, c, 10.2 * k), "grad:dial", STEEL_EDGE, 1.0 * k if size >= 48 else 1.0))
    # scale ticks over 270 degrees, red zone at the top end; the small icon
    # gets fewer, bolder ticks that sit on whole pixels where they can
    if size < 48:
        ticks = [(180, "#222a33", 8.8, 6.0, 2.0), (270, "#222a33", 8.8, 6.0, 2.0),
                 (0, "#222a33", 8.8, 6.0, 2.0), (45, RED, 9.0, 5.6, 1.7)]
    else:
        ticks = [(135 + 270.0 * i / 8, RED if i >= 7 else "#222a33", 8.8 * k, 6.6 * k, 1.5 * k)
                 for i in range(9)]
    for deg, colour, r_out, r_in, width in ticks:
        parts.append(path(sub_poly(bar(polar(c, c, r_out, deg), polar(c, c, r_in, deg), width)),
                          colour, evenodd=False))
    # needle towards the upper right
    half = 1.5 * k if size >= 48 else 1.9
    tip = polar(c, c, 8.0 * k if size >= 48 else 7.6, -40 if size >= 48 else -45)
    back = polar(c, c, 2.0 * k, 140 if size >= 48 else 135)
    side1 = polar(c, c, half, 50 if size >= 48 else 45)
    side2 = polar(c, c, half, -130 if size >= 48 else -135)
    parts.append(path(sub_poly([tip, side1, back, side2]), RED, "#7a0d0b", 0.4 * k))
    parts.append(path(sub_circle(c, c, 1.9 * k), "#2b3440", "none"))
    render(name, size, size, parts)


def tab_info():
    parts = [defs(gradient("blue", 0, 2, 0, 30, [(0, "#7db4f5"), (0.5, "#3478d4"), (1, "#1b4d99")]))]
    parts.append(path(sub_circle(16, 16, 14.2), "grad:blue", "#0f2f63", 1.2))
    # the letter i: dot and a stem with a small foot
    parts.append(path(sub_circle(16, 8.6, 2.4), "#ffffff"))
    stem = sub_poly([(12.6, 13.0), (17.9, 13.0), (17.9, 22.6), (19.6, 22.6), (19.6, 25.0),
                     (12.4, 25.0), (12.4, 22.6), (14.1, 22.6), (14.1, 15.3), (12.6, 15.3)])
    parts.append(path(stem, "#ffffff"))
    render("tab_info.png", 32, 32, parts)


def tab_gearing():
    parts = [defs(gradient("steel", 0, 0, 24, 24, STEEL), gradient("brass", 16, 16, 32, 32, BRASS))]
    # big gear with a gap at 45 degrees so the small one meshes there
    big_n, small_n = 10, 7
    big = sub_poly(gear_points(12.2, 12.2, 11.6, 8.7, big_n, phase=45 + 180.0 / big_n)) \
        + " " + sub_circle(12.2, 12.2, 3.0)
    parts.append(path(big, "grad:steel", STEEL_EDGE, 1.0))
    parts.append(path(sub_circle(12.2, 12.2, 5.6), "none", "#5d6b7b", 0.8))
    small = sub_poly(gear_points(23.7, 23.7, 7.5, 5.1, small_n, phase=225)) + " " + sub_circle(23.7, 23.7, 1.9)
    parts.append(path(small, "grad:brass", BRASS_EDGE, 1.0))
    render("tab_gearing.png", 32, 32, parts)


def tab_tyres():
    c = 16.0
    parts = [defs(gradient("rubber", 0, 0, 32, 32, [(0, "#5a5a5a"), (0.5, "#2b2b2b"), (1, "#0d0d0d")]),
                  gradient("rim", 6, 6, 26, 26, [(0, "#ffffff"), (0.5, "#c3c9d0"), (1, "#6d7682")]))]
    # tyre with tread blocks round the outside
    blocks = 20
    tread = []
    pitch = 360.0 / blocks
    for i in range(blocks):
        a = i * pitch
        tread.append(polar(c, c, 14.1, a - pitch * 0.5))
        tread.append(polar(c, c, 14.1, a - pitch * 0.22))
        tread.append(polar(c, c, 15.5, a - pitch * 0.17))
        tread.append(polar(c, c, 15.5, a + pitch * 0.17))
        tread.append(polar(c, c, 14.1, a + pitch * 0.22))
    tyre = sub_poly(tread) + " " + sub_circle(c, c, 9.6)
    parts.append(path(tyre, "grad:rubber", "#000000", 0.8))
    # sidewall lettering band
    parts.append(path(sub_circle(c, c, 12.0), "none", "#6c6c6c", 0.7))
    # wheel rim with five holes and a hub
    rim = sub_circle(c, c, 9.6)
    for i in range(5):
        hx, hy = polar(c, c, 5.6, -90 + 72 * i)
        rim += " " + sub_circle(hx, hy, 1.8)
    parts.append(path(rim, "grad:rim", "#3b434d", 0.8))
    parts.append(path(sub_circle(c, c, 2.5), "#8d96a1", "#3b434d", 0.7))
    render("tab_tyres.png", 32, 32, parts)


def tab_aero():
    parts = [defs(gradient("wing", 0, 17, 0, 27, [(0, "#ff6b5e"), (0.5, "#d8231f"), (1, "#861411")]))]
    # a wing profile, leading edge left, slightly nose-down
    wing = ("M 3.0,21.0 C 3.0,17.0 10.0,16.0 16.0,17.0 C 22.0,18.0 27.0,20.5 30.0,23.5 "
            "C 24.0,24.5 15.0,25.0 9.0,24.8 C 5.0,24.6 3.0,23.5 3.0,21.0 Z")
    parts.append(path(wing, "grad:wing", "#4a0706", 0.9, evenodd=False))
    # air flow lines with arrow heads; each is a cubic curve whose last
    # segment gives the arrow's direction
    blue = "#1e62c8"
    flows = [
        ((1.0, 5.0), (11.0, 5.0), (20.0, 5.0), (29.0, 10.5)),
        ((1.0, 11.0), (10.0, 11.0), (19.0, 10.5), (28.0, 16.0)),
        ((1.0, 29.0), (10.0, 29.0), (20.0, 29.0), (29.0, 28.0)),
    ]
    for p0, p1, p2, p3 in flows:
        dx, dy = p3[0] - p2[0], p3[1] - p2[1]
        n = math.hypot(dx, dy)
        ux, uy = dx / n, dy / n
        head, half = 5.0, 3.0
        bx, by = p3[0] - ux * head, p3[1] - uy * head
        # the line ends inside the arrow head so no gap shows
        ex, ey = p3[0] - ux * head * 0.6, p3[1] - uy * head * 0.6
        d = "M %s,%s C %s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (*p0, *p1, *p2, ex, ey))
        parts.append(path(d, "none", blue, 2.0, evenodd=False))
        tri = [p3, (bx - uy * half, by + ux * half), (bx + uy * half, by - ux * half)]
        parts.append(path(sub_poly(tri), blue, evenodd=False))
    render("tab_aero.png", 32, 32, parts)


def kdr_logo():
    w, h = 100, 35
    parts = [defs(gradient("badge", 0, 0, 0, h, [(0, "#3a3f47"), (0.6, "#15181c"), (1, "#050607")]))]
    parts.append("push graphic-context\nfill 'url(#badge)'\nstroke '#000000'\nstroke-width 1\n"
                 "roundrectangle 0.5,0.5 %s,%s 4,4\npop graphic-context" % (fmt(w - 0.5), fmt(h - 0.5)))
    # chequered band along the bottom: two rows of 4 px squares
    sq = 4
    x0, y0 = 2, 25
    cells = []
    for row in range(2):
        for col in range((w - 4) // sq):
            if (row + col) % 2 == 0:
                x, y = x0 + col * sq, y0 + row * sq
                cells.append(sub_poly([(x, y), (x + sq, y), (x + sq, y + sq), (x, y + sq)]))
    parts.append(path(sub_poly([(x0, y0), (w - 2, y0), (w - 2, y0 + 2 * sq), (x0, y0 + 2 * sq)]),
                      "#111111", evenodd=False))
    parts.append(path(" ".join(cells), "#f2f2f2", evenodd=False))
    # red speed lines and the letters
    for y, x1 in ((7.5, 6), (12.5, 3), (17.5, 8)):
        parts.append(line(x1, y, x1 + 13, y, RED, 2.0))
    parts.append(text(25.5, 23.0, "KDR", font("DejaVuSans-Bold.ttf"), 27, "#000000", "#000000", 1.6,
                      skew=-14))
    parts.append(text(24.5, 22.0, "KDR", font("DejaVuSans-Bold.ttf"), 27, "#ffffff", skew=-14))
    render("kdr_logo.png", w, h, parts)


def title():
    w, h = 320, 50
    parts = [defs(gradient("banner", 0, 0, 0, h, [(0, "#2f6bc2"), (0.5, "#143f86"), (1, "#0a2350")]),
                  gradient("steel", 4, 4, 44, 44, STEEL))]
    parts.append("push graphic-context\nfill 'url(#banner)'\nstroke '#061733'\nstroke-width 1\n"
                 "roundrectangle 0.5,0.5 %s,%s 6,6\npop graphic-context" % (fmt(w - 0.5), fmt(h - 0.5)))
    # gear at the left
    gear = sub_poly(gear_points(26, 25, 19.5, 15.8, 14, phase=-90, tip=0.40, base=0.62)) \
        + " " + sub_circle(26, 25, 6.0)
    for i in range(6):
        hx, hy = polar(26, 25, 11.0, 30 + 60 * i)
        gear += " " + sub_circle(hx, hy, 2.4)
    parts.append(path(gear, "grad:steel", "#061733", 1.1))
    # the lettering ends a little inside the right edge; speed lines trail it
    bold = font("DejaVuSans-Bold.ttf")
    size, skew, base = 29, -12, 35.5
    first, rest = "KDR", "Ravendel"
    l1, w1 = ink_extent(first, bold, size, skew)
    l2, w2 = ink_extent(rest, bold, size, skew)
    gap = size * 0.30
    x = w - 9 - (w1 + gap + w2) - l1
    x2 = x + l1 + w1 + gap - l2
    left = x + l1
    for y, x1, length in ((15.5, left - 28, 22), (24.5, left - 31, 24), (33.5, left - 25, 19)):
        parts.append(line(x1, y, x1 + length, y, "#9cc4ff", 2.2))
    shadow = "rgba(2,10,30,0.75)"
    parts.append(text(x + 1.2, base + 1.2, first, bold, size, shadow, skew=skew))
    parts.append(text(x2 + 1.2, base + 1.2, rest, bold, size, shadow, skew=skew))
    parts.append(text(x, base, first, bold, size, "#ff6a2a", "#3b1100", 0.5, skew=skew))
    parts.append(text(x2, base, rest, bold, size, "#ffffff", "#0a2350", 0.3, skew=skew))
    render("title.png", w, h, parts)


def main():
    global PIXELS
    os.makedirs(OUT, exist_ok=True)
    for PIXELS in (1, 2):
        window_icon(32, "window_icon.png")
        window_icon(64, "window_icon_64.png")
        kdr_logo()
        title()
        tab_info()
        tab_gearing()
        tab_tyres()
        tab_aero()


if __name__ == "__main__":
    main()
