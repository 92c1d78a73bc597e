"""What a user sees in some cells of a tmux pane: their characters and how they are shown.

Reads a pane captured with "tmux capture-pane -p -e" (characters with the SGR sequences that
set the colours and attributes, and SO/SI around cells in the line-drawing set) and prints the
cells of one row, from a column on, as runs of one rendition:

    <text> [<foreground> on <background>, <attribute> ...]

Colours are named (blue, bright-white, default); a cell of the line-drawing set shows as the
box character it draws, so that every charset can be compared with the screen it stands for.

Usage: cells.py <capture file> <row> <column> <count>     (row and column counted from 1)
"""

import sys

NAMES = ["black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"]
ATTRIBUTES = {1: "bold", 2: "dim", 3: "italic", 4: "underline", 5: "blink", 7: "reverse"}
# The VT100 line-drawing set: the character sent and the one it draws.
LINE_DRAWING = dict(zip("jklmnqtuvwx`afgh0~", "┘┐┌└┼─├┤┴┬│◆▒°±░█·"))


def colour_name(number):
    if number is None:
        return "default"
    if number < 8:
        return NAMES[number]
    if number < 16:
        return "bright-" + NAMES[number - 8]
    return "colour-%d" % number


class Rendition:
    def __init__(self):
        self.foreground = None
        self.background = None
        self.attributes = set()

    def copy(self):
        other = Rendition()
        other.foreground, other.background = self.foreground, self.background
        other.attributes = set(self.attributes)
        return other

    def describe(self):
        words = [colour_name(self.foreground) + " on " + colour_name(self.background)]
        words += sorted(self.attributes)
        return "[" + ", ".join(words) + "]"

    def apply(self, parameters):
        numbers = [int(p) if p else 0 for p in parameters.split(";")] if parameters else [0]
        at = 0
        while at < len(numbers):
            code = numbers[at]
            if code == 0:
                self.__init__()
            elif code in ATTRIBUTES:
                self.attributes.add(ATTRIBUTES[code])
            elif code in (22, 23, 24, 25, 27):
                off = {22: ("bold", "dim"), 23: ("italic",), 24: ("underline",),
                       25: ("blink",), 27: ("reverse",)}[code]
                self.attributes.difference_update(off)
            elif 30 <= code <= 37:
                self.foreground = code - 30
            elif 90 <= code <= 97:
                self.foreground = code - 90 + 8
            elif 40 <= code <= 47:
                self.background = code - 40
            elif 100 <= code <= 107:
                self.background = code - 100 + 8
            elif code == 39:
                self.foreground = None
            elif code == 49:
                self.background = None
            elif code in (38, 48) and at + 2 < len(numbers) and numbers[at + 1] == 5:
                if code == 38:
                    self.foreground = numbers[at + 2]
                else:
                    self.background = numbers[at + 2]
                at += 2
            at += 1


def read_cells(text):
    """The rows of the pane, each a list of (character, rendition description)."""
    rows = [[]]
    rendition = Rendition()
    line_drawing = False
    at = 0
    while at < len(text):
        char = text[at]
        if char == "\x1b" and text.startswith("[", at + 1):
            end = at + 2
            while end < len(text) and not text[end].isalpha():
                end += 1
            if end < len(text) and text[end] == "m":
                rendition.apply(text[at + 2:end])
            at = end + 1
            continue
        if char == "\x0e":
            line_drawing = True
        elif char == "\x0f":
            line_drawing = False
        elif char == "\n":
            rows.append([])
        else:
            shown = LINE_DRAWING.get(char, char) if line_drawing else char
            rows[-1].append((shown, rendition.copy().describe()))
        at += 1
    return rows


def runs(cells):
    out = []
    for char, described in cells:
        if out and out[-1][1] == described:
            out[-1][0] += char
        else:
            out.append([char, described])
    return " | ".join(text + " " + described for text, described in out)


def main():
    path, row, column, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    with open(path, encoding="utf-8") as capture:
        rows = read_cells(capture.read())
    if row > len(rows):
        sys.exit("cells.py: the capture has only %d rows" % len(rows))
    print(runs(rows[row - 1][column - 1:column - 1 + count]))


if __name__ == "__main__":
    main()
