"""The game started in a folder of strangers' files loads no library and no module from it:
its shared libraries come from the system, its modules from its own place, in the build folder
and once installed; and nothing the build makes carries a run path with an empty entry (the
working directory) or a relative one."""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

ZADIMO = FAUX = CONSTRUCTION = None
PROGRAMMES = MODULES = None
LIVRES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "problemes")


def chemins_d_execution(fichier):
    """The entries of the file's RPATH and RUNPATH, or None for a file that is no ELF object."""
    with open(fichier, "rb") as f:
        if f.read(4) != b"\x7fELF":
            return None
    sortie = subprocess.run(["readelf", "-d", fichier], capture_output=True, text=True).stdout
    entrees = []
    for ligne in sortie.splitlines():
        if "(RPATH)" in ligne or "(RUNPATH)" in ligne:
            entrees += ligne.split("[", 1)[1].rsplit("]", 1)[0].split(":")
    return entrees


def attendre(condition, delai=30):
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        if condition():
            return True
        time.sleep(0.1)
    return False


class DossierDeTravail(unittest.TestCase):
    def setUp(self):
        self.racine = tempfile.mkdtemp(prefix="zadimo-bibliotheques-")
        self.addCleanup(shutil.rmtree, self.racine, ignore_errors=True)
        # The folder the game plays in: problems, and what a stranger may slip in beside them.
        self.dossier = os.path.join(self.racine, "problemes")
        os.mkdir(self.dossier)
        for nom in ("Chat.zdp", "Cygne.zdp"):
            shutil.copy(os.path.join(LIVRES, nom), self.dossier)
        for nom in ("zadimo-sons.so", "zadimo-smtp.so"):
            shutil.copy(FAUX, os.path.join(self.dossier, nom))
        self.marques = os.path.join(self.racine, "marques")
        self.env = dict(os.environ, ZADIMO_MARQUES=self.marques,
                        XDG_CONFIG_HOME=os.path.join(self.racine, "config"))

    def charges(self):
        try:
            with open(self.marques) as f:
                return [os.path.realpath(c) for c in f.read().split()]
        except FileNotFoundError:
            return []

    def installer_une_copie(self):
        """The program alone in an installed layout, its modules standing in for by the fake."""
        programme = os.path.join(self.racine, "installe", PROGRAMMES, "zadimo")
        modules = os.path.join(self.racine, "installe", MODULES)
        os.makedirs(os.path.dirname(programme))
        os.makedirs(modules)
        shutil.copy(ZADIMO, programme)
        shutil.copy(FAUX, os.path.join(modules, "zadimo-sons.so"))
        return programme, os.path.realpath(os.path.join(modules, "zadimo-sons.so"))

    def jouer(self, programme, jusqua):
        jeu = subprocess.Popen([programme], cwd=self.dossier, env=self.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            return attendre(lambda: jusqua(jeu.pid))
        finally:
            jeu.send_signal(signal.SIGKILL)
            jeu.wait()

    def test_nothing_the_build_makes_has_an_empty_or_relative_run_path(self):
        vus = set()
        for dossier, sous_dossiers, fichiers in os.walk(CONSTRUCTION):
            sous_dossiers[:] = [d for d in sous_dossiers if d not in ("CMakeFiles", "mesure")]
            for nom in fichiers:
                chemin = os.path.join(dossier, nom)
                if os.path.islink(chemin) or not (nom.endswith(".so") or os.access(chemin, os.X_OK)):
                    continue
                entrees = chemins_d_execution(chemin)
                if entrees is None:
                    continue
                vus.add(os.path.realpath(chemin))
                for entree in entrees:
                    with self.subTest(fichier=chemin, entree=entree):
                        self.assertTrue(entree.startswith("/") or entree.startswith("$ORIGIN/"))
        self.assertIn(os.path.realpath(ZADIMO), vus)

    def test_the_shared_libraries_come_from_the_system_whatever_the_folder_holds(self):
        shutil.copy(FAUX, os.path.join(self.dossier, "libxcb.so.1"))
        for programme in (ZADIMO, self.installer_une_copie()[0]):
            with self.subTest(programme=programme):
                # What the dynamic loader would map, without starting the program.
                sortie = subprocess.run([programme], cwd=self.dossier, capture_output=True,
                                        text=True, env=dict(self.env, LD_TRACE_LOADED_OBJECTS="1"),
                                        timeout=30).stdout
                xcb = [l for l in sortie.splitlines() if "libxcb.so.1 =>" in l]
                self.assertEqual(len(xcb), 1, sortie)
                self.assertIn("=> /", xcb[0])
                self.assertNotIn(self.racine, sortie)

    def test_the_sound_module_comes_from_the_programs_own_place_built_or_installed(self):
        # Built: the real module beside the program is loaded once the window is drawn.
        reel = os.path.join(os.path.dirname(os.path.realpath(ZADIMO)), "modules", "zadimo-sons.so")

        def reel_charge(pid):
            with open(f"/proc/{pid}/maps") as f:
                return reel in f.read()

        self.assertTrue(self.jouer(ZADIMO, reel_charge), "le module des sons ne se charge pas")
        self.assertEqual(self.charges(), [])
        # Installed, with nothing beside the program: the module of the installed layout.
        programme, installe = self.installer_une_copie()
        self.assertTrue(self.jouer(programme, lambda _: self.charges()),
                        "le module des sons ne se charge pas")
        self.assertEqual(self.charges(), [installe])


if __name__ == "__main__":
    arguments = argparse.ArgumentParser()
    arguments.add_argument("--zadimo", required=True)
    arguments.add_argument("--faux", required=True)
    arguments.add_argument("--construction", required=True)
    arguments.add_argument("--modules-installes", required=True)
    options, reste = arguments.parse_known_args()
    ZADIMO, FAUX, CONSTRUCTION = options.zadimo, options.faux, options.construction
    PROGRAMMES, MODULES = options.modules_installes.split(":")
    unittest.main(argv=[sys.argv[0], *reste])
