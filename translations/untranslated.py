#!/usr/bin/env python3
"""Lists the texts of the translation files that have no finished translation.

    untranslated.py FILE.ts...            check the files as they are
    untranslated.py --lupdate LUPDATE SOURCE_DIR FILE.ts...
                                          first refresh copies of them from the
                                          sources, so that texts added to the
                                          code since the last refresh count too

Prints one line per missing translation and exits 1 when there is any.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

# Folders of the tree that hold no texts of the programs.
NOT_SOURCES = {"bench", "build", "db", "demo-out", "docs", "fuzz", "packaging", "scripts", "tests", "tools",
               "translations", "web"}


def source_folders(source_dir):
    return sorted(os.path.join(source_dir, name) for name in os.listdir(source_dir)
                  if os.path.isdir(os.path.join(source_dir, name)) and not name.startswith(".")
                  and name not in NOT_SOURCES and not name.startswith("build"))


def missing(path):
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            if kind in ("obsolete", "vanished"):
                continue
            numerus = translation.findall("numerusform") if translation is not None else []
            text = "".join(form.text or "" for form in numerus) if numerus else (translation.text or "")
            if kind == "unfinished" or not text:
                yield name, message.findtext("source")


def refreshed(lupdate, source_dir, files, folder):
    copies = []
    for path in files:
        copy = os.path.join(folder, os.path.basename(path))
        shutil.copyfile(path, copy)
        copies.append(copy)
    subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete", "-I", source_dir]
                   + source_folders(source_dir) + ["-ts"] + copies, check=True,
                   stdout=subprocess.DEVNULL)
    return copies


def main(arguments):
    lupdate = source_dir = None
    if arguments[:1] == ["--lupdate"]:
        lupdate, source_dir, arguments = arguments[1], arguments[2], arguments[3:]
    if not arguments:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as folder:
        files = refreshed(lupdate, source_dir, arguments, folder) if lupdate else arguments
        count = 0
        for path in files:
            for context, source in missing(path):
                print("%s: %s: %r" % (os.path.basename(path), context, source))
                count += 1
    if count:
        print("%d untranslated text(s)" % count)
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
