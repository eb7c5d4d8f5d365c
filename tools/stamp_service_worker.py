#!/usr/bin/env python3
"""Writes the web page's service worker with the name of its build: a digest
of the files it keeps, so that a new build published brings a new cache.

    stamp_service_worker.py TEMPLATE OUT FILE..."""
import hashlib
import sys


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    digest = hashlib.sha256()
    for path in sys.argv[3:]:
        with open(path, "rb") as f:
            digest.update(f.read())
    with open(sys.argv[1], encoding="utf-8") as f:
        text = f.read()
    if "@BUILD@" not in text:
        sys.exit(f"{sys.argv[1]}: no @BUILD@ to stamp")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(text.replace("@BUILD@", digest.hexdigest()[:16]))


if __name__ == "__main__":
    main()
