#!/usr/bin/env python3
"""Checks the layers of the program from its #include lines.

usage: check-includes.py [SOURCE_DIR]

Every source file of the program belongs to one library or program, as the
CMakeLists.txt files say (a header not named there goes with the .cpp file of
its name). What each may include:

  core          (downhill_core)      only the core and the C++ standard
                                     library without its I/O: no Qt, no
                                     streams or files, no system headers
  command line  (downhill-run)       the core and itself; no Qt
  platform      (downhill_platform)  only itself and Qt
  assets        (downhill_assets)    only itself and Qt
  window        (downhill_window, downhill)   anything
  tool          (make-assets)        the core, platform, assets, itself, Qt

Qt headers are known by their names: <QString>, <QtCore/...> and the
lower-case <qstring.h> alike.

The files of a subsystem folder (simulation/, scene/, chart/) are split
between the core and the window, so the rule goes by library, not by folder.

No include circle between files either (a file and its header count as one).
The one exception by design: the form's handlers are methods of TForm1, so
the files that hold them include ui/Unit1.h, which is not counted as a circle.

Prints every violation and exits with status 1 if there is one.
"""

import pathlib
import re
import sys

LAYERS = {
    "downhill_core": "core",
    "downhill-run": "command line",
    "downhill_run_parts": "command line",
    "downhill_platform": "platform",
    "downhill_assets": "assets",
    "downhill_window": "window",
    "downhill": "window",
    "make-assets": "tool",
}

# Which layers a layer's files may include, and whether Qt is allowed.
MAY_INCLUDE = {
    "core": ({"core"}, False),
    "command line": ({"core", "command line"}, False),
    "platform": ({"platform"}, True),
    "assets": ({"assets"}, True),
    "window": ({"core", "platform", "assets", "window"}, True),
    "tool": ({"core", "platform", "assets", "tool"}, True),
}

# Libraries the core may use besides the standard library: header-only, no
# I/O and no Qt (a descent's summary is given as JSON text; numbers are
# written with fmt's formatting header, not its file or stream ones, and read
# with fast_float).
CORE_LIBRARIES = {"nlohmann/json.hpp", "fmt/format.h", "fast_float/fast_float.h"}

# The compiler's x86 vector intrinsics, in which the descent's vector path
# (simulation/VectorStepsAvx512.cpp, chosen by the build) is written.
CORE_COMPILER_HEADERS = {"immintrin.h"}

# The C++ standard library's headers (C++20, with the C library's <c...>
# forms). The core may include these and nothing else from outside itself,
# except the ones in CORE_FORBIDDEN_STANDARD.
STANDARD_HEADERS = set("""
    algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv
    cfloat charconv chrono cinttypes climits clocale cmath codecvt compare
    complex concepts condition_variable coroutine csetjmp csignal cstdarg
    cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque
    exception execution expected filesystem format forward_list fstream
    functional future initializer_list iomanip ios iosfwd iostream istream
    iterator latch limits list locale map memory memory_resource mutex new
    numbers numeric optional ostream print queue random ranges ratio regex
    scoped_allocator semaphore set shared_mutex source_location span
    spanstream sstream stack stacktrace stdexcept stop_token streambuf string
    string_view strstream syncstream system_error thread tuple type_traits
    typeindex typeinfo unordered_map unordered_set utility valarray variant
    vector version
""".split())

# I/O: files, consoles, streams, and the locale of the process (the core
# formats numbers with the separator it is given).
CORE_FORBIDDEN_STANDARD = {
    "cstdio", "filesystem", "fstream", "iomanip", "ios", "iosfwd", "iostream",
    "istream", "ostream", "print", "spanstream", "sstream", "streambuf",
    "strstream", "syncstream", "clocale", "locale", "codecvt",
}

# <QString>, <QtCore/QString>, <QtCore>, <qstring.h>, <QtCore/qstring.h>.
QT_HEADER = re.compile(r"(Qt\w*/)?(Q\w*|q\w+\.h)$|Qt\w*/")

# Folders whose every source file must belong to a library or program.
PRODUCT_FOLDERS = ["simulation", "scene", "chart", "platform", "ui", "assets", "tools"]

# Included by the handler files by design (see above).
FORM_HEADER = "ui/Unit1"

SOURCE_SUFFIXES = {".cpp", ".h"}
TARGET_CALL = re.compile(r"\b(add_library|add_executable|target_sources)\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
CMAKE_KEYWORDS = {"STATIC", "SHARED", "OBJECT", "PRIVATE", "PUBLIC", "INTERFACE"}


def layer_of_files(root):
    """Maps each source path (relative to root, no suffix kept) to its layer."""
    layers = {}
    for cmake in root.rglob("CMakeLists.txt"):
        relative = cmake.relative_to(root)
        if relative.parts[0].startswith("build") or relative.parts[0] in {"tests", "bench"}:
            continue
        text = re.sub(r"#[^\n]*", "", cmake.read_text())
        for call in TARGET_CALL.finditer(text):
            words = call.group(2).split()
            if not words or words[0] not in LAYERS:
                continue
            for word in words[1:]:
                if word in CMAKE_KEYWORDS or "$" in word:
                    continue
                path = (cmake.parent / word).resolve()
                if path.suffix in SOURCE_SUFFIXES:
                    layers[path.relative_to(root.resolve()).as_posix()] = LAYERS[words[0]]
    return layers


def product_sources(root):
    for folder in PRODUCT_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES:
                yield path.relative_to(root).as_posix()


def resolve(root, source, name):
    """The included file relative to root, or None for a system or generated header."""
    for base in (root, (root / source).parent):
        candidate = (base / name).resolve()
        if candidate.is_file():
            try:
                return candidate.relative_to(root.resolve()).as_posix()
            except ValueError:
                return None
    return None


def module(path):
    return path.rsplit(".", 1)[0]


def find_circle(edges):
    """One circle in the module graph, as a list of modules, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for target in sorted(edges.get(node, ())):
            if state.get(target) == "open":
                return stack[stack.index(target):] + [target]
            if target not in state:
                found = visit(target)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    listed = layer_of_files(root)
    problems = []

    layers = {}
    for source in product_sources(root):
        layer = listed.get(source) or listed.get(module(source) + ".cpp")
        if layer is None:
            problems.append(f"{source}: belongs to no library or program in CMakeLists.txt")
        else:
            layers[source] = layer

    edges = {}
    for source, layer in layers.items():
        allowed, qt_allowed = MAY_INCLUDE[layer]
        for kind, name in INCLUDE.findall((root / source).read_text()):
            if kind == "<":
                if not qt_allowed and QT_HEADER.match(name):
                    problems.append(f"{source} ({layer}): includes Qt <{name}>")
                elif layer == "core" and name not in (
                        STANDARD_HEADERS | CORE_LIBRARIES | CORE_COMPILER_HEADERS):
                    problems.append(f"{source} ({layer}): includes <{name}>, "
                                    "which is not of the C++ standard library")
                elif layer == "core" and name in CORE_FORBIDDEN_STANDARD:
                    problems.append(f"{source} ({layer}): includes <{name}>, which does I/O")
                continue
            included = resolve(root, source, name)
            if included is None:
                if not qt_allowed and name.startswith("ui_"):
                    problems.append(f"{source} ({layer}): includes the form's generated {name}")
                continue
            target_layer = layers.get(included)
            if target_layer is None:
                problems.append(f"{source} ({layer}): includes {included}, which is not a program file")
                continue
            if target_layer not in allowed:
                problems.append(f"{source} ({layer}): includes {included} ({target_layer})")
            if module(included) != module(source) and module(included) != FORM_HEADER:
                edges.setdefault(module(source), set()).add(module(included))

    circle = find_circle(edges)
    if circle:
        problems.append("include circle: " + " -> ".join(circle))

    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"{len(layers)} files, no include circle, every include allowed by its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
