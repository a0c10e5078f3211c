"""The game, at its start, removes the temporary files that writes of its own, killed half-way,
left beside its settings and in its folder of problems: old ones only, and only its own names."""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

ZADIMO = None
LIVRES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "problemes")


class RestesDEcriture(unittest.TestCase):
    def test_old_leftovers_of_the_games_writes_go_at_start_and_nothing_else(self):
        racine = tempfile.mkdtemp(prefix="zadimo-restes-")
        self.addCleanup(shutil.rmtree, racine, ignore_errors=True)
        dossier = os.path.join(racine, "problemes")
        reglages = os.path.join(racine, "config", "zadimo")
        os.makedirs(dossier)
        os.makedirs(reglages)
        shutil.copy(os.path.join(LIVRES, "Chat.zdp"), dossier)
        il_y_a_une_heure = time.time() - 3600
        vieux = [os.path.join(reglages, "zadimo.ini.pcJpVE"),
                 os.path.join(dossier, ".Chat.zdp.aB3xYz")]
        gardes = [os.path.join(reglages, "zadimo.ini.Ab12Cd"),    # being written right now
                  os.path.join(dossier, ".Cygne.zdp.Qw12Er"),     # being written right now
                  os.path.join(dossier, "notes.ini.pcJpVE")]      # not a name of the game's
        for chemin in vieux + gardes:
            with open(chemin, "w") as f:
                f.write("moitié")
        for chemin in vieux + gardes[2:]:
            os.utime(chemin, (il_y_a_une_heure, il_y_a_une_heure))
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(racine, "config"))
        jeu = subprocess.Popen([ZADIMO], cwd=dossier, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        try:
            fin = time.monotonic() + 30
            while any(map(os.path.exists, vieux)) and time.monotonic() < fin:
                time.sleep(0.1)
            self.assertEqual([c for c in vieux if os.path.exists(c)], [])
            self.assertEqual([c for c in gardes if not os.path.exists(c)], [])
        finally:
            jeu.send_signal(signal.SIGKILL)
            jeu.wait()


if __name__ == "__main__":
    arguments = argparse.ArgumentParser()
    arguments.add_argument("--zadimo", required=True)
    options, reste = arguments.parse_known_args()
    ZADIMO = options.zadimo
    unittest.main(argv=[sys.argv[0], *reste])
