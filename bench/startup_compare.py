#!/usr/bin/env python3
"""Desktop start-up against the floor: the whole process of
`vexmire --windowed --fixed-step --frames 1` (start to the end of its first
frame) and of bench/bare_window (a bare SDL2 program that opens a 1200 x 600
GL window, clears and presents one frame), in interleaved rounds of the same
run. Prints the median wall and CPU time of each, their ratios, and the load
average before and after. A measurement, not a test: run it on a machine as
quiet as you can find, under a display:

    xvfb-run -a -s "-screen 0 1920x1080x24" python3 bench/startup_compare.py build [ROUNDS] [GAME]

GAME (default BUILD/vexmire) lets another build's game run in the same
rounds, e.g. to compare before and after a change; it runs in its own
build folder, where its Resources/ are.
"""
import os
import resource
import statistics
import subprocess
import sys
import time


def timed(command, cwd):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    done = subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        sys.exit("%s failed (%d): %s" % (command[0], done.returncode, done.stderr.decode()[-400:]))
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    game = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else os.path.join(build, "vexmire")
    bare = os.path.join(build, "bench", "bare_window")
    env_load = os.getloadavg()
    runs = {"bare": [], "game": []}
    # One of each first, not counted: both find their libraries in the cache.
    timed([bare], build)
    timed([game, "--windowed", "--fixed-step", "--frames", "1"], os.path.dirname(game))
    for _ in range(rounds):
        runs["bare"].append(timed([bare], build))
        runs["game"].append(timed([game, "--windowed", "--fixed-step", "--frames", "1"],
                                  os.path.dirname(game)))
    load_after = os.getloadavg()
    med = {k: (statistics.median(w for w, _ in v), statistics.median(c for _, c in v))
           for k, v in runs.items()}
    print("rounds: %d, game: %s" % (rounds, game))
    print("bare window: median %.3f s wall, %.3f s CPU" % med["bare"])
    print("game:        median %.3f s wall, %.3f s CPU" % med["game"])
    print("ratio: %.2fx wall, %.2fx CPU" % (med["game"][0] / med["bare"][0], med["game"][1] / med["bare"][1]))
    print("load average before: %.2f %.2f %.2f, after: %.2f %.2f %.2f" % (env_load + load_after))
    return 0


if __name__ == "__main__":
    sys.exit(main())
