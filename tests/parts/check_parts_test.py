#!/usr/bin/env python3
"""The include check refuses each kind of fault: an include is added to a
scratch copy of src/ and the check must fail on it, naming the file; the
copy as it stands passes.

Usage: check_parts_test.py CHECK_PARTS PARTS_FILE SRC_DIR
"""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK, PARTS, SRC = sys.argv[1:4]
del sys.argv[1:4]

# (what the fault is, the file that gets the include, what it includes)
FAULTS = [
    ("a lower game folder includes a higher one", "board/board.cpp", "game/play_loop.h"),
    ("sheets include the record, a branch beside them", "sheets/printing.cpp", "record/game_log.h"),
    ("the game includes the machine", "game/play_loop.cpp", "host/terminal/terminal.h"),
    ("the terminal includes the window", "host/terminal/renderer.cpp", "host/window/window_host.h"),
    ("the console includes another part", "host/console/dos_keys.cpp", "host/system/posix_files.h"),
    ("a part of the machine includes the platform beyond host.h", "host/print/print_job.cpp", "platform/files.h"),
    ("a module's device in the part that loads it", "host/sound/fm_output.cpp", "host/sound/portaudio/fm_device.h"),
    ("main includes a part it does not use", "main.cpp", "host/print/cairo/print_pdf.h"),
]


def run_check(src):
    return subprocess.run([sys.executable, CHECK, PARTS, str(src)], capture_output=True, text=True)


class CheckParts(unittest.TestCase):
    def setUp(self):
        self.scratch = Path(tempfile.mkdtemp(prefix="daxo_parts_"))
        self.src = self.scratch / "src"
        shutil.copytree(SRC, self.src)

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def test_the_tree_as_it_stands_passes(self):
        result = run_check(self.src)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_each_fault_is_refused(self):
        for what, file, included in FAULTS:
            with self.subTest(what):
                path = self.src / file
                original = path.read_text(encoding="utf-8")
                path.write_text(f'#include "{included}"\n' + original, encoding="utf-8")
                try:
                    result = run_check(self.src)
                    self.assertEqual(result.returncode, 1, what)
                    self.assertIn(f"src/{file}", result.stdout)
                    self.assertIn(included, result.stdout)
                finally:
                    path.write_text(original, encoding="utf-8")

    def test_a_file_no_part_holds_is_refused(self):
        (self.src / "host" / "stray.cpp").write_text("int stray;\n")
        result = run_check(self.src)
        self.assertEqual(result.returncode, 1)
        self.assertIn("src/host/stray.cpp belongs to no part", result.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
