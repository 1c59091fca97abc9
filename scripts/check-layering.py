#!/usr/bin/env python3
"""Fails, naming each line, when a file of one library includes a header of a
library that is not below it (docs/architecture.md, "Libraries and their
direction"). Usage: check-layering.py [project folder]."""
import pathlib
import re
import sys

# Lowest first; a library may include its own headers and those of every
# library before it in this list.
ORDER = [
    "platform",
    "transport",
    "publishing",
    "consultation",
    "core",
    "ui",
    "consultation/window",
    "windows",
]
# The programs on top: each may include any library, never another program.
PROGRAMS = ["daemon", "capture"]
# The print-service backend is a program of its own beside the daemon: the
# platform, and from above only these headers (names and keys it shares).
PRINTER_ALLOWED = {"platform"}
PRINTER_HEADERS = {"core/Folders.h", "daemon/SpoolConfiguration.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def library_of(relative: str) -> str:
    """The library a path under src/ (or an included header) belongs to."""
    parts = relative.split("/")
    if parts[0] == "consultation" and len(parts) > 2 and parts[1] == "window":
        return "consultation/window"
    return parts[0]


def allowed(source: str, header: str) -> bool:
    mine, theirs = library_of(source), library_of(header)
    if theirs == mine:
        return True
    if mine == "printer":
        return theirs in PRINTER_ALLOWED or header in PRINTER_HEADERS
    if mine in PROGRAMS:
        return theirs in ORDER
    if mine in ORDER and theirs in ORDER:
        return ORDER.index(theirs) < ORDER.index(mine)
    return False


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    src = root / "src"
    known = set(ORDER) | set(PROGRAMS) | {"printer"}
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        if library_of(relative) not in known:
            faults.append(f"src/{relative}: a folder the layering does not know")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            header = match.group(1)
            if library_of(header) not in known:
                continue  # a header of the build (generated) or of a dependency
            if not allowed(relative, header):
                faults.append(f"src/{relative}:{number}: includes \"{header}\", "
                              f"which is not below {library_of(relative)}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
