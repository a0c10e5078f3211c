"""End-to-end checks of the ways to play beside the click, in the real window under Xvfb."""

import time
import unittest

import ecran
from ecran import APERCU, BRAVO, PLATEAU, VERT_BRAVO, Jeu


class Jouer(unittest.TestCase):
    def ouvrir(self, jeu):
        wx, wy = jeu.position()
        zone = (wx + PLATEAU[0], wy + PLATEAU[1], 300, 300)
        depart = ecran.plateau_attendu()
        jeu.attendre(lambda i: not i.zone(*zone).differences(depart))
        return zone, depart

    def vers(self, jeu, x, y):
        jeu.vers(PLATEAU[0] + x, PLATEAU[1] + y)

    def test_a_press_drag_release_lands_where_click_move_click_does_and_ctrl_z_takes_it_back(self):
        # The small triangle of layer 2 carried from (170, 95) to (204, 208): at (184, 203) it
        # snaps to (180, 210), on top of the others.
        attendu = ecran.plateau_attendu((2, 90, 150, 4), (6, 180, 210, 24))
        with Jeu() as jeu:
            zone, depart = self.ouvrir(jeu)
            self.vers(jeu, 170, 95)
            time.sleep(0.2)
            jeu.xdotool("mousedown", "1")
            for x, y in ((173, 99), (185, 130), (200, 190), (204, 208)):
                self.vers(jeu, x, y)
                time.sleep(0.05)
            jeu.xdotool("mouseup", "1")
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(attendu))
            glisse = image.zone(*zone)
            self.assertEqual(glisse.differences(attendu), [])

            jeu.xdotool("windowfocus", "--sync", jeu.fenetre)
            jeu.xdotool("key", "ctrl+z")
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(depart))
            self.assertEqual(image.zone(*zone).differences(depart), [], "Ctrl+Z puts it back")

            # The same path with two clicks.
            self.vers(jeu, 170, 95)
            time.sleep(0.2)
            jeu.xdotool("click", "1")
            self.vers(jeu, 190, 150)
            self.vers(jeu, 204, 208)
            time.sleep(0.6)  # two left clicks closer than this would make a double click
            jeu.xdotool("click", "1")
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(glisse))
            self.assertEqual(image.zone(*zone).differences(glisse), [])

    def test_a_problem_solved_from_the_keyboard_alone_opens_the_congratulations(self):
        with Jeu(ecran.dossier_de_problemes("Carre")) as jeu:
            wx, wy = jeu.position()
            apercu = (wx + APERCU[0] + 100, wy + APERCU[1] + 100)
            jeu.attendre(lambda i: i.pixel(*apercu) == (0, 0, 0))
            zone, depart = self.ouvrir(jeu)
            bravo = (wx + BRAVO[0], wy + BRAVO[1])
            jeu.xdotool("windowfocus", "--sync", jeu.fenetre)
            # The small triangle, third layer: two steps right and down, put down; the square
            # is broken.
            jeu.xdotool("key", "Tab", "Tab", "Tab", "Right", "Right", "Down", "r", "space", "Return")
            image = jeu.attendre(lambda i: i.zone(*zone).differences(depart))
            self.assertNotEqual(image.zone(*zone).differences(depart), [])
            self.assertNotEqual(image.pixel(*bravo), VERT_BRAVO)
            # Carried back, turned round to where it was, and put down: solved.
            jeu.xdotool("key", "Left", "Up", "Left", *["r"] * 6, "Return")
            image = jeu.attendre(lambda i: i.pixel(*bravo) == VERT_BRAVO)
            self.assertEqual(image.pixel(*bravo), VERT_BRAVO)
            # And left from the keyboard too.
            jeu.xdotool("key", "Return")
            image = jeu.attendre(lambda i: i.pixel(*bravo) != VERT_BRAVO)
            self.assertNotEqual(image.pixel(*bravo), VERT_BRAVO)

    def test_dragging_the_banner_moves_the_window(self):
        # No window manager under Xvfb: the window follows the pointer itself.
        with Jeu() as jeu:
            zone, depart = self.ouvrir(jeu)
            wx, wy = jeu.position()
            jeu.xdotool("mousemove", str(wx + 100), str(wy + 20))
            time.sleep(0.2)
            jeu.xdotool("mousedown", "1")
            for pas in range(1, 6):
                jeu.xdotool("mousemove", str(wx + 100 - 20 * pas), str(wy + 20 + 10 * pas))
                time.sleep(0.05)
            jeu.xdotool("mouseup", "1")
            ecran.attendre_que(lambda: jeu.position() == (wx - 100, wy + 50))
            self.assertEqual(jeu.position(), (wx - 100, wy + 50))
            # The board moved with it, as it was.
            nx, ny = jeu.position()
            zone = (nx + PLATEAU[0], ny + PLATEAU[1], 300, 300)
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(depart))
            self.assertEqual(image.zone(*zone).differences(depart), [])

