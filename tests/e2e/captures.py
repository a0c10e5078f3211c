"""Takes the screenshots the AppStream description shows, from the real game in Xvfb:

    captures.py --zadimo build/zadimo --sortie doc

capture-probleme.png: the main window on a bundled problem opened as a file manager opens it;
capture-solution.png: the same window while the solution is peeked at."""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ecran import Jeu  # noqa: E402

LIVRES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "problemes")
LARGEUR, HAUTEUR = 529, 351
SOLUTION = (320 + 144 + 12, 312 + 12)  # centre of the peek button
APERCU = (320 + 100, 98 + 100)


def enregistrer(jeu, chemin):
    wx, wy = jeu.position()
    image = jeu.capture().zone(wx, wy, LARGEUR, HAUTEUR)
    ppm = b"P6\n%d %d\n255\n" % (image.largeur, image.hauteur) + image.rgb
    subprocess.run(["/usr/bin/convert", "ppm:-", "-strip", chemin], input=ppm, check=True)


def main():
    analyse = argparse.ArgumentParser()
    analyse.add_argument("--zadimo", required=True)
    analyse.add_argument("--sortie", required=True)
    analyse.add_argument("--probleme", default="Cygne.zdp")
    options = analyse.parse_args()
    fichier = os.path.abspath(os.path.join(LIVRES, options.probleme))
    with Jeu(os.path.abspath(options.zadimo), arguments=[fichier]) as jeu:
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


if __name__ == "__main__":
    main()
