"""One character cell of a screenshot of a terminal window, as a user sees it.

The screenshot (binary PPM) shows an 80 x 25 screen whose every cell has the same background
colour somewhere on a black root window; the cells are found as the bounding box of that
colour. For the cell asked for it prints the colours its pixels have and the lines drawn
across it: how many bands of pixel rows are wholly in another colour than the background
(a horizontal line across the cell) and how many bands of pixel columns (a vertical line):

    #0000aa #ffffff | rows 2, columns 0          (a double horizontal line)

Usage: screenshot.py <screenshot.ppm> <background #rrggbb> <row> <column>   (counted from 1)
"""

import sys

COLUMNS, ROWS = 80, 25


def read_ppm(path):
    with open(path, "rb") as image:
        data = image.read()
    fields, at = [], 0
    while len(fields) < 4:  # magic, width, height, largest value; "#" starts a comment
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit("screenshot.py: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return width, height, lambda x, y: "#%02x%02x%02x" % tuple(
        pixels[(y * width + x) * 3:(y * width + x) * 3 + 3])


def bands(flags):
    """How many runs of True the sequence has."""
    count, previous = 0, False
    for flag in flags:
        if flag and not previous:
            count += 1
        previous = flag
    return count


def main():
    path, background = sys.argv[1], sys.argv[2].lower()
    row, column = int(sys.argv[3]), int(sys.argv[4])
    width, height, pixel = read_ppm(path)
    xs = [x for x in range(width) for y in range(0, height, 4) if pixel(x, y) == background]
    ys = [y for y in range(height) for x in range(0, width, 4) if pixel(x, y) == background]
    if not xs or not ys:
        print("no cell has the background " + background)
        return
    left, top = min(xs), min(ys)
    cell_width = (max(xs) - left + 1) // COLUMNS
    cell_height = (max(ys) - top + 1) // ROWS
    x0, y0 = left + (column - 1) * cell_width, top + (row - 1) * cell_height
    cell = [[pixel(x0 + dx, y0 + dy) for dx in range(cell_width)] for dy in range(cell_height)]
    colours = sorted({colour for line in cell for colour in line})
    full_rows = bands(all(colour != background for colour in line) for line in cell)
    full_columns = bands(
        all(cell[dy][dx] != background for dy in range(cell_height)) for dx in range(cell_width))
    print("%s | rows %d, columns %d" % (" ".join(colours), full_rows, full_columns))


if __name__ == "__main__":
    main()
