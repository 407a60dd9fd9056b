"""The house generator's check of the components it writes, against the build's class tables.

Run by ctest: python3 tests/housegen_classes_test.py CLASSES_JSON"""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from housegen import classes  # noqa: E402
from housegen.core import Build, Node, comp  # noqa: E402
from housegen.templates import instance  # noqa: E402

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


class BuildRecords(unittest.TestCase):
    """One run's records refuse a name made twice and an instance of a template never made."""

    def test_faults_in_a_build_are_refused_with_the_name(self):
        def twice(make):
            b = Build()
            make(b)
            make(b)

        cases = [
            ("template", lambda: twice(lambda b: b.template(Node("Drawer"))), ValueError, "template Drawer made twice"),
            ("slot", lambda: twice(lambda b: b.slot("safe", [0, 0, 0])), ValueError, "slot safe made twice"),
            ("refer", lambda: twice(lambda b: b.refer("door1", Node("Door"))), ValueError, "door1 referred twice"),
            ("roots", lambda: Build().set_roots([Node("House"), Node("Player"), Node("House")]), ValueError,
             "two roots of the scene are named House"),
        ]
        for name, run, error, message in cases:
            with self.subTest(name):
                with self.assertRaises(error) as caught:
                    run()
                self.assertIn(message, str(caught.exception))

    def test_an_instance_must_name_a_template_of_the_build(self):
        b = Build()
        b.template(Node("Drawer"))
        house = Node("House")
        house.sub("Kitchen").add(instance("Drawer", "Loda1"), instance("Drawr", "Loda2"))
        b.set_roots([house])
        with self.assertRaises(KeyError) as caught:
            b.check_instances()
        self.assertIn("House/Kitchen/Loda2: no template Drawr", str(caught.exception))
        b.template(Node("Drawr"))
        b.check_instances()


if __name__ == "__main__":
    TABLES = classes.load(sys.argv.pop(1))
    unittest.main()
