"""End-to-end checks of the solver in the real window under Xvfb: a build that covers the figure
wins whichever way its pieces lie, and H outlines a piece where the hint puts it."""

import json
import os
import shutil
import subprocess
import tempfile
import unittest

import ecran
from ecran import BRAVO, LIVRES, PLATEAU, VERT_BRAVO, Jeu

TRIANGLE = "Triangle.zdp"
GRAND_TRIANGLE = 1  # genre
# The first and last image of each genre, as the catalogue numbers them.
IMAGES = {1: (0, 7), 2: (8, 15), 3: (24, 31), 4: (16, 23), 5: (32, 33)}
# The start square, layer by layer: x, y, image.
DEPART = [(90, 90, 13), (120, 90, 33), (150, 90, 24), (90, 120, 17), (120, 120, 26), (150, 90, 6),
          (90, 150, 4)]
PAS = 15


def genre(image):
    return next(g for g, (premiere, derniere) in IMAGES.items() if premiere <= image <= derniere)


def outil(*arguments):
    return subprocess.run([ecran.OUTIL, *arguments], check=True, capture_output=True,
                          text=True).stdout


def dossier_triangle():
    dossier = tempfile.mkdtemp(prefix="zadimo-e2e-")
    shutil.copy(os.path.join(LIVRES, TRIANGLE), dossier)
    return dossier


def touches_pour(construction):
    """The keys that lay each piece of the start square where `construction` (placements
    [image, x, y]) has one of its kind: Tab to the piece's layer, "r" to turn it to the image
    (the first key picks it up), the arrows by whole grid steps, Enter to put it down. A piece
    picked up trades layers with the top one, and stays chosen."""
    couches = [{"x": x, "y": y, "image": image, "piece": i}
               for i, (x, y, image) in enumerate(DEPART)]
    libres = list(range(len(DEPART)))
    choisie = -1
    touches = []
    for image, x, y in construction:
        piece = next(p for p in libres if genre(DEPART[p][2]) == genre(image))
        libres.remove(piece)
        couche = next(i for i, c in enumerate(couches) if c["piece"] == piece)
        c = couches[couche]
        premiere, derniere = IMAGES[genre(image)]
        tours = (c["image"] - image) % (derniere - premiere + 1)
        dx, dy = (x - c["x"]) // PAS, (y - c["y"]) // PAS
        if not tours and not dx and not dy:
            continue
        touches += ["Tab"] * ((couche - choisie) % len(couches) if choisie >= 0 else couche + 1)
        touches += ["r"] * tours
        touches += ["Right" if dx > 0 else "Left"] * abs(dx)
        touches += ["Down" if dy > 0 else "Up"] * abs(dy)
        touches.append("Return")
        c.update(x=x, y=y, image=image)
        couches[couche], couches[-1] = couches[-1], couches[couche]
        choisie = len(couches) - 1
    return touches


class Solveur(unittest.TestCase):
    def setUp(self):
        self.dossier = dossier_triangle()
        self.addCleanup(shutil.rmtree, self.dossier, True)

    def ouvrir(self, jeu):
        """Waits for the start square on the board; returns the board's zone on the screen and
        the start square's picture."""
        wx, wy = jeu.position()
        zone = (wx + PLATEAU[0], wy + PLATEAU[1], 300, 300)
        depart = ecran.plateau_attendu()
        jeu.attendre(lambda i: not i.zone(*zone).differences(depart))
        # The pointer off the window, where no move of it can carry a piece.
        jeu.xdotool("mousemove", "0", "0")
        jeu.xdotool("windowfocus", "--sync", jeu.fenetre)
        return zone, depart

    def test_the_triangle_built_with_its_large_triangles_the_other_way_round_wins(self):
        fichier = os.path.join(self.dossier, TRIANGLE)
        propre = json.loads(outil("lire", "--json", fichier))[0]["pieces"]
        grands = sorted([p["image"], p["x"], p["y"]] for p in propre
                        if genre(p["image"]) == GRAND_TRIANGLE)
        toutes = json.loads(outil("resoudre", "--tous", "--json", fichier))["placements"]
        autres = [c for c in toutes
                  if sorted(p for p in c if genre(p[0]) == GRAND_TRIANGLE) != grands]
        self.assertTrue(autres, "builds with the large triangles elsewhere")
        construction = autres[0]
        touches = touches_pour(construction)

        with Jeu(self.dossier) as jeu:
            wx, wy = jeu.position()
            bravo = (wx + BRAVO[0], wy + BRAVO[1])
            zone, depart = self.ouvrir(jeu)
            # Every piece but the last laid: not yet won.
            fin = len(touches) - touches[::-1].index("Tab") - 1
            jeu.xdotool("key", "--delay", "20", *touches[:fin])
            image = jeu.attendre(lambda i: i.zone(*zone).differences(depart))
            self.assertNotEqual(image.pixel(*bravo), VERT_BRAVO)
            jeu.xdotool("key", "--delay", "20", *touches[fin:])
            image = jeu.attendre(lambda i: i.pixel(*bravo) == VERT_BRAVO)
            self.assertEqual(image.pixel(*bravo), VERT_BRAVO, f"{construction} wins")

    def test_h_outlines_the_hinted_piece_where_it_belongs_and_h_again_takes_it_away(self):
        attendu = outil_rendu_indice(os.path.join(self.dossier, TRIANGLE))
        self.assertNotEqual(attendu, "aucun")
        image, x, y, largeur, hauteur = map(int, attendu.split())
        with Jeu(self.dossier) as jeu:
            zone, depart = self.ouvrir(jeu)
            jeu.xdotool("key", "h")
            vue = jeu.attendre(lambda i: i.zone(*zone).differences(depart)).zone(*zone)
            changes = [(i, j) for j in range(300) for i in range(300)
                       if vue.pixel(i, j) != depart.pixel(i, j)]
            self.assertGreater(len(changes), 100, "an outline is drawn")
            # Around the piece the hint names, in the bands the outline takes inside and out.
            gauche, droite = min(i for i, _ in changes), max(i for i, _ in changes)
            haut, bas = min(j for _, j in changes), max(j for _, j in changes)
            bande = 3
            self.assertGreaterEqual(gauche, x - bande)
            self.assertLessEqual(droite, x + largeur - 1 + bande)
            self.assertGreaterEqual(haut, y - bande)
            self.assertLessEqual(bas, y + hauteur - 1 + bande)
            self.assertGreater(droite - gauche, largeur // 2)
            self.assertGreater(bas - haut, hauteur // 2)

            jeu.xdotool("key", "h")
            vue = jeu.attendre(lambda i: not i.zone(*zone).differences(depart)).zone(*zone)
            self.assertEqual(vue.differences(depart), [], "the board as it was")


def outil_rendu_indice(probleme):
    """The hint the game's own code gives on the start square: "image x y width height"."""
    return subprocess.run([ecran.RENDU, "indice", probleme], check=True, capture_output=True,
                          text=True).stdout.strip()
