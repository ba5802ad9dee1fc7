#!/usr/bin/env python3
"""Zips a generated source folder into a package: entries in sorted order with fixed times, so
the same folder always gives the same bytes.

    python3 content/pack.py SRC_DIR OUT.dress
"""

import os
import sys
import zipfile


def main():
    src, out = sys.argv[1], sys.argv[2]
    names = []
    for base, _, files in os.walk(src):
        for f in files:
            if f.endswith(".stamp"):
                continue
            names.append(os.path.relpath(os.path.join(base, f), src).replace(os.sep, "/"))
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name in sorted(names):
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_STORED if name.endswith(".ogg") else zipfile.ZIP_DEFLATED
            with open(os.path.join(src, name), "rb") as f:
                z.writestr(info, f.read())


if __name__ == "__main__":
    main()
