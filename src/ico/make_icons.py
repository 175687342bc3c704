#!/usr/bin/env python3
"""Draws the program's tool and menu icons (24x24 PNG) and the seven
line-style pictures (XPM) without any outside imaging library.

Run from anywhere:  python3 src/ico/make_icons.py
The pictures are committed; rerun only after changing a drawing here.
The icon names and their bundles are listed once, in ICONS below; the
resource collection files src/ico/*.qrc are written from the same list.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 24

BLUE = (0, 102, 204, 255)
DARK = (40, 40, 40, 255)
GREY = (128, 128, 128, 255)
LIGHT = (235, 235, 235, 255)
WHITE = (255, 255, 255, 255)
RED = (210, 30, 30, 255)
GREEN = (20, 150, 50, 255)
ORANGE = (240, 140, 0, 255)
YELLOW = (250, 210, 40, 255)
PAPER = (250, 250, 245, 255)
PURPLE = (130, 60, 170, 255)


class Canvas:
    def __init__(self, size=SIZE):
        self.size = size
        self.px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def dot(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)

    def box(self, x0, y0, x1, y1, inside, edge=DARK):
        self.fill(x0, y0, x1, y1, inside)
        self.frame(x0, y0, x1, y1, edge)

    def line(self, x0, y0, x1, y1, c, w=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n):
            t = i / max(n - 1, 1)
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            for dx in range(w):
                for dy in range(w):
                    self.dot(round(x) + dx - (w - 1) // 2, round(y) + dy - (w - 1) // 2, c)

    def circle(self, cx, cy, r, c, filled=False):
        for y in range(self.size):
            for x in range(self.size):
                d = math.hypot(x - cx, y - cy)
                if (filled and d <= r + 0.3) or (not filled and abs(d - r) < 0.6):
                    self.dot(x, y, c)

    def wave(self, x0, x1, cy, amp, c, cycles=1.5, phase=0.0, w=1):
        prev = None
        for x in range(x0, x1 + 1):
            y = cy - amp * math.sin(phase + 2 * math.pi * cycles * (x - x0) / max(x1 - x0, 1))
            if prev:
                self.line(prev[0], prev[1], x, y, c, w)
            prev = (x, y)

    def arrow(self, x0, y0, x1, y1, c, w=2):
        self.line(x0, y0, x1, y1, c, w)
        a = math.atan2(y1 - y0, x1 - x0)
        for s in (-1, 1):
            self.line(x1, y1, x1 - 4 * math.cos(a + s * 0.6), y1 - 4 * math.sin(a + s * 0.6), c, w)

    def text(self, x, y, s, c):
        for ch in s:
            rows = GLYPHS[ch]
            for j, row in enumerate(rows):
                for i, bit in enumerate(row):
                    if bit == '#':
                        self.dot(x + i, y + j, c)
            x += len(rows[0]) + 1

    def encode(self):
        """The picture as 8-bit RGBA PNG data."""
        raw = b''.join(b'\x00' + b''.join(struct.pack('4B', *p) for p in row) for row in self.px)

        def chunk(tag, data):
            return (struct.pack('>I', len(data)) + tag + data
                    + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff))
        return (b'\x89PNG\r\n\x1a\n'
                + chunk(b'IHDR', struct.pack('>IIBBBBB', self.size, self.size, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))

    def png(self, path):
        with open(path, 'wb') as f:
            f.write(self.encode())


GLYPHS = {
    'A': ['.#.', '#.#', '###', '#.#', '#.#'],
    'D': ['##.', '#.#', '#.#', '#.#', '##.'],
    'E': ['###', '#..', '##.', '#..', '###'],
    'F': ['###', '#..', '##.', '#..', '#..'],
    'H': ['#.#', '#.#', '###', '#.#', '#.#'],
    'I': ['###', '.#.', '.#.', '.#.', '###'],
    'N': ['#..#', '##.#', '#.##', '#..#', '#..#'],
    'P': ['##.', '#.#', '##.', '#..', '#..'],
    'R': ['##.', '#.#', '##.', '#.#', '#.#'],
    'S': ['.##', '#..', '.#.', '..#', '##.'],
    'T': ['###', '.#.', '.#.', '.#.', '.#.'],
    'U': ['#.#', '#.#', '#.#', '#.#', '###'],
    'Z': ['###', '..#', '.#.', '#..', '###'],
    'f': ['.##', '#..', '###', '#..', '#..'],
    'x': ['...', '#.#', '.#.', '#.#', '...'],
    '=': ['...', '###', '...', '###', '...'],
    '?': ['##.', '..#', '.#.', '...', '.#.'],
    'i': ['.#.', '...', '.#.', '.#.', '.#.'],
    '%': ['#.#', '..#', '.#.', '#..', '#.#'],
}


def page(c, fold=True):
    c.box(4, 2, 17, 21, PAPER)
    if fold:
        c.fill(14, 2, 17, 5, (0, 0, 0, 0))
        c.line(14, 2, 17, 5, DARK)
        c.line(14, 2, 14, 5, DARK)
        c.line(14, 5, 17, 5, DARK)


def printer(c):
    c.box(3, 9, 20, 17, LIGHT)
    c.box(7, 3, 16, 9, PAPER)
    c.box(7, 15, 16, 21, PAPER)
    c.dot(18, 11, GREEN)


def magnifier(c, sign, cx=9, cy=9):
    c.circle(cx, cy, 6, (220, 240, 255, 255), filled=True)
    c.circle(cx, cy, 6, DARK)
    c.line(cx + 4, cy + 4, cx + 10, cy + 10, DARK, 2)
    c.line(cx - 3, cy, cx + 3, cy, BLUE, 2)
    if sign == '+':
        c.line(cx, cy - 3, cx, cy + 3, BLUE, 2)


def wave_box(c):
    c.box(1, 3, 22, 20, WHITE, GREY)
    c.wave(3, 20, 11.5, 6, BLUE, cycles=1.5, w=1)


def copy_base(c):
    c.box(2, 2, 13, 15, LIGHT, GREY)
    c.box(8, 7, 21, 21, WHITE)


def steps(c, x0, x1, y, h, color):
    pts = [(x0, y), (x0 + 3, y), (x0 + 3, y - h), (x0 + 8, y - h), (x0 + 8, y), (x0 + 12, y),
           (x0 + 12, y - h), (x1, y - h)]
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], color)


def flag(c, stripes):
    c.frame(1, 4, 22, 19, DARK)
    h = 14 / len(stripes)
    for i, col in enumerate(stripes):
        c.fill(2, int(5 + i * h), 21, int(5 + (i + 1) * h) - 1, col)


def draw(name):
    c = Canvas()
    if name == 'file_open':
        c.box(2, 7, 17, 20, YELLOW)
        c.fill(2, 5, 8, 7, YELLOW)
        c.line(2, 20, 6, 11, DARK)
        c.line(6, 11, 21, 11, DARK)
        c.line(21, 11, 17, 20, DARK)
        c.fill(7, 12, 19, 19, ORANGE)
    elif name == 'file_saveas':
        c.box(2, 2, 21, 21, BLUE)
        c.box(6, 3, 17, 9, WHITE)
        c.box(6, 14, 17, 21, LIGHT)
        c.text(9, 15, 'A', DARK)
    elif name == 'fileprintersetup':
        printer(c)
        c.circle(18, 18, 4, ORANGE, filled=True)
        c.circle(18, 18, 1.5, WHITE, filled=True)
    elif name == 'fileprintpreview':
        page(c)
        magnifier(c, '', 12, 12)
    elif name == 'fileprint':
        printer(c)
    elif name == 'file_exit':
        c.box(3, 2, 13, 21, (150, 90, 40, 255))
        c.dot(11, 12, YELLOW)
        c.arrow(12, 12, 21, 12, RED)
    elif name == 'file_layer':
        for i in range(3):
            c.box(2 + 4 * i, 2 + 4 * i, 12 + 4 * i, 12 + 4 * i, WHITE if i == 2 else LIGHT)
            c.fill(3 + 4 * i, 3 + 4 * i, 11 + 4 * i, 4 + 4 * i, BLUE)
    elif name == 'report_view':
        page(c)
        for y in (8, 11, 14, 17):
            c.line(6, y, 15, y, GREY)
        c.text(6, 3, 'F', RED)
    elif name == 'copy_select':
        copy_base(c)
        c.frame(10, 9, 19, 19, RED)
    elif name == 'copy_wave':
        copy_base(c)
        c.wave(9, 20, 14, 4, BLUE)
    elif name == 'copy_zone':
        copy_base(c)
        c.fill(12, 8, 16, 20, (255, 220, 150, 255))
        c.wave(9, 20, 14, 4, BLUE)
    elif name == 'copy_file':
        copy_base(c)
        c.fill(10, 16, 19, 19, BLUE)
        c.fill(12, 9, 17, 13, LIGHT)
    elif name == 'edit_fullscreen':
        c.box(2, 4, 21, 19, WHITE, DARK)
        for (x, y, dx, dy) in ((4, 6, 1, 1), (19, 6, -1, 1), (4, 17, 1, -1), (19, 17, -1, -1)):
            c.arrow(x + 5 * dx, y + 4 * dy, x, y, BLUE, 1)
    elif name == 'edit_maintain':
        c.box(2, 2, 21, 21, LIGHT)
        for y, k in ((6, 14), (12, 8), (18, 16)):
            c.line(4, y, 19, y, GREY)
            c.fill(k - 1, y - 2, k + 1, y + 2, BLUE)
    elif name == 'resumecolor':
        c.box(2, 2, 21, 21, (30, 30, 30, 255))
        c.fill(3, 3, 11, 20, (0, 110, 0, 255))
        c.wave(3, 20, 12, 5, YELLOW)
    elif name == 'zoomdrag':
        wave_box(c)
        for x in range(6, 18, 2):
            c.dot(x, 6, RED)
            c.dot(x, 17, RED)
        for y in range(6, 18, 2):
            c.dot(6, y, RED)
            c.dot(17, y, RED)
    elif name == 'resumecollocation':
        wave_box(c)
        c.text(9, 14, '=', DARK)
    elif name == 'group_default':
        for i, col in enumerate((RED, GREEN, BLUE)):
            c.box(3, 3 + 6 * i, 20, 7 + 6 * i, LIGHT, col)
            c.wave(5, 18, 5 + 6 * i, 1.5, col, cycles=2)
    elif name in ('zoominwave', 'zoomoutwave'):
        magnifier(c, '+' if name == 'zoominwave' else '-')
        c.arrow(21, 12, 21, 2, GREEN, 1)
        c.arrow(21, 12, 21, 22, GREEN, 1)
    elif name in ('zoomintime', 'zoomouttime'):
        magnifier(c, '+' if name == 'zoomintime' else '-')
        c.arrow(12, 21, 2, 21, GREEN, 1)
        c.arrow(12, 21, 22, 21, GREEN, 1)
    elif name in ('zoominname', 'zoomoutname'):
        magnifier(c, '+' if name == 'zoominname' else '-')
        c.text(15, 17, 'N', PURPLE)
    elif name in ('zoom_in_tag', 'zoom_out_tag'):
        magnifier(c, '+' if name == 'zoom_in_tag' else '-')
        steps(c, 8, 22, 21, 4, RED)
    elif name in ('moveleft', 'moveright'):
        wave_box(c)
        c.line(12, 4, 12, 19, RED)
        if name == 'moveleft':
            c.arrow(16, 8, 5, 8, RED, 1)
        else:
            c.arrow(8, 8, 19, 8, RED, 1)
    elif name == 'list_dgt':
        c.box(1, 2, 22, 21, WHITE, GREY)
        for i in range(3):
            steps(c, 3, 20, 8 + 6 * i, 3, (GREEN, RED, BLUE)[i])
    elif name == 'wave_list_ana':
        c.box(1, 2, 22, 21, WHITE, GREY)
        for i in range(3):
            c.wave(3, 20, 5.5 + 6 * i, 2, (RED, GREEN, BLUE)[i], cycles=2)
    elif name == 'wave_list_dgt':
        c.box(1, 2, 22, 21, WHITE, GREY)
        c.text(3, 4, 'D', DARK)
        for i in range(2):
            steps(c, 7, 20, 10 + 7 * i, 3, (GREEN, RED)[i])
    elif name == 'labelinsert':
        c.box(3, 5, 18, 15, YELLOW)
        c.line(7, 15, 5, 21, DARK)
        c.line(10, 8, 10, 12, GREEN, 2)
        c.line(8, 10, 12, 10, GREEN, 2)
    elif name == 'label_set':
        c.box(3, 5, 18, 15, YELLOW)
        c.line(7, 15, 5, 21, DARK)
        c.line(13, 20, 21, 12, BLUE, 2)
        c.text(6, 7, 'i', DARK)
    elif name == 'labellist':
        for i in range(3):
            c.box(3, 2 + 7 * i, 20, 7 + 7 * i, YELLOW)
            c.line(6, 4 + 7 * i, 16, 4 + 7 * i, GREY)
    elif name == 'win_normal':
        c.box(1, 3, 11, 20, WHITE)
        c.fill(2, 4, 10, 6, BLUE)
        c.box(12, 3, 22, 20, WHITE)
        c.fill(13, 4, 21, 6, BLUE)
    elif name == 'help_about':
        c.circle(11.5, 11.5, 10, BLUE, filled=True)
        c.fill(11, 5, 12, 7, WHITE)
        c.fill(11, 10, 12, 18, WHITE)
        c.fill(9, 10, 11, 10, WHITE)
        c.fill(9, 18, 14, 18, WHITE)
    elif name == 'lang_chn':
        flag(c, [RED])
        c.fill(4, 7, 6, 9, YELLOW)
        for (x, y) in ((9, 6), (10, 8), (10, 11), (9, 13)):
            c.dot(x, y, YELLOW)
    elif name == 'lang_eng':
        flag(c, [BLUE])
        c.line(2, 5, 21, 18, WHITE, 2)
        c.line(21, 5, 2, 18, WHITE, 2)
        c.fill(2, 10, 21, 13, RED)
        c.fill(10, 5, 13, 18, RED)
    elif name == 'lang_ru':
        flag(c, [WHITE, BLUE, RED])
    elif name in ('waveev', 'wave'):
        c.box(1, 1, 22, 22, (20, 40, 70, 255), BLUE)
        c.line(2, 11.5, 21, 11.5, GREY)
        c.wave(2, 21, 11.5, 7, YELLOW, cycles=1.5, w=2)
        if name == 'wave':
            c.wave(2, 21, 11.5, 7, GREEN, cycles=1.5, phase=2.1)
    elif name == 'ana_vec':
        c.circle(11.5, 11.5, 10, GREY)
        c.arrow(11.5, 11.5, 20, 7, RED)
        c.arrow(11.5, 11.5, 5, 4, GREEN)
        c.arrow(11.5, 11.5, 10, 21, BLUE)
    elif name == 'ana_dpfc':
        c.box(1, 3, 22, 20, WHITE, GREY)
        c.wave(3, 11, 11.5, 3, BLUE, cycles=1)
        c.wave(12, 20, 11.5, 7, RED, cycles=1)
        c.line(11.5, 4, 11.5, 19, ORANGE)
    elif name == 'ana_seq':
        for i, col in enumerate((RED, GREEN, BLUE)):
            c.arrow(4, 5 + 7 * i, 19, 5 + 7 * i, col, 2)
    elif name == 'ana_horm':
        c.line(2, 21, 21, 21, DARK)
        for i, h in enumerate((16, 4, 9, 2, 6, 3)):
            c.fill(3 + 3 * i, 21 - h, 4 + 3 * i, 20, BLUE if i else RED)
    elif name == 'compute_fault_loc':
        c.line(2, 8, 21, 8, DARK, 2)
        c.fill(1, 5, 3, 11, BLUE)
        c.fill(20, 5, 22, 11, BLUE)
        c.line(13, 9, 11, 14, ORANGE, 2)
        c.line(11, 14, 14, 14, ORANGE, 2)
        c.line(14, 14, 12, 20, ORANGE, 2)
        c.arrow(2, 19, 9, 19, RED, 1)
    elif name == 'compute_fault_phase':
        for i, col in enumerate((YELLOW, GREEN, RED)):
            c.line(3, 5 + 6 * i, 20, 5 + 6 * i, col, 2)
        c.text(13, 14, 'x', DARK)
    elif name == 'compute_power':
        c.circle(11.5, 11.5, 9, ORANGE, filled=True)
        c.text(8, 9, 'P', WHITE)
        c.text(12, 9, '=', WHITE)
    elif name == 'compute_imped':
        c.line(1, 12, 5, 12, DARK, 2)
        c.line(18, 12, 22, 12, DARK, 2)
        c.box(5, 8, 18, 16, WHITE)
        c.text(10, 10, 'Z', BLUE)
    elif name == 'compute_formula':
        c.box(2, 2, 21, 21, WHITE)
        c.text(5, 5, 'f', BLUE)
        c.text(10, 5, 'x', DARK)
        c.text(5, 13, '=', DARK)
        c.text(10, 13, '%', RED)
    else:
        raise SystemExit('no drawing for ' + name)
    return c


# Every icon name the program uses, by resource bundle (file name of the
# collection file without ".qrc"). All of them land under ":/ico/ico/".
ICONS = {
    'fileicons': ['file_open', 'file_saveas', 'fileprintersetup', 'fileprintpreview', 'fileprint',
                  'file_exit', 'file_layer', 'report_view', 'waveev', 'wave'],
    'editicons': ['copy_select', 'copy_wave', 'copy_zone', 'copy_file', 'edit_fullscreen',
                  'edit_maintain'],
    'viewicons': ['resumecolor', 'zoomdrag', 'resumecollocation', 'group_default', 'zoominwave',
                  'zoomoutwave', 'zoom_in_tag', 'zoom_out_tag', 'zoomintime', 'zoomouttime',
                  'zoominname', 'zoomoutname', 'moveleft', 'moveright', 'list_dgt',
                  'wave_list_ana', 'wave_list_dgt', 'labelinsert', 'label_set', 'labellist',
                  'win_normal', 'help_about', 'lang_chn', 'lang_eng', 'lang_ru'],
    'computeicons': ['ana_vec', 'ana_dpfc', 'ana_seq', 'ana_horm', 'compute_fault_loc',
                     'compute_fault_phase', 'compute_power', 'compute_imped', 'compute_formula'],
}

# Line styles 1..7 as the pen styles show them: solid, dash, dot, dash-dot,
# dash-dot-dot, and two widths of solid line.
LINE_STYLES = [
    ('1' * 48, 1), ('111111000' * 6, 1), ('1100' * 12, 1), ('1111110011000' * 4, 1),
    ('11111100110011000' * 3, 1), ('1' * 48, 2), ('1' * 48, 3),
]


def write_xpm(path, pattern, width):
    w, h = 48, 9
    rows = []
    top = (h - width) // 2
    for y in range(h):
        on = top <= y < top + width
        rows.append(''.join('#' if on and pattern[x % len(pattern)] == '1' else '.'
                            for x in range(w)))
    name = os.path.splitext(os.path.basename(path))[0]
    with open(path, 'w') as f:
        f.write('/* XPM */\nstatic const char *%s[] = {\n' % name)
        f.write('"%d %d 2 1",\n".\tc None",\n"#\tc #000000",\n' % (w, h))
        f.write(',\n'.join('"%s"' % r for r in rows))
        f.write('};\n')


# The fault report's four icons, 22x22, compiled into the report as byte
# arrays (not through the resource bundles): window, "Parameter Setting",
# "Close" and "Save", in this order.
REPORT_SIZE = 22
REPORT_ICONS = ['report_window', 'report_setting', 'report_close', 'report_save']


def draw_report(name):
    c = Canvas(REPORT_SIZE)
    if name == 'report_window':
        c.box(3, 1, 17, 20, PAPER)
        for y in (5, 8, 11, 14):
            c.line(6, y, 14, y, GREY)
        c.line(6, 17, 11, 17, RED)
        c.circle(16, 16, 4, ORANGE, filled=True)
        c.line(16, 13, 16, 16, WHITE)
        c.dot(16, 18, WHITE)
    elif name == 'report_setting':
        c.box(2, 1, 14, 18, PAPER)
        for y in (5, 8, 11):
            c.line(4, y, 12, y, GREY)
        c.circle(15, 15, 5, GREY, filled=True)
        for a in range(0, 360, 45):
            r = math.radians(a)
            c.line(15 + 4 * math.cos(r), 15 + 4 * math.sin(r),
                   15 + 6.5 * math.cos(r), 15 + 6.5 * math.sin(r), DARK, 2)
        c.circle(15, 15, 2, WHITE, filled=True)
    elif name == 'report_close':
        c.line(4, 4, 17, 17, RED, 3)
        c.line(17, 4, 4, 17, RED, 3)
    elif name == 'report_save':
        c.box(2, 2, 19, 19, BLUE)
        c.box(5, 3, 16, 8, WHITE)
        c.box(6, 13, 15, 19, LIGHT)
    else:
        raise SystemExit('no drawing for ' + name)
    return c


def write_report_icons(path):
    with open(path, 'w') as f:
        f.write('// The fault report\'s four icons as PNG data (22x22, 8-bit RGBA). Written\n'
                '// by src/ico/make_icons.py from its drawings; do not edit by hand.\n\n')
        f.write('#include "reporticons.h"\n\nnamespace ReportIcons {\nnamespace {\n\n')
        for n in REPORT_ICONS:
            data = draw_report(n).encode()
            f.write('const unsigned char k%s[%d] = {\n' % (camel(n), len(data)))
            for i in range(0, len(data), 16):
                f.write('    ' + ', '.join('0x%02x' % b for b in data[i:i + 16]) + ',\n')
            f.write('};\n\n')
        f.write('} // namespace\n\nQByteArray Data(Icon icon)\n{\n    switch (icon) {\n')
        for i, n in enumerate(REPORT_ICONS):
            f.write('    case %s:\n        return QByteArray::fromRawData(\n'
                    '            reinterpret_cast<const char*>(k%s), int(sizeof k%s));\n'
                    % (['WindowIcon', 'SettingIcon', 'CloseIcon', 'SaveIcon'][i], camel(n), camel(n)))
        f.write('    }\n    return QByteArray();\n}\n\n} // namespace ReportIcons\n')


def camel(name):
    return ''.join(part[:1].upper() + part[1:] for part in name.split('_'))


def write_header(path):
    names = [n for bundle in ICONS.values() for n in bundle]
    with open(path, 'w') as f:
        f.write('#ifndef QUILLICONS_H\n#define QUILLICONS_H\n\n')
        f.write('// Resource paths of the tool and menu icons. Written by\n'
                '// src/ico/make_icons.py from its icon list; do not edit by hand.\n\n')
        f.write('namespace QuillIcons {\n\n')
        for n in names:
            f.write('constexpr char %s[] = ":/ico/ico/%s.png";\n' % (camel(n), n))
        f.write('\n// Every icon above, in bundle order.\n')
        f.write('constexpr const char* kAll[] = {\n')
        for n in names:
            f.write('    %s,\n' % camel(n))
        f.write('};\n\n} // namespace QuillIcons\n\n#endif // QUILLICONS_H\n')


def main():
    icodir = os.path.join(HERE, 'ico')
    os.makedirs(icodir, exist_ok=True)
    for bundle, names in ICONS.items():
        for n in names:
            draw(n).png(os.path.join(icodir, n + '.png'))
        with open(os.path.join(HERE, bundle + '.qrc'), 'w') as f:
            f.write('<RCC>\n    <qresource prefix="/ico">\n')
            for n in names:
                f.write('        <file>ico/%s.png</file>\n' % n)
            f.write('    </qresource>\n</RCC>\n')
    write_header(os.path.join(HERE, '..', 'app', 'quillicons.h'))
    write_report_icons(os.path.join(HERE, '..', 'print', 'reporticondata.cpp'))
    xpmdir = os.path.join(HERE, '..', 'images', 'xpm')
    os.makedirs(xpmdir, exist_ok=True)
    for i, (pattern, width) in enumerate(LINE_STYLES, 1):
        write_xpm(os.path.join(xpmdir, 'style%02d.xpm' % i), pattern, width)


if __name__ == '__main__':
    main()
