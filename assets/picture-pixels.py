#!/usr/bin/env python3
"""Writes a PNG picture as the program carries it: picture-pixels.py IN.png OUT.

The program shows these pixels straight from its executable, with nothing to
decode at start. The layout is read by platform/PictureFile.cpp:

  bytes 0-3   the tag "DHPX"
  bytes 4-7   the width in pixels, little-endian
  bytes 8-11  the height in pixels, little-endian
  bytes 12-15 zero
  then the rows, top first, each pixel 4 bytes: blue, green, red, 255 (a
  32-bit RGB pixel 0xffRRGGBB as a little-endian machine holds it)
"""
import struct
import sys

from PIL import Image


def main():
    source, target = sys.argv[1], sys.argv[2]
    with Image.open(source) as picture:
        rgba = picture.convert("RGB").convert("RGBA")
        pixels = rgba.tobytes("raw", "BGRA")
        header = b"DHPX" + struct.pack("<III", rgba.width, rgba.height, 0)
    with open(target, "wb") as out:
        out.write(header + pixels)


if __name__ == "__main__":
    main()
