#!/usr/bin/env python3
"""compile_line_check.py BUILD_DIR SOURCE_DIR: fails when a unit's compile line defines a macro that
holds the checkout's or the build folder's absolute path.

The compiler cache hashes a macro's value as it stands, while it takes the paths of sources, include
folders and forced includes relative to the checkout (CCACHE_BASEDIR, set by scripts/test and
scripts/run): one such macro and that unit misses the cache in every other checkout. Paths the tests
need come from tests/build_paths.h instead.
"""
import json
import os
import shlex
import sys

build, source = (os.path.realpath(p) for p in sys.argv[1:3])
with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as f:
    units = json.load(f)
found = []
for unit in units:
    for arg in shlex.split(unit['command']):
        if arg.startswith('-D') and (source in arg or build in arg):
            found.append(f"{os.path.relpath(unit['file'], source)}: {arg}")
for line in found:
    print(line)
if found:
    named = len({line.split(': ')[0] for line in found})
    sys.exit(f'{named} of {len(units)} units define an absolute path of this checkout on their compile line')
print(f'{len(units)} units, no absolute path in a definition')
