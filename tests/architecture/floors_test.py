#!/usr/bin/env python3
"""The floor check (floors.py) on small planted trees: each case writes a
few source files (and a pending list) into a scratch folder, runs the check
on it and compares its status and the lines it must (and must not) print."""

import os
import subprocess
import sys
import tempfile
import unittest

FLOORS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "floors.py")

# A tree that keeps every floor: what the other cases add to or change.
GOOD = {
    "engine/src/QNGraphics.h": "#include <cstdint>\n#include \"QNTypes.h\"\n",
    "engine/src/QNTypes.h": "",
    "engine/src/QNGraphics.cpp": "#include \"QNGraphics.h\"\n#include \"platform/QNPlatform.h\"\n",
    "engine/src/platform/QNPlatform.h": "#include \"QNTypes.h\"\n#include <SDL.h>\n",
    "game/framework/DevTools.h": "",
    "game/framework/World.h": "#include \"framework/DevTools.h\"\n",
    "game/framework/GameLoop.cpp": ("#include \"QNGraphics.h\"\n#include \"framework/World.h\"\n"
                                    "#include \"framework/DevTools.h\"\n#include \"audio/Sound.h\"\n"),
    "game/audio/Sound.h": "#include <vector>\n",
    "game/frontend/Menu.h": "#include \"framework/World.h\"\n#include \"audio/Sound.h\"\n",
    "game/battle/Level.h": "#include \"framework/World.h\"\n#include \"frontend/Menu.h\"\n",
    "game/devtools/Driver.cpp": ("#include \"devtools/Driver.h\"\n#include \"battle/Level.h\"\n"
                                 "#include \"frontend/Menu.h\"\n#include \"framework/DevTools.h\"\n"),
    "game/devtools/Driver.h": "",
    "game/Main.cpp": "#include \"devtools/Driver.h\"\n#include \"framework/World.h\"\n",
}

# name, files added or replaced, pending list (None: no --pending), status,
# lines the output must hold, lines it must not.
CASES = [
    ("every floor kept", {}, None, 0,
     ["floors: 13 files, 19 includes of the tree, no floor broken, no cycle"], ["problem"]),
    ("the engine includes the game",
     {"engine/src/QNGraphics.cpp": "#include \"QNGraphics.h\"\n#include \"framework/World.h\"\n"},
     None, 1,
     ["engine/src/QNGraphics.cpp:2: #include \"framework/World.h\": "
      "the engine includes nothing from game/"], []),
    ("the engine reaches the game by a relative path",
     {"engine/src/platform/QNPlatform.h": "#include \"../../../game/audio/Sound.h\"\n"}, None, 1,
     ["engine/src/platform/QNPlatform.h:1: #include \"../../../game/audio/Sound.h\": "
      "the engine includes nothing from game/"], []),
    ("the framework includes each floor above it",
     {"game/framework/World.cpp": ("#include \"framework/World.h\"\n#include \"battle/Level.h\"\n"
                                   "#include \"frontend/Menu.h\"\n"
                                   "  #  include <devtools/Driver.h>\n"
                                   "#include \"../battle/Level.h\"\n")},
     None, 1,
     ["game/framework/World.cpp:2: #include \"battle/Level.h\": "
      "game/framework/ includes nothing from game/battle/",
      "game/framework/World.cpp:3: #include \"frontend/Menu.h\": "
      "game/framework/ includes nothing from game/frontend/",
      "game/framework/World.cpp:4: #include \"devtools/Driver.h\": "
      "game/framework/ includes nothing from game/devtools/",
      "game/framework/World.cpp:5: #include \"../battle/Level.h\": "
      "game/framework/ includes nothing from game/battle/",
      "floors: 4 problem(s)"],
     # Reported as floor breaches, not again as cycles.
     ["include cycle"]),
    ("two folders include each other",
     {"game/frontend/Menu.cpp": "#include \"frontend/Menu.h\"\n\n#include \"battle/Level.h\"\n"},
     None, 1,
     ["include cycle between folders: game/battle -> game/frontend -> game/battle",
      "  game/battle/Level.h:2: #include \"frontend/Menu.h\"  (game/battle -> game/frontend)",
      "  game/frontend/Menu.cpp:3: #include \"battle/Level.h\"  (game/frontend -> game/battle)"],
     []),
    ("a cycle through three folders",
     {"game/audio/Sound.cpp": "#include \"devtools/Driver.h\"\n"}, None, 1,
     ["include cycle between folders: game/audio -> game/devtools -> game/frontend -> game/audio",
      "  game/audio/Sound.cpp:1: #include \"devtools/Driver.h\"  (game/audio -> game/devtools)",
      "  game/devtools/Driver.cpp:3: #include \"frontend/Menu.h\"  (game/devtools -> game/frontend)",
      "  game/frontend/Menu.h:2: #include \"audio/Sound.h\"  (game/frontend -> game/audio)"],
     []),
    ("a pending edge leaves its known cycle out",
     {"game/frontend/Menu.cpp": "#include \"battle/Level.h\"\n"},
     "# the menu still reads the level\nfrontend -> battle\n", 0,
     ["no floor broken, no cycle"], ["include cycle"]),
    ("a pending edge no include makes any more", {}, "frontend -> battle   # opened already\n", 1,
     ["pending edge game/frontend -> game/battle: no include makes it any more; take the line out"],
     []),
    ("a pending line that names no edge", {}, "frontend battle\n", 1, ["not 'from -> to'"], []),
    ("a pending edge never excuses a floor breach",
     {"game/framework/World.cpp": "#include \"battle/Level.h\"\n"}, "framework -> battle\n", 1,
     ["game/framework/World.cpp:1: #include \"battle/Level.h\": "
      "game/framework/ includes nothing from game/battle/",
      "pending edge game/framework -> game/battle: no include makes it any more"], []),
    ("the program's own files are a folder too",
     {"game/framework/Start.cpp": "#include \"Main.h\"\n", "game/Main.h": ""}, None, 1,
     ["include cycle between folders: game -> game/framework -> game"], []),
]


class FloorCheck(unittest.TestCase):
    def run_check(self, files, pending):
        with tempfile.TemporaryDirectory() as root:
            tree = dict(GOOD)
            tree.update(files)
            for path, text in tree.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w") as f:
                    f.write(text)
            args = [sys.executable, FLOORS, root]
            if pending is not None:
                with open(os.path.join(root, "pending.txt"), "w") as f:
                    f.write(pending)
                args += ["--pending", os.path.join(root, "pending.txt")]
            done = subprocess.run(args, capture_output=True, text=True, timeout=60)
            return done.returncode, done.stdout.replace(root + os.sep, "") + done.stderr

    def test_planted_trees(self):
        for name, files, pending, status, wanted, unwanted in CASES:
            with self.subTest(name):
                code, out = self.run_check(files, pending)
                self.assertEqual(code, status, out)
                lines = out.splitlines()
                for want in wanted:
                    self.assertTrue(any(want in line for line in lines), "%r not in:\n%s" % (want, out))
                for avoid in unwanted:
                    self.assertNotIn(avoid, out)

    def test_a_tree_without_a_game_folder_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            done = subprocess.run([sys.executable, FLOORS, root], capture_output=True, text=True)
            self.assertEqual(done.returncode, 2)
            self.assertIn("has no game/ folder", done.stderr)


if __name__ == "__main__":
    unittest.main()
