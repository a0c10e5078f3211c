"""The game started on a problem file, as a file manager starts it, in a real X window."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ecran import Image, Jeu  # noqa: E402

ZADIMO = None
RENDU = None

APERCU = (320, 98)
LIVRES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "problemes")
BONS = ["Bateau.zdp", "Chat.zdp", "Cygne.zdp", "Sapin.zdp"]


def apercu(chemin):
    with tempfile.TemporaryDirectory() as dossier:
        sortie = os.path.join(dossier, "attendu.ppm")
        subprocess.run([RENDU, "apercu", chemin, sortie], check=True)
        return Image.depuis_ppm(sortie)


def premier_du_jeu(noms):
    """The problem the game shows first in a fresh folder of pack files that holds no index of
    its own: they are all outside the pack, listed by title alone, and these files are named
    after their plain ASCII titles."""
    return sorted(noms, key=str.lower)[0]


class OuvrirUnFichier(unittest.TestCase):
    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="zadimo-e2e-")
        self.ailleurs = tempfile.mkdtemp(prefix="zadimo-e2e-ailleurs-")
        for dossier in (self.dossier, self.ailleurs):
            self.addCleanup(shutil.rmtree, dossier, ignore_errors=True)
        for nom in BONS:
            shutil.copy(os.path.join(LIVRES, nom), self.dossier)
        self.premier = premier_du_jeu(BONS)

    def fenetres(self, jeu):
        return jeu.xdotool("search", "--onlyvisible", "--classname", "zadimo").split()

    def preview_montre(self, jeu, nom):
        wx, wy = jeu.position()
        zone = (wx + APERCU[0], wy + APERCU[1], 200, 200)
        attendu = apercu(os.path.join(self.dossier, nom))
        ecran = jeu.attendre(lambda i: not i.zone(*zone).differences(attendu))
        return ecran.zone(*zone).differences(attendu)

    def test_the_file_opened_is_the_problem_shown(self):
        # Any file but the one the folder lists first, opened from another folder.
        choisi = [n for n in BONS if n != self.premier][-1]
        self.assertNotEqual(choisi, self.premier)
        with Jeu(ZADIMO, self.ailleurs, [os.path.join(self.dossier, choisi)]) as jeu:
            self.assertEqual(self.preview_montre(jeu, choisi), [])
            time.sleep(0.5)  # room for a box, which must not come
            self.assertEqual(self.fenetres(jeu), [jeu.fenetre])

    def test_a_file_that_cannot_be_shown_is_said_once_and_the_folder_plays(self):
        def notes(chemin):
            with open(chemin, "w") as f:
                f.write("des notes, pas un problème\n")

        def illisible(chemin):
            if os.geteuid() == 0:  # root reads any file whatever its mode, never a folder
                os.mkdir(chemin)
            else:
                shutil.copy(os.path.join(LIVRES, "Chien.zdp"), chemin)
                os.chmod(chemin, 0)

        # Each entry alone in the folder: another one the list cannot read would rightly be
        # reported in a box of its own.
        for nom, faire in (("Absent.zdp", None), ("Illisible.zdp", illisible), ("notes.zdp", notes)):
            if faire:
                faire(os.path.join(self.dossier, nom))
            with self.subTest(nom), Jeu(ZADIMO, self.ailleurs, [os.path.join(self.dossier, nom)]) as jeu:
                fin = time.monotonic() + 20
                while len(self.fenetres(jeu)) < 2 and time.monotonic() < fin:
                    time.sleep(0.1)
                time.sleep(1)  # room for a second box, which must not come
                boites = [f for f in self.fenetres(jeu) if f != jeu.fenetre]
                self.assertEqual(len(boites), 1, "one box says why")
                self.assertEqual(jeu.xdotool("getwindowname", boites[0]).strip(), "Zadimo")
                jeu.xdotool("windowfocus", "--sync", boites[0])
                jeu.xdotool("key", "Return")
                fin = time.monotonic() + 10
                while len(self.fenetres(jeu)) > 1 and time.monotonic() < fin:
                    time.sleep(0.1)
                self.assertEqual(self.fenetres(jeu), [jeu.fenetre])
                # Started in the file's folder all the same, its first problem shown.
                self.assertEqual(self.preview_montre(jeu, self.premier), [])
                self.assertIsNone(jeu.jeu.poll(), "the game still runs")
            chemin = os.path.join(self.dossier, nom)
            if os.path.isdir(chemin):
                os.rmdir(chemin)
            elif os.path.lexists(chemin):
                os.remove(chemin)


if __name__ == "__main__":
    analyse = argparse.ArgumentParser()
    analyse.add_argument("--zadimo", required=True)
    analyse.add_argument("--rendu", required=True)
    options, reste = analyse.parse_known_args()
    ZADIMO, RENDU = options.zadimo, options.rendu
    unittest.main(argv=[sys.argv[0], *reste], verbosity=2)
