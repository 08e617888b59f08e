"""Writes a generated C++ source into the repository, laid out by clang-format as the repository's
.clang-format says, so that the committed file is exactly what the generator gives."""
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def write(relative_path, text):
    path = os.path.join(ROOT, relative_path)
    formatted = subprocess.run(["clang-format", f"--assume-filename={path}"], input=text, text=True,
                               capture_output=True, check=True, cwd=ROOT).stdout
    with open(path, "w", encoding="utf-8") as out:
        out.write(formatted)
    print(f"wrote {relative_path}")
