#!/usr/bin/env python3
"""Rewrites the build's compile_commands.json so that it describes every source as if it were
compiled alone, for clang-tidy (scripts/tidy) and editors:

- a unity batch (Unity/unity_N_cxx.cxx) becomes one entry per source it includes, with the
  batch's command;
- GCC's precompiled header is replaced by the text it was made from: clang takes the .gch
  beside an -include'd header for a precompiled header of its own and stops at it;
- the warning option that only a unity batch needs (and clang does not know) is left out.

The build itself reads build.ninja, never this file. Running it twice changes nothing.
usage: compile_db.py <compile_commands.json>
"""
import json
import os
import re
import sys

PCH = re.compile(r' -Winvalid-pch -include (\S+/cmake_pch\.hxx)(?= )')
INCLUDE = re.compile(r'^#include "(.+)"$', re.M)
UNITY_ONLY = ' -Wno-subobject-linkage'  # see qv_test_area in QvHelpers.cmake


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def main(path):
    entries = json.loads(read(path))
    headers = {}
    out = []
    for entry in entries:
        command = entry['command'].replace(UNITY_ONLY, '')
        match = PCH.search(command)
        if match:
            wrapper = match.group(1)
            if wrapper not in headers:
                # CMake's wrapper includes the listed header(s) by absolute path.
                headers[wrapper] = INCLUDE.findall(read(wrapper))
            texts = ''.join(' -include ' + h for h in headers[wrapper])
            command = command[:match.start()] + texts + command[match.end():]
        source = entry['file']
        if '/Unity/unity_' in source and source.endswith('.cxx'):
            for member in INCLUDE.findall(read(source)):
                out.append(dict(entry, command=command.replace(source, member), file=member))
        else:
            out.append(dict(entry, command=command))
    if out == entries:
        return
    temporary = path + '.tmp'
    with open(temporary, 'w', encoding='utf-8') as f:
        json.dump(out, f, indent=2, ensure_ascii=False)
        f.write('\n')
    os.replace(temporary, path)


if __name__ == '__main__':
    main(sys.argv[1])
