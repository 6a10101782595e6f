#!/usr/bin/python3
"""Validates every JSON document in the given output folders against its
schema in docs/schema; prints each failure and exits 1 when there is one.

    validatedocuments.py FOLDER..."""
import json
import pathlib
import re
import sys

import jsonschema

schemas = pathlib.Path(__file__).resolve().parents[2] / "docs" / "schema"
BY_NAME = [
    (r"^menu\.json$", "menu.schema.json"),
    (r"^\d+_list\.json$", "event.schema.json"),
    (r"^teampointslist\.json$", "teampoints.schema.json"),
    (r"^whatishappening_list\.json$", "whatishappening.schema.json"),
    (r"_version\.json$", "version.schema.json"),
]
validators = {}
for _, name in BY_NAME:
    schema = json.loads((schemas / name).read_text())
    jsonschema.Draft202012Validator.check_schema(schema)
    validators[name] = jsonschema.Draft202012Validator(schema)

failures = 0
checked = 0
for folder in sys.argv[1:]:
    for path in sorted(pathlib.Path(folder).rglob("*.json")):
        name = next((schema for pattern, schema in BY_NAME if re.search(pattern, path.name)), None)
        if name is None:
            print(f"{path}: no schema for this file")
            failures += 1
            continue
        checked += 1
        for error in validators[name].iter_errors(json.loads(path.read_text())):
            where = "/".join(str(p) for p in error.absolute_path)
            print(f"{path}: {where}: {error.message[:300]}")
            failures += 1
print(f"{checked} documents checked, {failures} failures")
sys.exit(1 if failures or not checked else 0)
