"""The house generator's check of the components it writes, against the build's class tables.

Run by ctest: python3 tests/housegen_classes_test.py CLASSES_JSON"""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from housegen import classes  # noqa: E402
from housegen.core import Node, comp  # noqa: E402

TABLES = None


class ComponentCheck(unittest.TestCase):
    def test_each_fault_names_the_file_the_object_and_the_field(self):
        cases = [
            (comp("BoxCollider", size=[1, 2, 1], isTrigger=True, enabled=False), []),
            (comp("Footsteps", headBob="Player/Bob", footstepWater=["stepWater1"], day2=True), []),
            (comp("BoxColider", size=[1, 1, 1]), ['BoxColider: unknown component or behaviour "BoxColider"']),
            (comp("BoxCollider", trigger=True), ["BoxCollider.trigger: unknown field"]),
            (comp("BoxCollider", size=[1, 2]), ["BoxCollider.size: expected a list of 3 numbers, not [1, 2]"]),
            (comp("BoxCollider", isTrigger=1), ["BoxCollider.isTrigger: expected true or false, not 1"]),
            (comp("BoxCollider", enabled="yes"), ['BoxCollider.enabled: expected true or false, not "yes"']),
            (comp("Footsteps", headBob=3), ["Footsteps.headBob: expected an object path, not 3"]),
            (comp("Footsteps", footstepWater=["a", 2]), ["Footsteps.footstepWater: element 1: expected the name of a sound, not 2"]),
            (comp("Footsteps", footstepWater="a"), ["Footsteps.footstepWater: expected a list"]),
        ]
        for entry, expected in cases:
            with self.subTest(entry=entry):
                root = Node("Root")
                root.sub("Child").sub("Leaf", comps=[entry])
                self.assertEqual(classes.tree_errors(TABLES, "Scene.json", [root]),
                                 [f"Scene.json: Root/Child/Leaf: {e}" for e in expected])

    def test_same_named_siblings_and_template_sets_are_told_apart(self):
        root = Node("Root")
        root.sub("Door")
        root.sub("Door", template="Drawer", sets={"Front": {"Rigidbody": {"kinematic": True}}},
                 comps=[comp("Light", kind="spot")])
        self.assertEqual(classes.tree_errors(TABLES, "templates/X.json", [root]), [
            "templates/X.json: Root/Door[2]: Light.kind: unknown field",
            'templates/X.json: Root/Door[2]/Front: Rigidbody.kinematic: unknown field (in "set")',
        ])


if __name__ == "__main__":
    TABLES = classes.load(sys.argv.pop(1))
    unittest.main()
