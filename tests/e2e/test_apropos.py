"""End-to-end check of the about window under Xvfb: its credits scroll in the real window."""

import time
import unittest

from ecran import ECRAN, Jeu

TAILLE = (305, 201)
APROPOS = ((ECRAN[0] - TAILLE[0]) // 2, (ECRAN[1] - TAILLE[1]) // 2)  # centred on the screen
PANNEAU = (8, 8, 289, 161)  # P1, inside the window
BAIDE = (272 + 192 + 12, 8 + 1 + 12)  # centre of "?" in the main window
FERMER = (208 + 36, 176 + 8)
SARCELLE = (0, 128, 128)


def jaune(pixel):
    r, g, b = pixel
    return r > 200 and g > 200 and b < 80


def lignes_jaunes(image):
    return [y for y in range(image.hauteur) if any(jaune(image.pixel(x, y)) for x in range(image.largeur))]


def decalage_vers_le_haut(avant, apres):
    """The even d for which `apres` is `avant` moved up by d pixels, or None."""
    largeur = avant.largeur * 3
    for d in range(2, avant.hauteur // 2, 2):
        if all(apres.rgb[y * largeur:(y + 1) * largeur] == avant.rgb[(y + d) * largeur:(y + d + 1) * largeur]
               for y in range(avant.hauteur - d)):
            return d
    return None


class FenetreApropos(unittest.TestCase):
    def test_the_credits_scroll_up_until_fermer_closes_the_window(self):
        with Jeu() as jeu:
            wx, wy = jeu.position()
            fond = (APROPOS[0] + 4, APROPOS[1] + 185)
            jeu.cliquer_sur_ecran(wx + BAIDE[0], wy + BAIDE[1])
            image = jeu.attendre(lambda i: i.pixel(*fond) == SARCELLE)
            self.assertEqual(image.pixel(*fond), SARCELLE)
            self.assertEqual(image.pixel(APROPOS[0], APROPOS[1]), (0, 0, 0))  # the frame

            panneau = (APROPOS[0] + PANNEAU[0], APROPOS[1] + PANNEAU[1], PANNEAU[2], PANNEAU[3])
            # The text starts below the panel: wait until a good part of it has come in.
            jeu.attendre(lambda i: len(lignes_jaunes(i.zone(*panneau))) > 20, delai=15.0)
            debut = time.monotonic()
            avant = jeu.capture().zone(*panneau)
            # Until it has moved by a few steps of 2 pixels.
            image = jeu.attendre(lambda i: (decalage_vers_le_haut(avant, i.zone(*panneau)) or 0) >= 6)
            duree = time.monotonic() - debut
            apres = image.zone(*panneau)
            self.assertTrue(lignes_jaunes(avant))
            self.assertNotEqual(avant.differences(apres), [])
            # The very same picture, moved up by 2 pixels a step, a step every 50 ms at most.
            d = decalage_vers_le_haut(avant, apres)
            self.assertIsNotNone(d)
            self.assertLessEqual(d, 2 * (duree / 0.05 + 1))

            jeu.cliquer_sur_ecran(APROPOS[0] + FERMER[0], APROPOS[1] + FERMER[1])
            image = jeu.attendre(lambda i: i.pixel(*fond) != SARCELLE)
            self.assertNotEqual(image.pixel(*fond), SARCELLE)

            # The game goes on, and ends cleanly with "Quitter".
            self.assertEqual(jeu.quitter(), 0)

