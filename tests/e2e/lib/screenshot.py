"""One character cell of a screenshot of a terminal window, as a user sees it.

The screenshot (an X window dump, from xwd) shows an 80 x 25 screen whose every cell has the same background
colour somewhere on a black root window; the cells are found as the bounding box of that
colour. For the cell asked for it prints the colours its pixels have and the lines drawn
across it: how many bands of pixel rows are wholly in another colour than the background
(a horizontal line across the cell) and how many bands of pixel columns (a vertical line):

    #0000aa #ffffff | rows 2, columns 0          (a double horizontal line)

Usage: screenshot.py <screenshot.xwd> <background #rrggbb> <row> <column>   (counted from 1)
"""

import sys

COLUMNS, ROWS = 80, 25


def mask_shift(mask):
    """The shift and the largest value of a colour's bits in a pixel."""
    shift = (mask & -mask).bit_length() - 1
    return shift, mask >> shift


def read_xwd(path):
    """A true-colour X window dump, as xwd writes it: a header of big-endian 32-bit fields, the
    window's name, the colour map and then the pixel rows."""
    with open(path, "rb") as image:
        data = image.read()
    field = lambda index: int.from_bytes(data[index * 4:index * 4 + 4], "big")
    header_size, version, width, height = field(0), field(1), field(4), field(5)
    byte_order, bits_per_pixel, bytes_per_line = field(7), field(11), field(12)
    masks, colours = (field(14), field(15), field(16)), field(19)
    if version != 7 or bits_per_pixel not in (24, 32):
        sys.exit("screenshot.py: not a true-colour window dump")
    pixels = data[header_size + colours * 12:]
    order = "big" if byte_order == 1 else "little"
    step = bits_per_pixel // 8
    channels = [mask_shift(mask) for mask in masks]

    def pixel(x, y):
        at = y * bytes_per_line + x * step
        value = int.from_bytes(pixels[at:at + step], order)
        return "#%02x%02x%02x" % tuple(
            ((value >> shift) & top) * 255 // top for shift, top in channels)

    return width, height, pixel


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
    width, height, pixel = read_xwd(path)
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
