"""A contact test beside a program that holds the debugger's port in the
network that the test is started from: run in a network namespace of its own,
it passes and the holder hears nothing; run where no namespace is made, it
fails at once, naming the port and its holder."""

import os
import socket
import subprocess
import sys
import unittest

from debugger_stream import HOST, PORT
from pollenwing import DEADLINE, SOURCE

OWN_NETWORK = os.path.join(SOURCE, "tests", "support", "own_network.py")
CONTACT_TEST = [sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "test_contacts.py"),
                "ContactsTest.test_a_bee_flown_into_the_lawn_slides_along_it"]


# Holding the port anywhere else would take it from every other program.
@unittest.skipUnless(os.environ.get("POLLENWING_NETWORK") == "own", "runs only in a network of its own")
class OwnNetworkTest(unittest.TestCase):
    def setUp(self):
        # Listens and never accepts: a connection would wait in its queue.
        self.holder = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.addCleanup(self.holder.close)
        self.holder.bind((HOST, PORT))
        self.holder.listen(8)
        self.holder.setblocking(False)

    def run_contact_test(self, **environment):
        return subprocess.run([sys.executable, OWN_NETWORK, *CONTACT_TEST], env={**os.environ, **environment},
                              capture_output=True, text=True, timeout=DEADLINE)

    def test_in_a_network_of_its_own_a_contact_test_passes_and_the_holder_hears_nothing(self):
        run = self.run_contact_test()
        self.assertEqual(run.returncode, 0, run.stderr)
        with self.assertRaises(BlockingIOError):
            self.holder.accept()

    def test_where_no_namespace_is_made_a_contact_test_fails_at_once_naming_the_holder(self):
        run = self.run_contact_test(POLLENWING_NO_NAMESPACE="1")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("no network namespace of its own (POLLENWING_NO_NAMESPACE=1)", run.stderr)
        self.assertRegex(run.stderr, r"127\.0\.0\.1:5425, the game's debugger port, is held by pid %d \([^)]*"
                         r"test_own_network\.py" % os.getpid())


if __name__ == "__main__":
    unittest.main()
