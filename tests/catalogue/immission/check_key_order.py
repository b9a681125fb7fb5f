#!/usr/bin/env python3
"""Checks that every object of a JSON file lists its members in the order
in which its JSON schema's "properties" name them.

  check_key_order.py SCHEMA.json FILE.json

Exit 0 when they do; 1 with the first object out of order on stderr."""
import json
import sys


class Members(list):
    """An object's (key, value) pairs in the file's order."""


def check(schema, value, path):
    if isinstance(value, Members):
        properties = list(schema.get("properties", {}))
        keys = [key for key, _ in value]
        ranks = [properties.index(key) if key in properties else len(properties) for key in keys]
        if ranks != sorted(ranks):
            sys.stderr.write(f"{path or '/'}: members {keys}, the schema's order {properties}\n")
            sys.exit(1)
        for key, member in value:
            check(schema.get("properties", {}).get(key, {}), member, f"{path}.{key}")
    elif isinstance(value, list):
        for index, item in enumerate(value):
            check(schema.get("items", {}), item, f"{path}[{index}]")


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    with open(sys.argv[2], encoding="utf-8") as f:
        document = json.load(f, object_pairs_hook=Members)
    check(schema, document, "")


if __name__ == "__main__":
    main()
