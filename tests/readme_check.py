#!/usr/bin/env python3
"""Checks that the folder READMEs name only what the code declares.

Every name in backquotes in a README.md under src/, and in the top README.md, that reads as a C++ name
(a lower_snake name with an underscore, or a CapitalisedWord) must be declared in the code of a header
under src/ (comments and quoted text do not count, nor does the header's own file name): a README that
describes a function no header declares has gone stale. A name followed by a header in parentheses,
as an entry point is written (`name` (folder/file.h)), must be declared in that header's code, and the
header must exist; the top README is read for those placed names only (its other names are tools,
file members and the like). File names, options and paths (with a dot, a dash or a slash) and single lower-case
words are left alone.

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
# Where an entry point is said to be declared: `name` (folder/file.h) or `name` (`folder/file.h`).
PLACE = re.compile(r"\s*\(`?([a-z_]+(?:/[a-z_]+)*\.h)`?[),;]")
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
# Comments, and quoted text with its escapes, taken out of the code before its words are read.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_words(header: pathlib.Path) -> set[str]:
    code = NOT_CODE.sub(" ", header.read_text(encoding="utf-8"))
    return set(IDENTIFIER.findall(code))


def header_words(src: pathlib.Path) -> dict[str, set[str]]:
    return {header.relative_to(src).as_posix(): code_words(header) for header in src.rglob("*.h")}


def checked(name: str) -> bool:
    # An upper-case name with underscores is an environment switch or a macro, not a declaration.
    return ("_" in name or name[0].isupper()) and not name.isupper()


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    src = root / "src"
    headers = header_words(src)
    declared = set().union(*headers.values())
    faults = []
    for readme in [root / "README.md", *sorted(src.rglob("README.md"))]:
        text = readme.read_text(encoding="utf-8")
        for number, line in enumerate(text.splitlines(), 1):
            for match in NAME.finditer(line):
                where = f"{readme.relative_to(root)}:{number}"
                parts = [part for part in match.group(1).split("::") if checked(part)]
                place = PLACE.match(line, match.end())
                if readme == root / "README.md" and not place:
                    continue
                for part in parts:
                    if part not in declared:
                        faults.append(f"{where}: `{part}` is declared in no header")
                if not parts or not place:
                    continue
                header = place.group(1)
                if header not in headers:
                    faults.append(f"{where}: `{match.group(1)}` is placed in {header}, which does not exist")
                elif parts[-1] in declared and parts[-1] not in headers[header]:
                    faults.append(f"{where}: `{match.group(1)}` is placed in {header}, which does not declare it")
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
