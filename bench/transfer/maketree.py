#!/usr/bin/python3
"""Writes an output folder shaped like a championship's: 222 files, about 49 MB.

    maketree.py DIR

38 events with "_list.xml", "_list.json" and their version files, the menu,
team points and "what is happening" documents with theirs, and 58 photo-finish
images. Contents are random bytes of a fixed seed: they are only uploaded.
"""

import os
import random
import sys


def write(path, size, rng):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(rng.randbytes(size))


def main():
    root = sys.argv[1]
    rng = random.Random(4711)
    for event in range(1, 39):
        for suffix in ("xml", "json"):
            write(os.path.join(root, "%d_list.%s" % (event, suffix)), rng.randint(20000, 110000), rng)
            write(os.path.join(root, "%d_list_version.%s" % (event, suffix)), 40, rng)
    for name in ("menu", "teampointslist", "whatishappening_list"):
        for suffix in ("xml", "json"):
            write(os.path.join(root, "%s.%s" % (name, suffix)), rng.randint(5000, 60000), rng)
            write(os.path.join(root, "%s_version.%s" % (name, suffix)), 40, rng)
    for image in range(58):
        write(os.path.join(root, "photofinishimages", "%d_1_%d.jpg" % (image // 4 + 1, image % 4 + 1)),
              rng.randint(700000, 800000), rng)


if __name__ == "__main__":
    main()
