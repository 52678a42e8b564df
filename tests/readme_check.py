#!/usr/bin/env python3
"""Checks that the folder READMEs name only what the code declares.

Every name in backquotes in a README.md under src/ that reads as a C++ name (a lower_snake name with an
underscore, or a CapitalisedWord) must be declared in a header under src/ or be the name of one: a README that describes a
function no header declares has gone stale. File names, options and paths (with a dot, a dash or a
slash) and single lower-case words are left alone.

docs/status.md, in turn, names each behaviour's test as `Suite.Name`: every such test must exist under
tests/.

The help's headings point at documents (FISH-INTAKE.md, docs/design/..., the README's School file):
each must exist.

Usage: readme_check.py SOURCE_DIR; exit 1 with one line a stale name.
"""
import pathlib
import re
import sys

NAME = re.compile(r"`([A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)*)(?:\(\))?`")


def header_words(src: pathlib.Path) -> set[str]:
    words: set[str] = set()
    for header in src.rglob("*.h"):
        words.add(header.stem)  # a module is named by its header
        words.update(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", header.read_text(encoding="utf-8")))
    return words


def checked(name: str) -> bool:
    return "_" in name or name[0].isupper()


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    src = root / "src"
    declared = header_words(src)
    faults = []
    for readme in sorted(src.rglob("README.md")):
        text = readme.read_text(encoding="utf-8")
        for number, line in enumerate(text.splitlines(), 1):
            for match in NAME.finditer(line):
                for part in match.group(1).split("::"):
                    if checked(part) and part not in declared:
                        faults.append(f"{readme.relative_to(root)}:{number}: `{part}` is declared in no header")
    tests = set()
    for source in [*(root / "tests").rglob("*.cpp"), *(root / "devtools").rglob("*_test.cpp")]:
        for match in re.finditer(r"TEST(?:_F|_P)?\(\s*(\w+)\s*,\s*(\w+)\s*\)", source.read_text(errors="replace")):
            tests.add(f"{match.group(1)}.{match.group(2)}")
    status = root / "docs" / "status.md"
    if status.exists():
        for name in re.findall(r"`([A-Z]\w+\.\w+)`", status.read_text(encoding="utf-8")):
            if name not in tests:
                faults.append(f"docs/status.md: `{name}` is no test")
    help_text = (src / "cli" / "help.cpp").read_text(encoding="utf-8")
    for document in sorted(set(re.findall(r"[\w./-]*(?:\.md|docs/design/)", help_text))):
        if not (root / document).exists():
            faults.append(f"src/cli/help.cpp: the help names {document}, which does not exist")
    if "the README's School file" in help_text and not re.search(
            r"^## School file$", (root / "README.md").read_text(encoding="utf-8"), re.M):
        faults.append("src/cli/help.cpp: the help names the README's School file, which it has not")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
