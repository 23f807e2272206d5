#!/usr/bin/env python3
"""The launcher holds nothing of the editor's layers: it links the single instance,
Qt's texts and its own library, so that finding a running editor or asking for a
folder never carries the editor, the checker or their translations along.

usage: test_launcher_links.py LAUNCHER
Fails, naming what it found, when the program defines a symbol of a namespace of
the editor's layers or the checker's translations.
"""

import re
import subprocess
import sys

# Namespaces of the layers below the program that the launcher has no use for.
FOREIGN = re.compile(r"\b(db|ui|journal|editor|check|view|app)::")
CHECKER_TRANSLATIONS = "skilldb_check_translations"


def defined_symbols(program):
    out = subprocess.run(["nm", "--demangle", "--defined-only", program], check=True,
                         capture_output=True, text=True).stdout
    return [line.split(" ", 2)[-1] for line in out.splitlines() if line.strip()]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    symbols = defined_symbols(sys.argv[1])
    if not symbols:
        sys.exit(f"{sys.argv[1]}: no symbols to look at (stripped?)")
    found = sorted({s for s in symbols if FOREIGN.search(s) or CHECKER_TRANSLATIONS in s})
    if found:
        print(f"{sys.argv[1]} holds {len(found)} symbols of the editor's layers, for example:")
        print("\n".join("  " + s for s in found[:20]))
        return 1
    print(f"{sys.argv[1]}: {len(symbols)} symbols, none of the editor's layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
