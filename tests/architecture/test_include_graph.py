"""tools/include-graph on small source trees: what it lets pass and what it refuses.

usage: test_include_graph.py PATH_OF_INCLUDE_GRAPH
"""

import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

DOC = """# How it is built

| layer | folder | holds |
|---|---|---|
| data | `src/db`, `skilldb::db` | bytes |
| contract | `src/ui`, `skilldb::ui` | controls |
| editor | `src/editor`, `skilldb::editor` | the document |

Inside `src/editor` the folders of its roles stand the same way, lowest first:
`document` < `form` <
`commands`, with the assembly in `src/editor` itself above them all.
"""

# The files of a tree that passes; each case adds or replaces files.
BASE = {
    "db/text.h": "",
    "db/text.cpp": '#include "db/text.h"\n',
    "db/writer.h": '#include "db/text.h"\n',
    "ui/list.h": '#include "db/text.h"\n',
    "editor/document/doc.h": '#include "db/text.h"\n#include "ui/list.h"\n',
    "editor/form/page.cpp": '#include "editor/document/doc.h"\n',
    "editor/commands/save.cpp": '#include "editor/form/page.h"\n#include "editor/document/doc.h"\n',
    "editor/form/page.h": "",
    "editor/skill_editor.cpp": '#include "editor/commands/save.h"\n#include "editor/skill_editor.h"\n',
    "editor/skill_editor.h": '#include <vector>\n#include "generated/version.h"\n',
    "editor/commands/save.h": "",
}


def run(files, doc=DOC):
    with tempfile.TemporaryDirectory() as root:
        base = pathlib.Path(root)
        (base / "docs").mkdir()
        (base / "docs" / "ARCHITECTURE.md").write_text(doc, encoding="utf-8")
        for name, text in files.items():
            path = base / "src" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout, done.stderr


class IncludeGraph(unittest.TestCase):
    def test_a_tree_in_order_passes_and_its_graph_is_printed(self):
        code, out, err = run(BASE)
        self.assertEqual(code, 0, err)
        self.assertIn("ui                 -> db (1)", out)
        self.assertIn("editor/commands    -> editor/document (1), editor/form (1)", out)
        self.assertIn("editor             -> editor/commands (1)", out)
        # The order is the document's: the folders are listed lowest first.
        folders = [line.split()[0] for line in out.splitlines() if "->" in line]
        self.assertEqual(folders, ["db", "ui", "editor/document", "editor/form", "editor/commands", "editor"])

    def test_includes_that_point_the_wrong_way_are_named(self):
        cases = [
            # (what is added, a text the refusal must hold)
            ({"db/up.cpp": '#include "db/text.h"\n#include "ui/list.h"\n'},
             "src/db/up.cpp:2: db includes ui/list.h of ui, which stands above it"),
            ({"editor/document/back.cpp": '#include "editor/form/page.h"\n'},
             "src/editor/document/back.cpp:1: editor/document includes editor/form/page.h"),
            ({"editor/commands/top.cpp": '#include "editor/skill_editor.h"\n'},
             "editor/commands includes editor/skill_editor.h of editor, which stands above it"),
            ({"ui/into_editor.h": '#include "editor/document/doc.h"\n'},
             "src/ui/into_editor.h:1: ui includes"),
            # Two files of a folder that need each other, through their sources.
            ({"db/reader.h": "", "db/reader.cpp": '#include "db/writer.h"\n',
              "db/writer.cpp": '#include "db/reader.h"\n'},
             "a cycle between db/reader, db/writer"),
            # A longer cycle through three headers.
            ({"ui/a.h": '#include "ui/b.h"\n', "ui/b.h": '#include "ui/c.h"\n', "ui/c.h": '#include "ui/a.h"\n'},
             "a cycle between ui/a, ui/b, ui/c"),
            # An include spelt from the file's own folder counts as well.
            ({"db/near.cpp": '#include "../ui/list.h"\n'}, "src/db/near.cpp:1: db includes ui/list.h of ui"),
            ({"ui/d.h": '#include "e.h"\n', "ui/e.h": '#include "d.h"\n'}, "a cycle between ui/d, ui/e"),
            # A folder, or a part of one, that the order does not name.
            ({"tools/x.cpp": '#include "db/text.h"\n'}, "its folder tools has no place in the order"),
            ({"editor/listeners/feed.cpp": ""}, "its folder editor/listeners has no place in the order"),
        ]
        for added, expected in cases:
            with self.subTest(expected=expected):
                code, _, err = run({**BASE, **added})
                self.assertEqual(code, 1, err)
                self.assertIn(expected, err)

    def test_a_header_and_its_source_are_one_file(self):
        code, _, err = run({**BASE, "db/pair.h": '#include "db/text.h"\n', "db/pair.cpp": '#include "db/pair.h"\n'})
        self.assertEqual(code, 0, err)

    def test_a_document_without_the_layers_table_is_refused(self):
        code, _, err = run(BASE, doc="# How it is built\n\nNo table here.\n")
        self.assertEqual(code, 1)
        self.assertIn("no layers table", err)


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
