#!/usr/bin/env python3
"""Validates a JSON file against a JSON Schema (draft-07).

Usage: validate_json_schema.py SCHEMA JSON
Exit 0 when valid; 1 with "PATH: MESSAGE" of the first error on standard
output, PATH written as velmora-cli names JSON fields (entries[3].points[2].lw);
2 when the schema itself is not valid.
"""
import json
import sys

import jsonschema


def field_path(parts):
    out = ""
    for part in parts:
        out += "[%d]" % part if isinstance(part, int) else ("." if out else "") + part
    return out


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    with open(sys.argv[2], encoding="utf-8") as f:
        document = json.load(f)
    try:
        jsonschema.Draft7Validator.check_schema(schema)
    except jsonschema.SchemaError as e:
        print("schema: %s" % e.message)
        return 2
    errors = sorted(jsonschema.Draft7Validator(schema).iter_errors(document),
                    key=lambda e: list(e.absolute_path))
    if not errors:
        return 0
    # The deepest error of the first failing field says most.
    first = errors[0]
    while first.context:
        first = max(first.context, key=lambda e: len(e.absolute_path))
    print("%s: %s" % (field_path(first.absolute_path), first.message))
    return 1


if __name__ == "__main__":
    sys.exit(main())
