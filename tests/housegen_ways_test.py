"""The placement sets' planned playthrough counts a place reached by the ladder, the window, the
crawl hole or the winch as reachable only when the house builds that way.

Run by ctest: python3 tests/housegen_ways_test.py"""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from housegen import house, placement as PL  # noqa: E402

BUILT, _ = house.build()


def without(b, name, cls):
    """Takes the behaviour `cls` off the objects named `name`; returns what it took, to put back."""
    taken = []
    for r in b.roots:
        for n in r.walk():
            if n.name == name:
                taken += [(n, c) for c in n.comps if c["type"] == cls]
                n.comps = [c for c in n.comps if c["type"] != cls]
    return taken


class Ways(unittest.TestCase):
    def test_places_off_the_walking_floors_need_their_way(self):
        for slot, way in (("attic_floor", "ladder"), ("attic_box", "ladder"), ("yard_stump", "window"),
                          ("driveway_barrel", "window"), ("yard_well_bucket", "window"), ("storage_crate", "crawl"),
                          ("garage_bench", None), ("balcony_corner", None), ("sewer_ledge", None), ("kitchen_drawer1", None)):
            with self.subTest(slot=slot):
                self.assertEqual(PL.way_to(BUILT.slots[slot].pos), way)
        self.assertIn("winch", PL.needs_of(BUILT.slots["yard_well_bucket"]))

    def test_the_house_builds_every_way_and_each_counts_only_while_its_behaviours_are_there(self):
        self.assertEqual(PL.ways_built(BUILT), {"ladder", "window", "crawl", "winch"})
        for way, name, cls in (("ladder", "StegeController", "PlayerclimbLadder"), ("ladder", "LadderTop", "UpFromLadder"),
                               ("window", "WindowController", "PlayerWindowController"), ("window", "CanJumpIn", "CanJumpIn"),
                               ("crawl", "CrawlHole", "crawlHoleTrigger"), ("winch", "StopRopeTrigger", "stopRopeTrigger")):
            with self.subTest(way=way, missing=cls):
                taken = without(BUILT, name, cls)
                try:
                    self.assertTrue(taken)
                    self.assertNotIn(way, PL.ways_built(BUILT))
                finally:
                    for n, c in taken:
                        n.comps.append(c)
        self.assertEqual(PL.ways_built(BUILT), {"ladder", "window", "crawl", "winch"})

    def test_without_a_way_its_places_are_not_taken(self):
        # Set 2 keeps the hand wheel on the attic floor, set 3 behind the crawl hole; set 1 the door
        # handle in the attic and the spark plug in the well's bucket, out in the yard.
        for n, ways, lost in ((2, {"window", "crawl", "winch"}, "burWheel"), (3, {"ladder", "window", "winch"}, "burWheel"),
                              (1, {"window", "crawl", "winch"}, "handle"), (1, {"ladder", "crawl", "winch"}, "sparkPlug"),
                              (1, {"ladder", "window", "crawl"}, "sparkPlug")):
            with self.subTest(set=n, ways=sorted(ways)):
                _, held = PL.reachable(BUILT, PL.SETS[n], {"base"}, True, ways)
                self.assertNotIn(lost, held)
                _, held = PL.reachable(BUILT, PL.SETS[n], {"base"}, True)
                self.assertIn(lost, held)


if __name__ == "__main__":
    unittest.main()
