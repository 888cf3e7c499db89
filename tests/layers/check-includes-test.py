#!/usr/bin/env python3
"""The include check on small trees of its own: what it must refuse in the
core and in downhill-run, and what it must let pass.

usage: check-includes-test.py CHECK_INCLUDES_SCRIPT
"""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = None

CORE = "simulation/Physics.cpp"
COMMAND_LINE = "tools/downhill-run/main.cpp"
CMAKE = f"""
add_library(downhill_core STATIC {CORE})
add_executable(downhill-run {COMMAND_LINE})
"""


def check(file, include):
    """Runs the check on a tree whose FILE holds `#include <INCLUDE>`."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "CMakeLists.txt").write_text(CMAKE)
        for source in (CORE, COMMAND_LINE):
            path = root / source
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(f"#include <{include}>\n" if source == file else "\n")
        return subprocess.run([sys.executable, CHECKER, str(root)],
                              capture_output=True, text=True)


class IncludeCheck(unittest.TestCase):
    def test_refuses_qt_in_any_spelling_and_io_in_the_core(self):
        for file, include in [
            (CORE, "QString"), (CORE, "qstring.h"), (CORE, "QtCore/qstring.h"),
            (CORE, "QtCore"), (COMMAND_LINE, "qstring.h"), (COMMAND_LINE, "QtCore/QFile"),
            (CORE, "cstdio"), (CORE, "fstream"), (CORE, "iostream"), (CORE, "filesystem"),
            (CORE, "stdio.h"), (CORE, "unistd.h"), (CORE, "sys/stat.h"), (CORE, "clocale"),
            (CORE, "fmt/os.h"), (CORE, "fmt/ostream.h"), (CORE, "fmt/printf.h"),
        ]:
            with self.subTest(file=file, include=include):
                result = check(file, include)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{file} (", result.stdout)
                self.assertIn(f"<{include}>", result.stdout)

    def test_lets_the_standard_library_pass_and_the_command_line_its_system_headers(self):
        for file, include in [
            (CORE, "cmath"), (CORE, "vector"), (CORE, "charconv"), (CORE, "queue"),
            (CORE, "fmt/format.h"), (CORE, "fast_float/fast_float.h"), (CORE, "nlohmann/json.hpp"),
            (COMMAND_LINE, "cstdio"), (COMMAND_LINE, "unistd.h"), (COMMAND_LINE, "fcntl.h"),
        ]:
            with self.subTest(file=file, include=include):
                result = check(file, include)
                self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    CHECKER = sys.argv.pop(1)
    unittest.main()
