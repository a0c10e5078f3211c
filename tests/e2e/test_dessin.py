"""End-to-end checks of the drawing mode in the real window under Xvfb: a figure painted with
the mouse, built by the seven pieces, and a drawing left with Escape."""

import time
import unittest

import ecran
from ecran import APERCU, PLATEAU, Jeu

VERT = (0, 128, 0)  # the board's green, and the empty preview's
NOIR = (0, 0, 0)
# One point inside each of a cell's four triangles, from its top-left pixel: the points the
# game's own check reads.
POINTS_DES_QUARTS = ((7, 3), (11, 7), (7, 11), (3, 7))
# The square of eight cells a side, from cell (1, 11): beside the start square, which it
# overlaps by two cells by two, so that laying the pieces on it moves them all.
CARRE = (1, 11, 8, 8)


class Dessin(unittest.TestCase):
    def ouvrir(self, jeu):
        wx, wy = jeu.position()
        zone = (wx + PLATEAU[0], wy + PLATEAU[1], 300, 300)
        depart = ecran.plateau_attendu()
        image = jeu.attendre(lambda i: not i.zone(*zone).differences(depart))
        self.assertEqual(image.zone(*zone).differences(depart), [])
        jeu.xdotool("windowfocus", "--sync", jeu.fenetre)
        return zone, depart

    def vers(self, jeu, x, y):
        jeu.vers(PLATEAU[0] + x, PLATEAU[1] + y)
        time.sleep(0.03)

    def glisser(self, jeu, points, bouton="1"):
        """A drag through board points, the button held, at a hand's pace."""
        self.vers(jeu, *points[0])
        jeu.xdotool("mousedown", bouton)
        for point in points[1:]:
            self.vers(jeu, *point)
        jeu.xdotool("mouseup", bouton)

    def peindre(self, jeu, colonne, ligne, largeur, hauteur):
        """Paints the cells in one drag, back and forth along each row above and below its
        middle line, as a player fills a shape."""
        gauche, droite = colonne * 15 + 1, (colonne + largeur) * 15 - 2
        points = []
        for l in range(ligne, ligne + hauteur):
            depuis, vers = (gauche, droite) if (l - ligne) % 2 == 0 else (droite, gauche)
            points += [(depuis, l * 15 + 3), (vers, l * 15 + 3), (vers, l * 15 + 11),
                       (depuis, l * 15 + 11)]
        self.glisser(jeu, points)

    def test_f3_a_drag_that_paints_the_square_and_enter_lay_the_seven_pieces_on_it(self):
        colonne, ligne, largeur, hauteur = CARRE
        attendu = ecran.plateau_construit("ffffffff\n" * 8, colonne, ligne)
        with Jeu() as jeu:
            zone, depart = self.ouvrir(jeu)
            jeu.xdotool("key", "F3")
            # The grid instead of the pieces: a point of the start square shows the board.
            dans_le_depart = (12 * 15 + 7, 7 * 15 + 3)
            image = jeu.attendre(lambda i: i.zone(*zone).pixel(*dans_le_depart) == VERT)
            self.assertEqual(image.zone(*zone).pixel(*dans_le_depart), VERT)

            self.peindre(jeu, *CARRE)
            coin = (colonne * 15 + 7, ligne * 15 + 3)
            image = jeu.attendre(lambda i: i.zone(*zone).pixel(*coin) == NOIR)
            self.assertEqual(image.zone(*zone).pixel(*coin), NOIR)

            jeu.xdotool("key", "Return")
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(attendu))
            plateau = image.zone(*zone)
            self.assertEqual(plateau.differences(attendu), [])
            # Read on the screen alone: a piece on every triangle of the painted cells, the
            # board's green on every other one.
            ecarts = []
            for c in range(20):
                for l in range(20):
                    dedans = colonne <= c < colonne + largeur and ligne <= l < ligne + hauteur
                    for dx, dy in POINTS_DES_QUARTS:
                        couleur = plateau.pixel(c * 15 + dx, l * 15 + dy)
                        if (couleur != VERT) != dedans:
                            ecarts.append((c, l, dx, dy, couleur))
            self.assertEqual(ecarts, [])

            # Undo takes the laid pieces back to the start square.
            jeu.xdotool("key", "ctrl+z")
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(depart))
            self.assertEqual(image.zone(*zone).differences(depart), [])

    def test_escape_with_a_half_drawn_figure_gives_the_board_back_unchanged(self):
        with Jeu() as jeu:
            zone, depart = self.ouvrir(jeu)
            wx, wy = jeu.position()
            apercu = (wx + APERCU[0] + 100, wy + APERCU[1] + 100)
            jeu.xdotool("key", "F3")
            self.glisser(jeu, [(20, 20), (100, 20), (100, 140), (160, 140)])
            # The right button takes part of it away again.
            self.glisser(jeu, [(60, 20), (100, 20)], bouton="3")
            image = jeu.attendre(lambda i: i.zone(*zone).pixel(22, 18) == NOIR)
            self.assertEqual(image.zone(*zone).pixel(22, 18), NOIR)
            self.assertEqual(image.zone(*zone).pixel(82, 18), VERT)
            self.assertNotEqual(image.pixel(*apercu), VERT, "the panel covers the preview")

            jeu.xdotool("key", "Escape")
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(depart))
            self.assertEqual(image.zone(*zone).differences(depart), [])
            self.assertEqual(image.pixel(*apercu), VERT)


if __name__ == "__main__":
    unittest.main()
