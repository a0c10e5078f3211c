"""The one entry point of the end-to-end tests: sets the game, the drawing helper and the
companion in the harness, then runs the tests of one module, or some of them by name as
unittest takes them:

    lancer.py --zadimo build/zadimo --rendu build/tests/e2e/rendu_attendu \
              --outil build/outil/zadimo-outil test_jouer [Jouer.test_…]
"""

import argparse
import importlib
import os
import sys
import unittest

# No compiled copies of the modules left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ecran  # noqa: E402


def main():
    analyse = argparse.ArgumentParser()
    analyse.add_argument("--zadimo", required=True)
    analyse.add_argument("--rendu", required=True)
    analyse.add_argument("--outil", required=True)
    analyse.add_argument("module")
    analyse.add_argument("noms", nargs="*", help="tests of the module, all by default")
    options = analyse.parse_args()
    ecran.ZADIMO, ecran.RENDU = os.path.abspath(options.zadimo), os.path.abspath(options.rendu)
    ecran.OUTIL = os.path.abspath(options.outil)
    module = importlib.import_module(options.module)
    chargeur = unittest.TestLoader()
    tests = (chargeur.loadTestsFromNames(options.noms, module) if options.noms
             else chargeur.loadTestsFromModule(module))
    resultat = unittest.TextTestRunner(verbosity=2).run(tests)
    return 0 if resultat.wasSuccessful() and resultat.testsRun else 1


if __name__ == "__main__":
    sys.exit(main())
