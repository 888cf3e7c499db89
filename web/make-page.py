#!/usr/bin/env python3
"""Puts the browser build's page together, in two forms.

    make-page.py --folder DIR PROGRAM.js PROGRAM.wasm
        DIR/index.html, DIR/downhill.js, DIR/downhill.wasm: for any web server.
    make-page.py --single FILE PROGRAM.js PROGRAM.wasm
        One .html file holding everything, for a disk or a USB stick (file://,
        no server): the program's code inline and its WebAssembly gzip-compressed
        inside it as base85 text (a quarter larger than the bytes, where base64
        adds a third), unpacked by the browser's own DecompressionStream.

The page itself is web/page.html; only how it reaches the program differs.
"""
import argparse
import base64
import gzip
import pathlib
import shutil
import sys

MARKER = "<!--DOWNHILL_MODULE-->"

FROM_SERVER = """<script src="downhill.js"></script>
<script>
async function downhillWasmBytes() {
  const response = await fetch("downhill.wasm");
  if (!response.ok) {
    throw new Error(response.status + " " + response.statusText + " (downhill.wasm)");
  }
  return response.arrayBuffer();
}
</script>"""

# RFC 1924's base85 digits with "." for "<", which could begin "<!--" and with
# it a state of the HTML parser in which "</script>" no longer ends the script.
RFC1924 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&()*+-;<=>?@^_`{|}~"
BASE85 = RFC1924.replace("<", ".")

FROM_FILE = """<script>
%(glue)s
</script>
<script>
// The program's WebAssembly, gzip-compressed, as base85 text: five digits for
// every four bytes, the last group padded with zeros.
const downhillWasmGzip = "%(wasm)s";
const downhillWasmGzipLength = %(length)d;
function downhillFromBase85(text, length) {
  const digits = new Uint8Array(128);
  const alphabet = "%(alphabet)s";
  for (let i = 0; i < alphabet.length; ++i) {
    digits[alphabet.charCodeAt(i)] = i;
  }
  const bytes = new Uint8Array(text.length / 5 * 4);
  for (let i = 0, o = 0; i < text.length; i += 5, o += 4) {
    let value = 0;
    for (let j = 0; j < 5; ++j) {
      value = value * 85 + digits[text.charCodeAt(i + j)];
    }
    bytes[o] = value >>> 24;
    bytes[o + 1] = (value >>> 16) & 255;
    bytes[o + 2] = (value >>> 8) & 255;
    bytes[o + 3] = value & 255;
  }
  return bytes.subarray(0, length);
}
async function downhillWasmBytes() {
  if (typeof DecompressionStream === "undefined") {
    throw new Error("dieser Browser kann die Programmdatei nicht entpacken (DecompressionStream fehlt)");
  }
  const packed = new Blob([downhillFromBase85(downhillWasmGzip, downhillWasmGzipLength)]);
  return new Response(packed.stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
}
</script>"""


def page() -> str:
    text = (pathlib.Path(__file__).parent / "page.html").read_text(encoding="utf-8")
    if text.count(MARKER) != 1:
        sys.exit("make-page.py: web/page.html must hold " + MARKER + " once")
    return text


def write_atomically(target: pathlib.Path, data: bytes) -> None:
    partial = target.with_name(target.name + ".partial")
    partial.write_bytes(data)
    partial.replace(target)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    form = parser.add_mutually_exclusive_group(required=True)
    form.add_argument("--folder", type=pathlib.Path)
    form.add_argument("--single", type=pathlib.Path)
    parser.add_argument("glue", type=pathlib.Path, help="the program's JavaScript (downhill.js)")
    parser.add_argument("wasm", type=pathlib.Path, help="the program's WebAssembly (downhill.wasm)")
    arguments = parser.parse_args()

    if arguments.folder:
        arguments.folder.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(arguments.glue, arguments.folder / "downhill.js")
        shutil.copyfile(arguments.wasm, arguments.folder / "downhill.wasm")
        html = page().replace(MARKER, FROM_SERVER)
        write_atomically(arguments.folder / "index.html", html.encode("utf-8"))
        return

    glue = arguments.glue.read_text(encoding="utf-8")
    # Inline, the glue must not end its own script element.
    glue = glue.replace("</script", "<\\/script")
    packed = gzip.compress(arguments.wasm.read_bytes(), compresslevel=9, mtime=0)
    digits = base64.b85encode(packed, pad=True).decode("ascii")
    digits = digits.translate(str.maketrans(RFC1924, BASE85))
    inline = FROM_FILE % {"glue": glue, "wasm": digits, "length": len(packed), "alphabet": BASE85}
    html = page().replace(MARKER, inline)
    arguments.single.parent.mkdir(parents=True, exist_ok=True)
    write_atomically(arguments.single, html.encode("utf-8"))


if __name__ == "__main__":
    main()
