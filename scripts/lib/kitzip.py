#!/usr/bin/env python3
"""Writes a folder into a zip archive whose bytes depend only on the names and contents of its files:
entries sorted by name, one fixed time, fixed permissions (755 for folders and programs, 644 for the rest).

usage: kitzip.py <folder> <archive.zip>   (the folder's own name is the archive's one top folder)
"""
import os
import stat
import sys
import zipfile

# 2026-01-01 00:00:00, the earliest a zip time needs no time zone to mean the same day everywhere.
FIXED_TIME = (2026, 1, 1, 0, 0, 0)


def entries(folder):
    top = os.path.basename(os.path.normpath(folder))
    found = [(top + "/", None)]
    for here, folders, files in os.walk(folder):
        relative = os.path.relpath(here, folder)
        prefix = top + "/" if relative == "." else top + "/" + relative.replace(os.sep, "/") + "/"
        found += [(prefix + name + "/", None) for name in folders]
        found += [(prefix + name, os.path.join(here, name)) for name in files]
    return sorted(found)


def main(folder, archive):
    with zipfile.ZipFile(archive + ".new", "w") as out:
        for name, path in entries(folder):
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.create_system = 3  # Unix, so that the permissions below count
            if path is None:
                info.external_attr = (stat.S_IFDIR | 0o755) << 16
                out.writestr(info, b"")
                continue
            program = os.stat(path).st_mode & stat.S_IXUSR
            info.external_attr = (stat.S_IFREG | (0o755 if program else 0o644)) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as data:
                out.writestr(info, data.read(), compresslevel=9)
    os.replace(archive + ".new", archive)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
