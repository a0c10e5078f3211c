"""The thumbnailer as a file manager runs it: the command line of the installed .thumbnailer
file, its %i, %o and %s filled in, the programs found on the PATH of the installed tree."""

import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from ecran import lire_ppm  # noqa: E402

CONSTRUCTION = None
SOURCES = None
CONVERT = "/usr/bin/convert"


def entree(chemin):
    """The [Thumbnailer Entry] keys of a .thumbnailer file."""
    cles = {}
    with open(chemin, encoding="utf-8") as f:
        for ligne in f:
            if "=" in ligne and not ligne.startswith("#"):
                cle, valeur = ligne.rstrip("\n").split("=", 1)
                cles[cle] = valeur
    return cles


class Vignettes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._racine = tempfile.TemporaryDirectory()
        cls.racine = cls._racine.name
        subprocess.run(["cmake", "--install", CONSTRUCTION, "--prefix", cls.racine],
                       check=True, capture_output=True)
        fichiers = os.path.join(cls.racine, "share", "thumbnailers")
        cls.entree = entree(os.path.join(fichiers, "zadimo.thumbnailer"))
        cls.env = dict(os.environ, PATH=os.pathsep.join(
            [os.path.join(cls.racine, d) for d in ("bin", "games")] + ["/usr/bin", "/bin"]))

    @classmethod
    def tearDownClass(cls):
        cls._racine.cleanup()

    def setUp(self):
        self._dossier = tempfile.TemporaryDirectory()
        self.dossier = self._dossier.name

    def tearDown(self):
        self._dossier.cleanup()

    def vignette(self, fichier, taille):
        """Runs the Exec line as a file manager does; returns the status and the picture path."""
        self.assertIsNotNone(shutil.which(self.entree["TryExec"], path=self.env["PATH"]))
        sortie = os.path.join(self.dossier, "%s-%d.png" % (os.path.basename(fichier), taille))
        valeurs = {"%i": fichier, "%o": sortie, "%s": str(taille), "%u": "file://" + fichier}
        commande = [valeurs.get(mot, mot) for mot in shlex.split(self.entree["Exec"])]
        resultat = subprocess.run(commande, env=self.env, capture_output=True, timeout=30)
        return resultat.returncode, sortie

    def etendue(self, chemin):
        """Size of the picture and the box of its dark (figure) pixels: x0, y0, x1, y1."""
        ppm = subprocess.run([CONVERT, chemin, "ppm:-"], capture_output=True, check=True).stdout
        largeur, hauteur, rgb = lire_ppm(ppm)
        xs, ys = [], []
        for y in range(hauteur):
            for x in range(largeur):
                i = (y * largeur + x) * 3
                if rgb[i] < 64 and rgb[i + 1] < 64 and rgb[i + 2] < 64:
                    xs.append(x)
                    ys.append(y)
        return (largeur, hauteur), (min(xs), min(ys), max(xs) + 1, max(ys) + 1)

    def test_the_figure_fills_the_thumbnail_but_for_a_small_margin_at_every_size(self):
        # Wide, tall and square figures: the longer side fills the picture, the other keeps
        # the figure's proportions.
        for nom in ("Cygne.zdp", "Sapin.zdp", "Chat.zdp"):
            fichier = os.path.join(SOURCES, "problemes", nom)
            code, grande = self.vignette(fichier, 256)
            self.assertEqual(code, 0, nom)
            _, (gx0, gy0, gx1, gy1) = self.etendue(grande)
            proportion = (gx1 - gx0) / (gy1 - gy0)
            for taille in (64, 128, 256):
                with self.subTest(nom=nom, taille=taille):
                    code, sortie = self.vignette(fichier, taille)
                    self.assertEqual(code, 0)
                    (largeur, hauteur), (x0, y0, x1, y1) = self.etendue(sortie)
                    self.assertEqual((largeur, hauteur), (taille, taille))
                    cote = max(x1 - x0, y1 - y0)
                    print(f"{nom} à {taille} px : figure de {x1 - x0} × {y1 - y0} px, "
                          f"marges {x0}, {y0}, {taille - x1}, {taille - y1}", file=sys.stderr)
                    # At least 85 % of the side, and a margin left on every edge.
                    self.assertGreaterEqual(cote, 0.85 * taille)
                    self.assertGreaterEqual(min(x0, y0, taille - x1, taille - y1), 1)
                    # Centred, and the same shape as the large one to a pixel or two.
                    self.assertLessEqual(abs(x0 - (taille - x1)), 2)
                    self.assertLessEqual(abs(y0 - (taille - y1)), 2)
                    self.assertAlmostEqual((x1 - x0) / (y1 - y0), proportion,
                                           delta=proportion * 3 / (y1 - y0) + 0.02)

    def test_a_file_that_is_no_problem_fails_and_leaves_no_picture(self):
        texte = os.path.join(self.dossier, "notes.zdp")
        with open(texte, "w") as f:
            f.write("Des notes, pas un problème.\nSur deux lignes.\n")
        tronque = os.path.join(self.dossier, "Tronque.zdp")
        with open(os.path.join(SOURCES, "problemes", "Cygne.zdp"), "rb") as f:
            octets = f.read()
        with open(tronque, "wb") as f:
            f.write(octets[:len(octets) // 2])
        for fichier in (texte, tronque, os.path.join(self.dossier, "absent.zdp")):
            with self.subTest(fichier=os.path.basename(fichier)):
                code, sortie = self.vignette(fichier, 128)
                self.assertNotEqual(code, 0)
                self.assertFalse(os.path.exists(sortie))


if __name__ == "__main__":
    analyse = argparse.ArgumentParser()
    analyse.add_argument("--construction", required=True)
    analyse.add_argument("--sources", required=True)
    options, reste = analyse.parse_known_args()
    CONSTRUCTION, SOURCES = options.construction, options.sources
    unittest.main(argv=[sys.argv[0], *reste], verbosity=2)
