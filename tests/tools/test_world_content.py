"""The world content tool: its layout of JSON, the belt it makes from the layout numbers, and --check."""
import io
import json
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "content")
sys.path.insert(0, os.path.normpath(TOOLS))
sys.argv = [sys.argv[0], "--check", "not-a-folder"]  # importing must not read the command line
import jsonfmt  # noqa: E402
import make_world_content as content  # noqa: E402

LAYOUT = {"floorStep": 5, "floorRootZ": 14, "beltStartZ": 19, "beltEndZ": 10}
PALETTE = {"belt": "#111111", "beltTop": "#222222", "slat": "#333333", "rail": "#444444", "accent": "#555555"}


class JsonLayout(unittest.TestCase):
    CASES = {
        "short node": {"name": "A", "position": [0, 1, 2]},
        "long list": {"name": "B", "children": [{"name": "C%d" % i, "position": [i, 0.5, -i]} for i in range(12)]},
        "deep": {"a": {"b": {"c": [{"d": "x" * 200}], "e": []}, "f": {}}},
        "text": {"comment": "Chinese stays readable: 无法获得窗口", "n": -0.125},
    }

    def test_reads_back_the_same_value(self):
        for name, value in self.CASES.items():
            with self.subTest(name):
                self.assertEqual(json.loads(jsonfmt.text(value)), value)

    def test_short_values_stay_on_one_line_and_long_ones_open_up(self):
        self.assertEqual(jsonfmt.text(self.CASES["short node"]), '{"name": "A", "position": [0, 1, 2]}\n')
        lines = jsonfmt.text(self.CASES["long list"]).splitlines()
        self.assertEqual(len(lines), 12 + 5)  # one line a child, plus the braces, the name and the list's ends
        self.assertTrue(all(len(line) <= jsonfmt.WIDTH for line in lines))
        self.assertIn("无法获得窗口", jsonfmt.text(self.CASES["text"]))


class BeltFromLayout(unittest.TestCase):
    def setUp(self):
        self.belt = content.belt(LAYOUT, PALETTE)

    def test_pieces_join_from_the_start_machine_to_the_last_floor(self):
        beds = [content.find(p, "Bed") for p in content.find(self.belt, "BeltRoot")["children"]]
        spans = [(b["position"][2] + b["components"][0]["size"][2] / 2, b["position"][2] - b["components"][0]["size"][2] / 2)
                 for b in beds]
        self.assertEqual(len(spans), 4)
        self.assertAlmostEqual(spans[0][0], 19)
        for (_, end), (start, _) in zip(spans, spans[1:]):
            self.assertAlmostEqual(end, start)
        self.assertAlmostEqual(spans[-1][1], 10 - 3 * 5)

    def test_each_route_ends_where_its_piece_ends_and_the_finish_stands_at_the_belt_end(self):
        route = content.find(self.belt, "PointRoot")["children"]
        self.assertEqual([r["children"][-1]["position"][2] for r in route], [10, 5, 0, -5])
        finish = content.find(self.belt, "Finish")
        self.assertEqual(finish["template"], "Prefab/World/Finish")
        self.assertEqual(finish["position"], [0, 0, 10])

    def test_slats_stay_on_their_piece(self):
        for piece in content.find(self.belt, "BeltRoot")["children"]:
            bed = content.find(piece, "Bed")
            half = bed["components"][0]["size"][2] / 2
            for slat in content.find(piece, "Slats").get("children", []):
                self.assertLessEqual(abs(slat["position"][2] - bed["position"][2]), half, piece["name"])


class Check(unittest.TestCase):
    def test_names_a_missing_or_changed_file_and_passes_an_unchanged_one(self):
        with tempfile.TemporaryDirectory() as root:
            written = content.Output(root, keep_only=False)
            content.build(written, content.ASSETS)
            again = content.Output(root, keep_only=True)
            content.build(again, content.ASSETS)
            self.assertEqual(again.stale(), [])
            os.remove(os.path.join(root, "Prefab/World/Belt_1.json"))
            with open(os.path.join(root, "Anim/Belt.json"), "a", encoding="utf-8") as f:
                f.write(" ")
            self.assertEqual(again.stale(), ["Anim/Belt.json", "Prefab/World/Belt_1.json"])

    def test_main_reports_stale_files_and_fails(self):
        with tempfile.TemporaryDirectory() as root, redirect_stderr(io.StringIO()) as err:
            self.assertEqual(content.main([root, "--check"]), 1)
        self.assertIn("out of date: assets/Prefab/World/Scenery_2.json", err.getvalue())
        self.assertFalse(os.listdir(root) if os.path.isdir(root) else [])


class HandEditedTemplates(unittest.TestCase):
    # The world's own folders; the building panels' templates (UI/) are written by tools/panels.
    FOLDERS = ["World", "Floor", "Food", "Machine", "Prop", "Item", "Particle", "NPC", "Restaurant"]

    def test_each_opens_with_a_comment(self):
        for folder in (os.path.join(content.ASSETS, "Prefab", f) for f in self.FOLDERS):
            files = [name for name in os.listdir(folder) if name.endswith(".json")]
            for name in files:
                with self.subTest(os.path.join(folder, name)):
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        first = next(iter(json.load(f)))
                    self.assertEqual(first, "comment")


if __name__ == "__main__":
    unittest.main()
