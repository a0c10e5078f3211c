"""End-to-end check of the board left unfinished: quit with a piece moved, start again, and the
board is as it was left, in the real window under Xvfb."""

import shutil
import tempfile
import time
import unittest

import ecran
from ecran import APERCU, PLATEAU, Jeu


class Reprendre(unittest.TestCase):
    def test_the_board_left_on_quit_is_there_at_the_next_start(self):
        dossier = ecran.dossier_de_problemes("Carre")
        config = tempfile.mkdtemp(prefix="zadimo-e2e-config-")
        self.addCleanup(shutil.rmtree, config, True)
        self.addCleanup(shutil.rmtree, dossier, True)
        depart = ecran.plateau_attendu()
        # The small triangle of layer 2 dragged from (170, 95) to (204, 208): it snaps to
        # (180, 210), on top of the others.
        laisse = ecran.plateau_attendu((2, 90, 150, 4), (6, 180, 210, 24))

        def plateau(jeu):
            wx, wy = jeu.position()
            jeu.attendre(lambda i: i.pixel(wx + APERCU[0] + 100, wy + APERCU[1] + 100) == (0, 0, 0))
            return (wx + PLATEAU[0], wy + PLATEAU[1], 300, 300)

        with Jeu(dossier, config=config) as jeu:
            zone = plateau(jeu)
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(depart))
            self.assertEqual(image.zone(*zone).differences(depart), [], "a first start at the start")
            jeu.vers(PLATEAU[0] + 170, PLATEAU[1] + 95)
            time.sleep(0.2)
            jeu.xdotool("mousedown", "1")
            for x, y in ((173, 99), (185, 130), (200, 190), (204, 208)):
                jeu.vers(PLATEAU[0] + x, PLATEAU[1] + y)
                time.sleep(0.05)
            jeu.xdotool("mouseup", "1")
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(laisse))
            self.assertEqual(image.zone(*zone).differences(laisse), [])
            self.assertEqual(jeu.quitter(), 0)

        with Jeu(dossier, config=config) as jeu:
            zone = plateau(jeu)
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(laisse))
            self.assertEqual(image.zone(*zone).differences(laisse), [], "the board as it was left")
            # Put back in the start position, which shows this problem's figure: nothing is
            # left to keep, and what was kept goes.
            wx, wy = jeu.position()
            jeu.cliquer_sur_ecran(wx + ecran.POSITION_DEPART[0], wy + ecran.POSITION_DEPART[1])
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(depart))
            self.assertEqual(image.zone(*zone).differences(depart), [])
            self.assertEqual(jeu.quitter(), 0)

        with Jeu(dossier, config=config) as jeu:
            zone = plateau(jeu)
            # The preview and a board given back are shown by the same load; a margin all the
            # same, since the start position is on the board before it.
            time.sleep(1)
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(depart))
            self.assertEqual(image.zone(*zone).differences(depart), [])
