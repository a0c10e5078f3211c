"""Takes the screenshots the AppStream description shows, from the real game in Xvfb:

    captures.py --zadimo build/zadimo --rendu build/tests/e2e/rendu_attendu --sortie doc

capture-probleme.png: the main window on a bundled problem opened as a file manager opens it;
capture-solution.png: the same window while the solution is peeked at;
capture-choix.png: the problem chooser of a player who has solved a few of the shapes;
dessin.png: the main window in the drawing mode, a house painted on the board's grid."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ecran  # noqa: E402
from ecran import LIVRES, Jeu  # noqa: E402

LARGEUR, HAUTEUR = ecran.FENETRE
SOLUTION = (320 + 144 + 12, 312 + 12)  # centre of the peek button
APERCU = (ecran.APERCU[0] + 100, ecran.APERCU[1] + 100)
# The house of the bundled problems, as figure text, and where the drawing puts its top-left
# cell; one point inside each triangle of a cell, from its corner, in the bits' order.
MAISON = (".....6c\n....6ffc\n...6ffffc\n..6ffffffc\n.6ffffffffc\n6ffffffffffc\n" +
          "...ffffff\n" * 6)
COIN_MAISON = (4, 4)
POINTS_DES_QUARTS = ((7, 3), (11, 7), (7, 11), (3, 7))
# Solved in the chooser's picture, with their fewest moves.
RESOLUS = (("Triangle.zdp", 9), ("Rectangle.zdp", 14), ("Pentagone.zdp", 23), ("Trapèze penché.zdp", 31))


def enregistrer(jeu, chemin, zone=None):
    wx, wy = jeu.position()
    image = jeu.capture().zone(*(zone or (wx, wy, LARGEUR, HAUTEUR)))
    ppm = b"P6\n%d %d\n255\n" % (image.largeur, image.hauteur) + image.rgb
    subprocess.run(["/usr/bin/convert", "ppm:-", "-strip", chemin], input=ppm, check=True)


def main():
    analyse = argparse.ArgumentParser()
    analyse.add_argument("--zadimo", required=True)
    analyse.add_argument("--rendu", required=True)
    analyse.add_argument("--sortie", required=True)
    analyse.add_argument("--probleme", default="Cygne.zdp")
    options = analyse.parse_args()
    ecran.ZADIMO, ecran.RENDU = os.path.abspath(options.zadimo), os.path.abspath(options.rendu)
    fichier = os.path.abspath(os.path.join(LIVRES, options.probleme))
    with Jeu(arguments=[fichier]) as jeu:
        wx, wy = jeu.position()
        # The preview holds black once the problem is shown.
        jeu.attendre(lambda i: any(i.pixel(wx + x, wy + y) == (0, 0, 0)
                                   for x in range(320, 520, 4) for y in range(98, 298, 4)))
        time.sleep(0.5)
        enregistrer(jeu, os.path.join(options.sortie, "capture-probleme.png"))
        jeu.xdotool("mousemove", str(wx + SOLUTION[0]), str(wy + SOLUTION[1]), "mousedown", "1")
        avant = jeu.capture().zone(wx + 8, wy + 40, 300, 300).rgb
        jeu.attendre(lambda i: i.zone(wx + 8, wy + 40, 300, 300).rgb != avant)
        time.sleep(0.3)
        enregistrer(jeu, os.path.join(options.sortie, "capture-solution.png"))
        jeu.xdotool("mouseup", "1")

    # The chooser of a player who has solved a few of the shapes, on the square.
    config = tempfile.mkdtemp(prefix="zadimo-captures-")
    os.makedirs(os.path.join(config, "zadimo"))
    with open(os.path.join(config, "zadimo", "zadimo.ini"), "w") as f:
        f.write("[zadimo]\nformat=1\n\n[progres]\n")
        for nom, coups in RESOLUS:
            f.write("%s=%d\n" % (ecran.empreinte(os.path.join(LIVRES, nom)), coups))
    with Jeu(arguments=[os.path.join(LIVRES, "Carré.zdp")], config=config) as jeu:
        wx, wy = jeu.position()
        jeu.attendre(lambda i: i.pixel(wx + APERCU[0], wy + APERCU[1]) == (0, 0, 0))
        jeu.xdotool("windowfocus", "--sync", jeu.fenetre)
        jeu.xdotool("key", "F2")
        choix = ((ecran.ECRAN[0] - 600) // 2, (ecran.ECRAN[1] - 468) // 2, 600, 468)
        jeu.attendre(lambda i: i.pixel(choix[0] + 4, choix[1] + 200) == (0, 91, 0))
        time.sleep(0.5)
        enregistrer(jeu, os.path.join(options.sortie, "capture-choix.png"), choix)
    shutil.rmtree(config, ignore_errors=True)

    # The house painted triangle by triangle, one click in each, row by row.
    with Jeu(arguments=[fichier]) as jeu:
        wx, wy = jeu.position()
        jeu.attendre(lambda i: i.pixel(wx + APERCU[0], wy + APERCU[1]) == (0, 0, 0))
        jeu.xdotool("windowfocus", "--sync", jeu.fenetre)
        jeu.xdotool("key", "F3")
        jeu.attendre(lambda i: i.pixel(wx + APERCU[0], wy + APERCU[1]) != (0, 0, 0))
        for ligne, texte in enumerate(MAISON.splitlines()):
            clics = []
            for colonne, caractere in enumerate(texte):
                bits = 0 if caractere == "." else int(caractere, 16)
                for quart, (dx, dy) in enumerate(POINTS_DES_QUARTS):
                    if bits >> quart & 1:
                        x = ecran.PLATEAU[0] + (COIN_MAISON[0] + colonne) * 15 + dx
                        y = ecran.PLATEAU[1] + (COIN_MAISON[1] + ligne) * 15 + dy
                        clics += ["mousemove", "--window", jeu.fenetre, str(x), str(y),
                                  "click", "1"]
            jeu.xdotool(*clics)
        # The pointer off the board: no triangle outlined under it.
        jeu.vers(420, 240)
        time.sleep(0.5)
        enregistrer(jeu, os.path.join(options.sortie, "dessin.png"))


if __name__ == "__main__":
    main()
