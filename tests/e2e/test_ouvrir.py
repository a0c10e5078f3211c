"""The game started on a problem file, as a file manager starts it, in a real X window."""

import os
import shutil
import tempfile
import time
import unittest

import ecran
from ecran import APERCU, LIVRES, Jeu

BONS = ["Bateau.zdp", "Chat.zdp", "Cygne.zdp", "Sapin.zdp"]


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

    def preview_montre(self, jeu, nom):
        wx, wy = jeu.position()
        zone = (wx + APERCU[0], wy + APERCU[1], 200, 200)
        attendu = ecran.apercu(os.path.join(self.dossier, nom))
        image = jeu.attendre(lambda i: not i.zone(*zone).differences(attendu))
        return image.zone(*zone).differences(attendu)

    def test_the_file_opened_is_the_problem_shown(self):
        # Any file but the one the folder lists first, opened from another folder.
        choisi = [n for n in BONS if n != self.premier][-1]
        self.assertNotEqual(choisi, self.premier)
        with Jeu(self.ailleurs, [os.path.join(self.dossier, choisi)]) as jeu:
            self.assertEqual(self.preview_montre(jeu, choisi), [])
            time.sleep(0.5)  # room for a box, which must not come
            self.assertEqual(jeu.fenetres(), [jeu.fenetre])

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
            with self.subTest(nom), Jeu(self.ailleurs, [os.path.join(self.dossier, nom)]) as jeu:
                ecran.attendre_que(lambda: len(jeu.fenetres()) >= 2, delai=20)
                time.sleep(1)  # room for a second box, which must not come
                boites = [f for f in jeu.fenetres() if f != jeu.fenetre]
                self.assertEqual(len(boites), 1, "one box says why")
                self.assertEqual(jeu.xdotool("getwindowname", boites[0]).strip(), "Zadimo")
                jeu.xdotool("windowfocus", "--sync", boites[0])
                jeu.xdotool("key", "Return")
                ecran.attendre_que(lambda: len(jeu.fenetres()) <= 1)
                self.assertEqual(jeu.fenetres(), [jeu.fenetre])
                # Started in the file's folder all the same, its first problem shown.
                self.assertEqual(self.preview_montre(jeu, self.premier), [])
                self.assertIsNone(jeu.jeu.poll(), "the game still runs")
            chemin = os.path.join(self.dossier, nom)
            if os.path.isdir(chemin):
                os.rmdir(chemin)
            elif os.path.lexists(chemin):
                os.remove(chemin)


    def test_a_file_named_like_a_qt_option_is_the_games_to_open(self):
        # Named as Qt's own options, given as a file manager gives them, "--" or not: each is a
        # file the game opens, never an option Qt acts on ("-stylesheet=F" would read F).
        for nom, avant in (("-style=fusion.zdp", []), ("-stylesheet=Chat.zdp", ["--"]),
                           ("-reverse.zdp", [])):
            with self.subTest(nom):
                chemin = os.path.join(self.dossier, nom)
                shutil.copy(os.path.join(LIVRES, "Chat.zdp"), chemin)
                with Jeu(self.dossier, [*avant, nom]) as jeu:
                    self.assertEqual(self.preview_montre(jeu, nom), [])
                    time.sleep(0.5)  # room for a box, which must not come
                    self.assertEqual(jeu.fenetres(), [jeu.fenetre])
                os.remove(chemin)
        # Not problem files by their names: the game says so of each, by name, in its own box.
        for nom, avant in (("-reverse", ["--"]), ("-platform", []), ("-geometry", ["--"])):
            with self.subTest(nom):
                chemin = os.path.join(self.dossier, nom)
                shutil.copy(os.path.join(LIVRES, "Chat.zdp"), chemin)
                with Jeu(self.dossier, [*avant, nom]) as jeu:
                    ecran.attendre_que(lambda: len(jeu.fenetres()) >= 2, delai=20)
                    boites = [f for f in jeu.fenetres() if f != jeu.fenetre]
                    self.assertEqual(len(boites), 1, "one box says why")
                    self.assertEqual(jeu.xdotool("getwindowname", boites[0]).strip(), "Zadimo")
                    self.assertIsNone(jeu.jeu.poll(), "the game still runs")
                os.remove(chemin)
