"""zadimo-outil resoudre on problem files and figure texts written here."""

import argparse
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_outil  # noqa: E402
from test_outil import LANTERNE, Outil  # noqa: E402

# Seven pieces laid apart: a figure that only they, each where it lies, can build.
APART = [(1, 0, 0), (3, 120, 0), (8, 0, 120), (24, 120, 120), (25, 210, 0), (16, 0, 195),
         (32, 120, 195)]


class Resoudre(Outil):
    def test_counts_the_builds_and_gives_one_as_creer_takes_it(self):
        chemin = self.probleme("apart.zdp", APART)
        resultat = self.outil("resoudre", chemin)
        sortie, erreurs = self.texte(resultat)
        self.assertEqual(resultat.returncode, 0, erreurs)
        self.assertEqual(sortie, chemin + " : 1 solution\n"
                         "  1,0,0;3,120,0;8,0,120;16,0,195;24,120,120;25,210,0;32,120,195\n")

    def test_json_lists_every_build_with_tous_and_one_without(self):
        chemin = self.probleme("lanterne.zdp")
        une = self.outil("resoudre", "--json", chemin)
        toutes = self.outil("resoudre", "--json", "--tous", chemin)
        self.assertEqual((une.returncode, toutes.returncode), (0, 0))
        une, toutes = json.loads(une.stdout), json.loads(toutes.stdout)
        self.assertEqual(une["fichier"], chemin)
        self.assertGreater(toutes["solutions"], 1)
        self.assertEqual(une["solutions"], toutes["solutions"])
        self.assertEqual(len(une["placements"]), 1)
        self.assertEqual(len(toutes["placements"]), toutes["solutions"])
        propre = sorted(list(p) for p in LANTERNE)
        self.assertIn(propre, toutes["placements"])
        for solution in toutes["placements"]:
            self.assertEqual(len(solution), 7)

    def test_a_figure_text_is_read_from_a_file_or_standard_input(self):
        # The start square, eight cells a side, with a row and a column of nothing before it.
        texte = "\n" + "".join(".ffffffff\r\n" for _ in range(8))
        self.fichier("carre.txt", texte.encode())
        lignes = []
        for arguments, entree in ((["carre.txt"], b""), (["-"], texte.encode())):
            resultat = self.outil("resoudre", "--figure", "--json", *arguments, entree=entree)
            self.assertEqual(resultat.returncode, 0, resultat.stderr)
            lignes.append(json.loads(resultat.stdout))
        self.assertEqual([l["fichier"] for l in lignes], ["carre.txt", "-"])
        self.assertGreater(lignes[0]["solutions"], 0)
        self.assertEqual(lignes[0]["solutions"], lignes[1]["solutions"])
        self.assertEqual(lignes[0]["placements"], lignes[1]["placements"])

    def test_a_figure_with_no_build_fails_and_a_bad_file_is_an_error(self):
        self.fichier("carre.txt", b"f\n")
        self.fichier("faux.txt", b"ff\nfz\n")
        resultat = self.outil("resoudre", "--figure", "carre.txt")
        self.assertEqual((resultat.returncode, resultat.stdout), (1, b"carre.txt : aucune solution\n"))
        resultat = self.outil("resoudre", "--figure", "--json", "carre.txt")
        self.assertEqual(json.loads(resultat.stdout),
                         {"fichier": "carre.txt", "solutions": 0, "placements": []})
        resultat = self.outil("resoudre", "--figure", "faux.txt", "carre.txt", "absent.txt")
        sortie, erreurs = self.texte(resultat)
        self.assertEqual(resultat.returncode, 2)
        self.assertIn("faux.txt : ligne 2, colonne 2 : « z »", erreurs)
        self.assertIn("absent.txt", erreurs)
        self.assertEqual(sortie, "carre.txt : aucune solution\n")

    def test_bad_command_lines_are_usage_errors(self):
        for arguments in (["resoudre"], ["resoudre", "--figure"], ["resoudre", "--pareil", "a"]):
            self.assertEqual(self.outil(*arguments).returncode, 2, arguments)


if __name__ == "__main__":
    analyse = argparse.ArgumentParser()
    analyse.add_argument("--outil", required=True)
    options, reste = analyse.parse_known_args()
    test_outil.OUTIL = os.path.abspath(options.outil)
    unittest.main(argv=[sys.argv[0], *reste], verbosity=2)
