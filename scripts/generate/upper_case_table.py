#!/usr/bin/env python3
"""Writes engine/upper_case_table.cpp: the simple upper-case mapping of every code point
(field 12 of UnicodeData.txt, Debian's package unicode-data), as runs of code points that
share one offset, one after the other or every second one.

    python3 scripts/generate/upper_case_table.py /usr/share/unicode/UnicodeData.txt > engine/upper_case_table.cpp

The number of runs that it prints is the size declared in engine/upper_case_table.hpp.
"""
import sys


def runs(path):
    found = []
    for line in open(path, encoding="ascii"):
        fields = line.split(";")
        if fields[12]:
            found.append((int(fields[0], 16), int(fields[12], 16)))
    out = []  # [first, last, step, offset]
    for code, upper in found:
        offset = upper - code
        if out and out[-1][3] == offset:
            run = out[-1]
            if run[2] == 0 and code - run[0] in (1, 2):
                run[2], run[1] = code - run[0], code
                continue
            if run[2] and code - run[1] == run[2]:
                run[1] = code
                continue
        out.append([code, code, 0, offset])
    return out


def main():
    source = sys.argv[1]
    table = runs(source)
    print("// Made by scripts/generate/upper_case_table.py from UnicodeData.txt; do not edit.")
    print('#include "engine/upper_case_table.hpp"')
    print()
    print("namespace quellix {")
    print()
    print(f"const std::array<UpperCaseRun, {len(table)}> kUpperCaseRuns{{{{")
    for first, last, step, offset in table:
        # UpperCaseRun keeps a code point in 21 bits and a run's span in 9.
        assert last < 1 << 21 and last - first < 1 << 9, (first, last)
        print(f"    {{0x{first:05X}, 0x{last:05X}, {max(step, 1)}, {offset}}},")
    print("}};")
    print()
    print("}  // namespace quellix")


if __name__ == "__main__":
    main()
