"""End-to-end check of the problem chooser in the real window under Xvfb: the progress it shows
is the one kept across a restart of the program."""

import os
import shutil
import tempfile
import unittest

import ecran
from ecran import APERCU, BRAVO, RETOUR_BRAVO, VERT_BRAVO, Jeu

# The chooser, centred on the 1280 x 1024 screen, and its grid of thumbnails below the heading
# of the only family.
CHOIX = ((1280 - 600) // 2, (1024 - 468) // 2)
GRILLE = (CHOIX[0] + 8, CHOIX[1] + 42 + 30, 584, 378 - 30)
FOND = (0, 91, 0)
JAUNE = (255, 255, 0)


def jaunes(image, x, y, largeur, hauteur):
    return [(i, j) for j in range(y, y + hauteur) for i in range(x, x + largeur)
            if image.pixel(i, j) == JAUNE]


class Choisir(unittest.TestCase):
    def ouvrir_le_choix(self, jeu):
        """F2, then the current problem's cell as the chooser frames it in yellow: x, y, w, h."""
        jeu.xdotool("windowfocus", "--sync", jeu.fenetre)
        jeu.xdotool("key", "F2")
        image = jeu.attendre(lambda i: i.pixel(CHOIX[0] + 4, CHOIX[1] + 200) == FOND)
        self.assertEqual(image.pixel(CHOIX[0] + 4, CHOIX[1] + 200), FOND, "the chooser opens")
        image = jeu.attendre(lambda i: jaunes(i, *GRILLE))
        points = jaunes(image, *GRILLE)
        self.assertTrue(points, "the current problem is framed")
        x0, y0 = min(p[0] for p in points), min(p[1] for p in points)
        x1, y1 = max(p[0] for p in points), max(p[1] for p in points)
        return image, (x0, y0, x1 - x0 + 1, y1 - y0 + 1)

    def fermer_le_choix(self, jeu):
        jeu.xdotool("key", "Escape")
        jeu.attendre(lambda i: i.pixel(CHOIX[0] + 4, CHOIX[1] + 200) != FOND)

    def test_a_solve_shows_in_the_chooser_after_a_restart_and_follows_a_renamed_copy(self):
        dossier = ecran.dossier_de_problemes("Carre")
        config = tempfile.mkdtemp(prefix="zadimo-e2e-config-")
        self.addCleanup(shutil.rmtree, config, True)
        self.addCleanup(shutil.rmtree, dossier, True)

        with Jeu(dossier, config=config) as jeu:
            wx, wy = jeu.position()
            jeu.attendre(lambda i: i.pixel(wx + APERCU[0] + 100, wy + APERCU[1] + 100) == (0, 0, 0))
            image, (x, y, l, h) = self.ouvrir_le_choix(jeu)
            # Inside the frame, not a yellow pixel: no tick, no move count.
            self.assertEqual(jaunes(image, x + 3, y + 3, l - 6, h - 6), [])
            self.fermer_le_choix(jeu)

            # Solved from the keyboard in two moves, as in the keyboard's own check.
            bravo = (wx + BRAVO[0], wy + BRAVO[1])
            jeu.xdotool("windowfocus", "--sync", jeu.fenetre)
            jeu.xdotool("key", "Tab", "Tab", "Tab", "Right", "Right", "Down", "r", "space", "Return")
            jeu.xdotool("key", "Left", "Up", "Left", *["r"] * 6, "Return")
            image = jeu.attendre(lambda i: i.pixel(*bravo) == VERT_BRAVO)
            self.assertEqual(image.pixel(*bravo), VERT_BRAVO)
            jeu.cliquer_sur_ecran(wx + RETOUR_BRAVO[0], wy + RETOUR_BRAVO[1])
            jeu.attendre(lambda i: i.pixel(*bravo) != VERT_BRAVO)
            self.assertEqual(jeu.quitter(), 0)

        # The record follows the figure, not the file.
        os.rename(os.path.join(dossier, "Carre.zdp"), os.path.join(dossier, "Copie.zdp"))
        with Jeu(dossier, config=config) as jeu:
            image, (x, y, l, h) = self.ouvrir_le_choix(jeu)
            # The tick at the thumbnail's top right corner, the move count under the title.
            dedans = jaunes(image, x + 3, y + 3, l - 6, h - 6)
            self.assertGreater(len([p for p in dedans if p[1] < y + h // 2]), 50, "the tick")
            self.assertGreater(len([p for p in dedans if p[1] > y + h - 24]), 10, "the move count")

