#!/usr/bin/python3
"""Every include points down: a file of a layer includes headers of its own
folder or of the layers it links (directly or through them), as the top
CMakeLists.txt declares them with feedsmith_layer(NAME LINKS ...).
The front ends (app/) may include any layer. With --no-widgets BINARY, also
checks that the program links no Qt Widgets."""
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(sys.argv[1])
declared = re.findall(r"feedsmith_layer\((\w+)([^)]*)\)", (root / "CMakeLists.txt").read_text())
links = {name: re.findall(r"feedsmith-(\w+)", rest) for name, rest in declared}


def below(layer, seen=None):
    seen = set() if seen is None else seen
    for lower in links.get(layer, []):
        if lower not in seen:
            seen.add(lower)
            below(lower, seen)
    return seen


faults = []
for layer in links:
    allowed = below(layer) | {layer}
    for source in sorted((root / layer).rglob("*")):
        if source.suffix not in (".h", ".cpp"):
            continue
        for number, line in enumerate(source.read_text().splitlines(), 1):
            include = re.match(r'\s*#\s*include\s+"(\w+)/', line)
            if include and include.group(1) in links and include.group(1) not in allowed:
                faults.append(f"{source.relative_to(root)}:{number}: layer '{layer}' includes "
                              f"'{include.group(1)}', which is not below it")

args = sys.argv[2:]
if args[:1] == ["--no-widgets"]:
    libraries = subprocess.run(["ldd", args[1]], capture_output=True, text=True, check=True).stdout
    if "Qt6Widgets" in libraries or "Qt6Gui" in libraries:
        faults.append(f"{args[1]} links Qt Widgets or Gui")

print("\n".join(faults) or f"{len(links)} layers, every include points down")
sys.exit(1 if faults else 0)
