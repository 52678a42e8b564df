#!/usr/bin/env python3
"""Fails when the source tree breaks its layering.

Reads the kelvane_module(...) lines of CMakeLists.txt (in layering order, each with the folders it
uses) and checks every file under src/:
  - an #include names the file's own folder or one its folder declares, whatever its form: every
    module exports src/ to its users, so <folder/...>, "folder/..." and "../folder/..." all compile,
    and each is taken to the file the compiler would find (beside the file first for quotes, then
    under src/); an include through a macro is refused, as no check can see where it leads, except
    FreeType's own header macros;
  - a folder declares only folders below it;
  - the recording and the window drive one scene: record and window stand above scene, and neither
    declares the other (what both need sits in scene or below);
  - the core folders (species to visitors, and text) declare no platform;
  - the panel's toolkit (ui) declares none of the game's folders, and neither the menu, the scene nor
    the toolkit the command line: the toolkit hands the game's actions back unopened, and a scene's
    description is not the command line's record;
  - outside platform/ and window/, no OS header is included;
  - no library code calls exit;
  - the core folders read no environment (getenv), detach no thread and keep no thread_local state:
    what they need comes in as arguments or through an object their caller owns;
  - each folder's README.md says in its "Uses:" line (to the end of that paragraph, asides in
    parentheses aside) exactly the folders CMakeLists.txt declares for it;
  - a folder's parts (PARTS, bottom to top) are its only subfolders with sources besides linux/; a
    file in a part includes of its own folder only the folder's top files, its own part and the
    parts below it; each part's README.md "Uses:" names every folder and part its files include,
    and nothing its folder does not declare;
  - the menu's state and the scene stay records of a few owners each (MOST_MEMBERS);
  - the recording's script is the recording's: no file in scene/ or window/ names its state or steps
    (SCRIPT_NAMES), so the window's frame steps the scene alone.
Prints one line per fault and exits 1 when there is any.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[1])
CORE = {"species", "tuning", "catch", "school", "collection", "visitors", "text"}
# The two folders that drive the scene, each without the other.
DRIVERS = ("record", "window")
# The records that hold the game's state, and how many data members each may have: a value belongs to
# one owner, a page keeps its own record, and what can be derived is not kept.
MOST_MEMBERS = {("src/menu/menu_state.h", "MenuState"): 30, ("src/scene/scene.h", "Scene"): 25}
# The recording's script, which steps the scene from outside: none of it is named in these folders.
SCRIPT_FOLDERS = ("scene", "window")
SCRIPT_NAMES = re.compile(
    r'\b(?:script_actions|run_timed_actions|type_search|put_back_openings|fire_note|fire_show_slots|fire_pop|'
    r'search_due|held_back|note_due|pop_at|RecordScript|step_recorded_scene|type_scene_search|hold_back_later|'
    r'put_back_later|fire_due_shows|schedule_shows|scheduled_clicks|click_due|HeldBack|ShowSlots)\b')
# Folders a folder may not declare though they stand below it.
FORBIDDEN = {
    "ui": {"catch", "visitors", "settings", "school", "collection", "session", "cli"},
    "menu": {"cli"},
    "scene": {"cli"},
}
OS_HEADERS = re.compile(
    r'#\s*include\s*<(unistd\.h|fcntl\.h|dirent\.h|pwd\.h|poll\.h|signal\.h|spawn\.h|termios\.h|'
    r'dlfcn\.h|pthread\.h|windows\.h|sys/[^>]+|X11/[^>]+|SDL2?/[^>]+|SDL\.h|linux/[^>]+|EGL/[^>]+|'
    r'GL/[^>]+|epoxy/[^>]+)>')
DIRECTIVE = re.compile(r'#\s*include(?:_next)?\b\s*(.*)')
LIBRARY_MACRO = re.compile(r'FT_[A-Z0-9_]+_H$')
EXIT = re.compile(r'(?<![\w:.>])(?:std::)?(?:_?exit|quick_exit|_Exit)\s*\(')
HIDDEN = [
    (re.compile(r'\b(?:secure_)?getenv\s*\('), "reads the environment (getenv)"),
    (re.compile(r'\.detach\s*\(\s*\)'), "detaches a thread"),
    (re.compile(r'\bthread_local\b'), "keeps thread_local state"),
]


def included_place(path, line, src):
    """For an #include line: (top folder, second part or None) of the file under src/ it reaches;
    None for a file outside src/ (a library's or a system header); "macro" for a computed include."""
    directive = DIRECTIVE.match(line)
    if not directive:
        return None
    target = directive.group(1).split("//", 1)[0].strip()
    quoted, angled = re.match(r'"([^"]+)"', target), re.match(r'<([^>]+)>', target)
    if not quoted and not angled:
        return None if LIBRARY_MACRO.match(target) else "macro"
    name = (quoted or angled).group(1)
    candidates = ([path.parent / name] if quoted else []) + [src / name]
    reached = next((c.resolve() for c in candidates if c.exists()), None)
    if reached is None:
        # A file the build makes: where its name points.
        reached = (src / name).resolve()
    try:
        inside = reached.relative_to(src.resolve()).parts
    except ValueError:
        return None
    if len(inside) < 2 or not (src / inside[0]).is_dir():
        return None
    return inside[0], inside[1] if len(inside) > 2 else None


def modules():
    text = (ROOT / "CMakeLists.txt").read_text()
    order, deps, parts = [], {}, {}
    for match in re.finditer(r"kelvane_module\((.*?)\)\s*\n", text, re.S):
        words = match.group(1).split()
        name = words[0]
        lists, taking = {"DEPS": [], "PARTS": []}, None
        for word in words[1:]:
            if word in ("DEPS", "LIBS", "EXTRA", "PARTS"):
                taking = word
            elif taking in lists:
                lists[taking].append(word)
        order.append(name)
        deps[name] = lists["DEPS"]
        parts[name] = lists["PARTS"]
    return order, deps, parts


def readme_uses(folder, names):
    """The folders a README's "Uses:" paragraph names, or None when it has none."""
    readme = folder / "README.md"
    if not readme.exists():
        return None
    text = readme.read_text()
    at = text.find("Uses:")
    if at < 0:
        return None
    paragraph = re.split(r"\n\s*\n", text[at + len("Uses:"):], maxsplit=1)[0]
    while True:
        plain = re.sub(r"\([^()]*\)", " ", paragraph)
        if plain == paragraph:
            break
        paragraph = plain
    return {word for word in re.findall(r"[a-z_]+", paragraph) if word in names}


def data_members(path, name):
    """The data members of `struct name` in the header: its two-space lines that end a declaration, but
    its constructor and destructor."""
    text = (ROOT / path).read_text().splitlines()
    start = next((i for i, line in enumerate(text) if line.startswith(f"struct {name} {{")), None)
    if start is None:
        return None
    count = 0
    for line in text[start + 1:]:
        if line.startswith("};"):
            break
        code = line.split("//", 1)[0].rstrip()
        if not code.startswith("  ") or code.startswith("   ") or not code.endswith(";"):
            continue
        if re.match(rf"\s*~?{name}\s*\(", code) or code.lstrip().startswith(("friend ", "using ", "static ")):
            continue
        count += 1
    return count


def main():
    order, deps, parts = modules()
    faults = []
    for (path, name), most in MOST_MEMBERS.items():
        count = data_members(path, name)
        if count is None:
            faults.append(f"{path}: no struct {name}")
        elif count > most:
            faults.append(f"{path}: struct {name} has {count} data members, more than {most}")
    rank = {name: i for i, name in enumerate(order)}
    for name, declared in deps.items():
        for dep in declared:
            if dep not in rank:
                faults.append(f"CMakeLists.txt: {name} declares {dep}, which is no folder")
            elif rank[dep] >= rank[name]:
                faults.append(f"CMakeLists.txt: {name} declares {dep}, which is not below it")
        for dep in sorted(FORBIDDEN.get(name, set()) & set(declared)):
            faults.append(f"CMakeLists.txt: {name} declares {dep}, which it may not use")
        if name in CORE and "platform" in declared:
            faults.append(f"CMakeLists.txt: the core folder {name} declares platform")
        if name in DRIVERS:
            for other in DRIVERS:
                if other != name and other in declared:
                    faults.append(f"CMakeLists.txt: {name} declares {other}: the recording and the window do not use each other")
    for driver in DRIVERS:
        if "scene" not in rank or driver not in rank:
            faults.append(f"CMakeLists.txt: no kelvane_module line for {'scene' if 'scene' not in rank else driver}")
        elif rank[driver] <= rank["scene"]:
            faults.append(f"CMakeLists.txt: {driver} stands below scene, which it drives")
    src = ROOT / "src"
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        name = folder.name
        files = [f for f in folder.rglob("*") if f.suffix in (".h", ".cpp")]
        if name not in deps:
            if files:
                faults.append(f"src/{name}: a folder with sources but no kelvane_module line")
            continue
        uses = readme_uses(folder, set(deps))
        if uses is None:
            faults.append(f"src/{name}/README.md: no \"Uses:\" line")
        elif uses != set(deps[name]):
            said = ", ".join(sorted(uses - set(deps[name])))
            unsaid = ", ".join(sorted(set(deps[name]) - uses))
            faults.append(f"src/{name}/README.md: \"Uses:\" does not match CMakeLists.txt"
                          + (f"; names {said}, which {name} does not declare" if said else "")
                          + (f"; leaves out {unsaid}, which {name} declares" if unsaid else ""))
        allowed = {name, *deps[name]}
        own_parts = parts[name]
        for sub in sorted(p for p in folder.iterdir() if p.is_dir() and p.name != "linux"):
            if sub.name not in own_parts and any(f.suffix in (".h", ".cpp") for f in sub.rglob("*")):
                faults.append(f"src/{name}/{sub.name}: a subfolder with sources that is no part of {name}'s kelvane_module line")
        part_uses = {}
        for part in own_parts:
            if not (folder / part).is_dir():
                faults.append(f"CMakeLists.txt: {name} names the part {part}, which is no folder")
                continue
            part_uses[part] = readme_uses(folder / part, set(deps) | set(own_parts))
            if part_uses[part] is None:
                faults.append(f"src/{name}/{part}/README.md: no \"Uses:\" line")
                continue
            room = allowed | set(own_parts[:own_parts.index(part) + 1])
            for extra in sorted(part_uses[part] - room):
                faults.append(f"src/{name}/{part}/README.md: \"Uses:\" names {extra}, which {part} may not use")
        for path in sorted(files):
            rel = path.relative_to(ROOT)
            inside = path.relative_to(folder).parts
            part = inside[0] if len(inside) > 1 and inside[0] in own_parts else None
            for number, line in enumerate(path.read_text().splitlines(), 1):
                included = included_place(path, line.strip(), src)
                if included == "macro":
                    faults.append(f"{rel}:{number}: includes through a macro, which this check cannot follow")
                    included = None
                if included and included[0] not in allowed:
                    faults.append(f"{rel}:{number}: includes {included[0]}/, which {name} does not declare")
                if included and part is not None:
                    used = included[1] if included[0] == name and included[1] in own_parts \
                        else included[0]
                    if used in own_parts and own_parts.index(used) > own_parts.index(part):
                        faults.append(f"{rel}:{number}: includes {name}/{used}/, a part above {name}/{part}/")
                    uses = part_uses.get(part)
                    if uses is not None and used != part and used in (allowed | set(own_parts)) and used not in uses:
                        shown = f"{name}/{used}" if used in own_parts else used
                        faults.append(f"{rel}:{number}: includes {shown}/, which src/{name}/{part}/README.md's \"Uses:\" does not name")
                if name not in ("platform", "window") and OS_HEADERS.match(line.strip()):
                    faults.append(f"{rel}:{number}: an OS header outside platform/ and window/")
                code = line.split("//", 1)[0]
                if name != "app" and EXIT.search(code):
                    faults.append(f"{rel}:{number}: library code calls exit")
                if name in SCRIPT_FOLDERS:
                    named = SCRIPT_NAMES.search(line)
                    if named:
                        faults.append(f"{rel}:{number}: names the recording's script ({named.group(0)}), which {name}/ leaves to record/")
                if name in CORE:
                    for pattern, what in HIDDEN:
                        if pattern.search(code):
                            faults.append(f"{rel}:{number}: the core folder {name} {what}")
    for fault in faults:
        print(fault)
    print(f"layering: {len(faults)} fault(s) in {sum(1 for _ in src.rglob('*.[hc]*'))} files")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
