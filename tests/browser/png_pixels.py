# Reads and writes 8-bit RGB and RGBA PNG files with zlib alone, as rows of 0xRRGGBB pixels.
import struct
import zlib


class PngError(Exception):
    pass


class Picture:
    """width × height pixels, row by row, each 0xRRGGBB (alpha dropped: the canvas is opaque)."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels

    def at(self, x, y):
        return self.pixels[y * self.width + x]


def _unfilter(data, width, height, channels):
    stride = width * channels
    out = bytearray(stride * height)
    previous = bytearray(stride)
    pos = 0
    for y in range(height):
        kind = data[pos]
        row = bytearray(data[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:  # Sub
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 0xFF
        elif kind == 2:  # Up
            row = bytearray((a + b) & 0xFF for a, b in zip(row, previous))
        elif kind == 3:  # Average
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:  # Paeth
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                if pa <= pb and pa <= pc:
                    row[i] = (row[i] + a) & 0xFF
                elif pb <= pc:
                    row[i] = (row[i] + b) & 0xFF
                else:
                    row[i] = (row[i] + c) & 0xFF
        elif kind != 0:
            raise PngError(f"unknown row filter {kind}")
        out[y * stride:(y + 1) * stride] = row
        previous = row
    return out


def decode(data, name="the picture"):
    """A Picture from PNG bytes; PngError saying what is wrong for anything else."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PngError(f"{name} is not a PNG file")
    pos = 8
    header = None
    compressed = bytearray()
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError(f"{name} has no header")
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise PngError(f"{name} is not 8-bit RGB or RGBA without interlacing "
                       f"(depth {depth}, colour type {colour}, interlace {interlace})")
    raw = _unfilter(zlib.decompress(bytes(compressed)), width, height, channels)
    pixels = [(raw[i] << 16) | (raw[i + 1] << 8) | raw[i + 2]
              for i in range(0, len(raw), channels)]
    return Picture(width, height, pixels)


def read(path):
    try:
        with open(path, "rb") as f:
            return decode(f.read(), path)
    except OSError as e:
        raise PngError(f"cannot read '{path}': {e.strerror}") from None


def write(path, picture):
    rows = bytearray()
    for y in range(picture.height):
        rows.append(0)
        for p in picture.pixels[y * picture.width:(y + 1) * picture.width]:
            rows += bytes(((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


def enlarged(picture, factor):
    """Each pixel as a factor × factor block."""
    pixels = []
    for y in range(picture.height):
        row = []
        for p in picture.pixels[y * picture.width:(y + 1) * picture.width]:
            row.extend([p] * factor)
        for _ in range(factor):
            pixels.extend(row)
    return Picture(picture.width * factor, picture.height * factor, pixels)


def cropped(picture, left, top, width, height):
    """The width × height pixels of picture from (left, top) on."""
    return Picture(width, height, [picture.pixels[(top + y) * picture.width + left + x]
                                   for y in range(height) for x in range(width)])


def difference(got, want):
    """"" when equal, else how many pixels differ and the first of them (or the sizes)."""
    if (got.width, got.height) != (want.width, want.height):
        return f"the picture is {got.width} × {got.height}, expected {want.width} × {want.height}"
    count = 0
    first = None
    for n, (a, b) in enumerate(zip(got.pixels, want.pixels)):
        if a != b:
            count += 1
            if first is None:
                first = n
    if count == 0:
        return ""
    x, y = first % want.width, first // want.width
    return (f"{count} pixels differ; the first at ({x}, {y}) is #{got.pixels[first]:06X}, "
            f"expected #{want.pixels[first]:06X}")


def diff_picture(got, want):
    """The expected picture dimmed to a quarter, the differing pixels red (as png_compare)."""
    return Picture(want.width, want.height,
                   [((b >> 2) & 0x3F3F3F) if a == b else 0xFF0000
                    for a, b in zip(got.pixels, want.pixels)])
