"""zadimo-outil on small problem files written here byte by byte, as another program would."""

import argparse
import json
import os
import pty
import resource
import select
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from ecran import lire_ppm  # noqa: E402

OUTIL = None
RENDU = None
CONVERT = "/usr/bin/convert"

CLE = b"tanzadimo"
PROBLEMES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "problemes")
FAMILLES_DESSINEES = ["Personnages", "Animaux", "Oiseaux", "Bateaux", "Bâtiments", "Objets",
                      "Lettres", "Chiffres", "Formes"]

# Width and height in pixels of each full-size image, to write the extents as the game does.
TAILLES = [(120, 61), (90, 90), (61, 120), (90, 90), (120, 61), (90, 90), (61, 120), (90, 90),
           (89, 46), (60, 60), (46, 89), (60, 60), (89, 46), (60, 60), (46, 89), (60, 60),
           (89, 46), (31, 89), (46, 90), (89, 31), (89, 46), (89, 31), (46, 90), (31, 89),
           (59, 31), (45, 45), (31, 59), (45, 45), (59, 31), (45, 45), (31, 59), (45, 45),
           (46, 46), (61, 61)]

# The square of the start position with its own square hung below it by one corner.
LANTERNE = [(13, 0, 0), (33, 30, 120), (24, 60, 0), (17, 0, 30), (26, 30, 30), (6, 60, 0),
            (4, 0, 60)]


def coder(ligne):
    return bytes((b + CLE[i % len(CLE)]) % 256 for i, b in enumerate(ligne))


def tronque(octets, lignes):
    """The first lines of a file, each with its CR LF."""
    return b"".join(l + b"\r\n" for l in octets.split(b"\r\n")[:lignes])


def etendues(pieces):
    largeur = max([0] + [x + TAILLES[i][0] for i, x, _ in pieces if 0 <= i < len(TAILLES)])
    hauteur = max([0] + [y + TAILLES[i][1] for i, _, y in pieces if 0 <= i < len(TAILLES)])
    return largeur, hauteur


def contenu(pieces, titre=b"Lanterne", auteur=b"Zadimo", passe=b"", largeur=None, hauteur=None,
            fin=b"\r\n"):
    """The bytes of a problem file, extents from the pieces unless given."""
    l, h = etendues(pieces)
    lignes = [titre, auteur, passe, str(l if largeur is None else largeur).encode(),
              str(h if hauteur is None else hauteur).encode()]
    for image, x, y in pieces:
        lignes += [str(image).encode(), str(x).encode(), str(y).encode()]
    return b"".join(coder(ligne) + fin for ligne in lignes)


class Outil(unittest.TestCase):
    def setUp(self):
        self._dossier = tempfile.TemporaryDirectory()
        self.dossier = self._dossier.name

    def tearDown(self):
        self._dossier.cleanup()

    def chemin(self, nom):
        return os.path.join(self.dossier, nom)

    def fichier(self, nom, octets):
        with open(self.chemin(nom), "wb") as f:
            f.write(octets)
        return self.chemin(nom)

    def probleme(self, nom, pieces=LANTERNE, **champs):
        return self.fichier(nom, contenu(pieces, **champs))

    def outil(self, *arguments, entree=b""):
        return subprocess.run([OUTIL, *arguments], input=entree, capture_output=True, timeout=30,
                              cwd=self.dossier)

    def texte(self, resultat):
        return resultat.stdout.decode("utf-8"), resultat.stderr.decode("utf-8")

    def image(self, chemin):
        ppm = subprocess.run([CONVERT, chemin, "ppm:-"], capture_output=True, check=True).stdout
        return lire_ppm(ppm)


class Aide(Outil):
    def test_the_general_help_lists_every_sub_command(self):
        resultat = self.outil("--help")
        self.assertEqual(resultat.returncode, 0)
        sortie, _ = self.texte(resultat)
        for nom in ("lire", "rendre", "comparer", "verifier", "creer", "paquet"):
            self.assertIn("  " + nom + " ", sortie)
            self.assertEqual(self.outil(nom, "--help").returncode, 0, nom)

    def test_a_missing_or_unknown_sub_command_is_a_usage_error(self):
        for arguments in ([], ["dessiner"], ["--nimporte"]):
            resultat = self.outil(*arguments)
            self.assertEqual(resultat.returncode, 2, arguments)
            self.assertEqual(resultat.stdout, b"")
            self.assertIn("--help", self.texte(resultat)[1])

    def test_the_exit_codes_are_written_in_the_help_and_the_version_is_given(self):
        sortie, _ = self.texte(self.outil("--help"))
        self.assertIn("0 réussite, 1 échec ou défaut trouvé, 2 ligne de commande incorrecte",
                      sortie)
        for nom in ("comparer", "verifier"):
            self.assertIn("2 ligne de commande incorrecte", self.texte(self.outil(nom, "--help"))[0])
        resultat = self.outil("--version")
        self.assertEqual(resultat.returncode, 0)
        self.assertRegex(self.texte(resultat)[0], r"^zadimo-outil \d+\.\d+(\.\d+)?\n$")

    def test_an_unknown_option_is_refused_by_name(self):
        resultat = self.outil("lire", "--bavard", self.probleme("a.zdp"))
        self.assertEqual(resultat.returncode, 2)
        self.assertIn("option inconnue : --bavard", self.texte(resultat)[1])


class Lire(Outil):
    def test_shows_the_texts_in_utf8_and_never_the_password(self):
        chemin = self.probleme("f.zdp", titre="Flèche".encode("cp1252"),
                               auteur="Zoé".encode("cp1252"), passe=b"motsecret")
        resultat = self.outil("lire", chemin)
        self.assertEqual(resultat.returncode, 0)
        sortie, _ = self.texte(resultat)
        self.assertIn("Titre : Flèche\n", sortie)
        self.assertIn("Auteur: Zoé\n", sortie)
        self.assertIn("Mot de passe : oui", sortie)
        self.assertIn("Étendue : 121 × 181 pixels", sortie)
        self.assertIn("Pièce 2 : image 33 (carré), x 30, y 120", sortie)
        self.assertNotIn(b"motsecret", resultat.stdout + resultat.stderr)

    def test_json_gives_every_field_but_the_password(self):
        chemin = self.probleme("f.zdp", titre="Théière \"n°1\"".encode("cp1252"), passe=b"abc")
        resultat = self.outil("lire", "--json", chemin)
        self.assertEqual(resultat.returncode, 0)
        lu = json.loads(resultat.stdout)
        self.assertEqual(lu, [{"fichier": chemin, "titre": "Théière \"n°1\"", "auteur": "Zadimo",
                               "motDePasse": True, "largeur": 121, "hauteur": 181,
                               "pieces": [{"image": i, "x": x, "y": y} for i, x, y in LANTERNE]}])
        self.assertNotIn(b"abc", resultat.stdout)

    def test_control_characters_cannot_reach_the_terminal(self):
        chemin = self.probleme("f.zdp", titre=b"\x1b[31mRouge\x07")
        sortie, _ = self.texte(self.outil("lire", chemin))
        self.assertIn("Titre : \\x1b[31mRouge\\x07\n", sortie)
        self.assertEqual(json.loads(self.outil("lire", "--json", chemin).stdout)[0]["titre"],
                         "\x1b[31mRouge\x07")

    def test_a_file_that_cannot_be_read_fails_without_stopping_the_others(self):
        bon = self.probleme("bon.zdp")
        os.mkdir(self.chemin("dossier.zdp"))
        os.mkfifo(self.chemin("tube.zdp"))
        self.fichier("gros.zdp", b"a" * (64 * 1024 + 1))
        resultat = self.outil("lire", "absent.zdp", "dossier.zdp", "tube.zdp", "gros.zdp", bon)
        self.assertEqual(resultat.returncode, 1)
        sortie, erreurs = self.texte(resultat)
        self.assertIn("Titre : Lanterne", sortie)
        self.assertIn("absent.zdp : Fichier introuvable", erreurs)
        self.assertIn("dossier.zdp : ce n'est pas un fichier ordinaire", erreurs)
        self.assertIn("tube.zdp : ce n'est pas un fichier ordinaire", erreurs)
        self.assertIn("gros.zdp : Fichier trop grand pour être un problème", erreurs)

    def test_a_file_that_is_no_problem_or_half_of_one_is_said_so(self):
        entier = contenu(LANTERNE)
        cas = {
            "texte.zdp": (b"des notes\npas un probleme\n", "Ce n'est pas un fichier de problème"),
            "tronque.zdp": (tronque(entier, 10),
                            "Fichier tronqué : 10 lignes sur 26"),
        }
        for nom, (octets, message) in cas.items():
            chemin = self.fichier(nom, octets)
            for arguments in (["lire", chemin], ["lire", "--json", chemin],
                              ["rendre", chemin, "-o", "x.png"], ["comparer", chemin, chemin]):
                with self.subTest(nom=nom, commande=arguments[0:2]):
                    resultat = self.outil(*arguments)
                    self.assertEqual(resultat.returncode, 1)
                    self.assertEqual(self.texte(resultat)[1].splitlines(),
                                     [f"zadimo-outil {arguments[0]} : {chemin} : {message}"])
            self.assertFalse(os.path.exists(self.chemin("x.png")))

    def test_a_missing_folder_is_said_so_by_every_command(self):
        bon = self.probleme("l.zdp")
        pieces = ";".join(f"{i},{x},{y}" for i, x, y in LANTERNE)
        for arguments in (["lire", "absent/l.zdp"], ["rendre", "absent/l.zdp", "-o", "l.png"],
                          ["rendre", bon, "-o", "absent/l.png"],
                          ["comparer", bon, "absent/l.zdp"], ["verifier", "absent/l.zdp"],
                          ["creer", "--titre", "T", "--auteur", "A", "--pieces", pieces,
                           "-o", "absent/t.zdp"],
                          ["paquet", "--dessinees", "absent"]):
            with self.subTest(arguments[0:2]):
                resultat = self.outil(*arguments)
                self.assertEqual(resultat.returncode, 1)
                sortie, erreurs = self.texte(resultat)
                self.assertIn("Dossier introuvable", sortie + erreurs)
                self.assertNotIn("Nom de fichier incorrect", sortie + erreurs)
                self.assertNotIn("Fichier introuvable", sortie + erreurs)


class Rendre(Outil):
    def test_the_preview_is_the_game_s_own_pixel_for_pixel(self):
        chemin = self.probleme("l.zdp")
        self.assertEqual(self.outil("rendre", chemin, "-o", "l.png").returncode, 0)
        attendu = self.chemin("attendu.ppm")
        subprocess.run([RENDU, "apercu", chemin, attendu], check=True)
        with open(attendu, "rb") as f:
            self.assertEqual(self.image(self.chemin("l.png")), lire_ppm(f.read()))

    def test_the_solution_is_drawn_on_the_board_and_the_size_can_be_asked(self):
        chemin = self.probleme("l.zdp")
        self.assertEqual(self.outil("rendre", chemin, "--solution", "-o", "s.png").returncode, 0)
        largeur, hauteur, rgb = self.image(self.chemin("s.png"))
        self.assertEqual((largeur, hauteur), (300, 300))
        self.assertEqual(tuple(rgb[0:3]), (0, 128, 0))
        centre = (150 * 300 + 150) * 3
        self.assertEqual(tuple(rgb[centre:centre + 3]), (0, 0, 0))
        self.assertEqual(self.outil("rendre", chemin, "--taille", "64", "-o", "p.png").returncode, 0)
        self.assertEqual(self.image(self.chemin("p.png"))[:2], (64, 64))

    def test_bad_arguments_are_usage_errors(self):
        chemin = self.probleme("l.zdp")
        for arguments in ([chemin], [chemin, "-o"], [chemin, "-o", "x.png", "--taille", "0"],
                          [chemin, "-o", "x.png", "--taille", "4097"],
                          [chemin, "-o", "x.png", "--taille", "12px"], ["-o", "x.png"],
                          [chemin, chemin, "-o", "x.png"]):
            resultat = self.outil("rendre", *arguments)
            self.assertEqual(resultat.returncode, 2, arguments)
        self.assertFalse(os.path.exists(self.chemin("x.png")))

    def test_a_piece_with_no_image_or_a_bad_destination_draws_nothing(self):
        pieces = list(LANTERNE)
        pieces[3] = (40, 0, 30)
        resultat = self.outil("rendre", self.probleme("m.zdp", pieces), "-o", "m.png")
        self.assertEqual(resultat.returncode, 1)
        self.assertIn("pièce 4 : l'image 40 n'existe pas", self.texte(resultat)[1])
        self.assertFalse(os.path.exists(self.chemin("m.png")))
        resultat = self.outil("rendre", self.probleme("l.zdp"), "-o", "absent/l.png")
        self.assertEqual(resultat.returncode, 1)
        self.assertIn("Dossier introuvable", self.texte(resultat)[1])


class Comparer(Outil):
    def test_the_same_figure_built_otherwise_matches(self):
        echange = list(LANTERNE)
        echange[5], echange[6] = echange[6], echange[5]
        resultat = self.outil("comparer", self.probleme("a.zdp"), self.probleme("b.zdp", echange))
        self.assertEqual(resultat.returncode, 0)

    def test_another_figure_does_not_and_a_turned_one_is_said_so(self):
        autre = list(LANTERNE)
        autre[1] = (33, 60, 120)
        for a, b, message in ((LANTERNE, autre, "Figures différentes.\n"),
                              (EN_L, EN_L_TOURNE, "Figures différentes, mais l'une est l'autre "
                                                  "tournée :"),
                              (EN_L, EN_L_MIROIR, "Figures différentes, mais l'une est l'autre "
                                                  "vue dans un miroir :")):
            resultat = self.outil("comparer", self.probleme("a.zdp", a),
                                  self.probleme("b.zdp", b))
            self.assertEqual(resultat.returncode, 1)
            self.assertTrue(self.texte(resultat)[0].startswith(message), self.texte(resultat))

    def test_a_comparison_that_cannot_be_made_fails_and_a_bad_command_line_is_a_usage_error(self):
        casse = list(LANTERNE)
        casse[0] = (34, 0, 0)
        a = self.probleme("a.zdp")
        for arguments, code in (([a], 2), ([a, a, a], 2), ([a, "absent.zdp"], 1),
                                ([a, self.probleme("c.zdp", casse)], 1)):
            resultat = self.outil("comparer", *arguments)
            self.assertEqual(resultat.returncode, code, arguments)
            self.assertEqual(resultat.stdout, b"")
            self.assertNotEqual(self.texte(resultat)[1], "")


# Upright squares (three cells a side) in an L, turned by a quarter turn, and seen in a mirror:
# no tangram, but figures on the grid whose turns are plain to write.
def carres(*cases):
    cases = list(cases) + [cases[0]] * (7 - len(cases))
    return [(32, 45 * c, 45 * l) for c, l in cases]


EN_L = carres((0, 0), (0, 1), (0, 2), (1, 2))
EN_L_TOURNE = carres((0, 0), (1, 0), (2, 0), (0, 1))
EN_L_MIROIR = carres((1, 0), (1, 1), (1, 2), (0, 2))

# The start square with its first large triangle moved far to the right.
PREMIERE_A_PART = [(13, 180, 0), (33, 30, 0), (24, 60, 0), (17, 0, 30), (26, 30, 30), (6, 60, 0),
                   (4, 0, 60)]


class Verifier(Outil):
    def verifier(self, *arguments):
        resultat = self.outil("verifier", *arguments)
        return resultat.returncode, self.texte(resultat)[0]

    def test_a_sound_folder_passes(self):
        self.probleme("a.zdp")
        code, sortie = self.verifier(self.dossier)
        self.assertEqual(code, 0)
        self.assertEqual(sortie, "1 fichier vérifié, aucun défaut.\n")

    def test_each_fault_is_reported_against_its_file(self):
        mauvaise_image = list(LANTERNE)
        mauvaise_image[2] = (34, 60, 0)
        trois_petits = list(LANTERNE)
        trois_petits[1] = (28, 30, 120)
        chevauchement = list(LANTERNE)
        chevauchement[2] = (24, 0, 0)
        detache = list(LANTERNE)
        detache[1] = (33, 180, 0)
        trop_haute = [(6, 0, 0), (6, 0, 120), (13, 0, 240), (33, 0, 300), (26, 60, 0),
                      (17, 60, 60), (30, 60, 150)]
        hors_grille = list(LANTERNE)
        hors_grille[4] = (26, 35, 30)
        non_calee = [(i, x + 30, y) for i, x, y in LANTERNE]
        couture = [(1, 30, 0), (0, 0, 90), (8, 120, 30), (26, 135, 45), (28, 150, 0),
                   (33, 45, 135), (20, 135, 105)]
        # Two pixels across on a diagonal: no single pixel of it has figure on both sides.
        diagonale = [(24, 0, 30), (26, 90, 0), (9, 30, 0), (4, 90, 0), (0, 90, 60),
                     (33, 180, 0), (21, 210, 30)]
        depart = [(13, 0, 0), (33, 30, 0), (24, 60, 0), (17, 0, 30), (26, 30, 30), (6, 60, 0),
                  (4, 0, 60)]
        cas = {
            "image.zdp": (contenu(mauvaise_image), "pièce 3 : l'image 34 n'existe pas"),
            "pieces.zdp": (contenu(trois_petits), "les pièces ne sont pas les sept du tangram"),
            "grille.zdp": (contenu(hors_grille), "pièce 5 : n'est pas sur la grille"),
            "dessus.zdp": (contenu(chevauchement), "pièce 3 : posée sur la pièce 1"),
            "detache.zdp": (contenu(detache), "pièce 2 : ne tient pas au reste de la figure"),
            "haute.zdp": (contenu(trop_haute), "ne tient pas sur le plateau : 6 × 24 cases"),
            "coin.zdp": (contenu(non_calee), "n'est pas calée en haut à gauche (x 30, y 0"),
            "largeur.zdp": (contenu(LANTERNE, largeur=300), "largeur 300 enregistrée, les "
                                                           "pièces en font 121"),
            "hauteur.zdp": (contenu(LANTERNE, hauteur=180), "hauteur 180 enregistrée"),
            "fente.zdp": (contenu(couture), "l'aperçu montre une fente de"),
            "diagonale.zdp": (contenu(diagonale), "l'aperçu montre une fente de 20 pixels"),
            "depart.zdp": (contenu(depart), "la figure est le carré du départ"),
            "lf.zdp": (contenu(LANTERNE, fin=b"\n"), "Ce n'est pas un fichier de problème"),
            "texte.zdp": (b"Une liste de courses.\nDu pain.\n", "Ce n'est pas un fichier de problème"),
            "tronque.zdp": (tronque(contenu(LANTERNE), 12), "Fichier tronqué : 12 lignes sur 26"),
            "premiere.zdp": (contenu(PREMIERE_A_PART), "pièce 1 : ne tient pas au reste"),
            "plus.zdp": (contenu(LANTERNE).replace(coder(b"120") + b"\r\n",
                                                   coder(b"+120") + b"\r\n"),
                         "n'est pas tel que le jeu l'écrirait (ligne 11)"),
            "ligne27.zdp": (contenu(LANTERNE) + coder(b"en trop") + b"\r\n",
                            "n'est pas tel que le jeu l'écrirait (ligne 27)"),
        }
        for nom, (octets, _) in cas.items():
            self.fichier(nom, octets)
        os.mkdir(self.chemin("dossier.zdp"))
        self.probleme("Bon.ZDP")
        self.probleme("copie.zdp", titre=b"Copie")
        self.fichier("ignore.txt", b"pas un probleme")

        code, sortie = self.verifier(self.dossier)
        self.assertEqual(code, 1)
        lignes = sortie.splitlines()
        for nom, (_, message) in cas.items():
            self.assertTrue(any(l.startswith(self.chemin(nom) + " : ") and message in l
                                for l in lignes), (nom, message, sortie))
        # One cause, one line: nothing else about a file that is no problem, a cut one, an
        # off-grid piece (no seam) or a stray first piece (the six others hold together).
        for nom in ("lf.zdp", "texte.zdp", "tronque.zdp", "grille.zdp", "premiere.zdp",
                    "coin.zdp"):
            self.assertEqual(len([l for l in lignes if l.startswith(self.chemin(nom) + " : ")]),
                             1, (nom, sortie))
        self.assertIn(self.chemin("dossier.zdp") + " : illisible : ce n'est pas un fichier "
                      "ordinaire", lignes)
        self.assertIn(self.chemin("copie.zdp") + " : même figure que " + self.chemin("Bon.ZDP"),
                      lignes)
        self.assertFalse(any(l.startswith(self.chemin("Bon.ZDP")) for l in lignes))
        self.assertFalse(any("ignore.txt" in l for l in lignes))
        self.assertEqual(lignes[-1], f"{len(cas) + 3} fichiers vérifiés, {len(cas) + 2} avec "
                                     "des défauts.")

    def test_a_figure_turned_or_mirrored_is_a_remark_not_a_fault(self):
        a = self.probleme("a.zdp", EN_L)
        b = self.probleme("b.zdp", EN_L_TOURNE, titre=b"Tourne")
        c = self.probleme("c.zdp", EN_L_MIROIR, titre=b"Miroir")
        code, sortie = self.verifier(a, b, c)
        lignes = sortie.splitlines()
        self.assertIn(f"{b} : remarque : même figure que {a}, tournée : un autre problème pour "
                      "le jeu", lignes)
        self.assertIn(f"{c} : remarque : même figure que {a}, vue dans un miroir : un autre "
                      "problème pour le jeu", lignes)
        # Faults of their own (seven squares are no tangram), but not the remark.
        self.assertFalse(any("remarque" in l and "même figure que" in l and "défaut" in l
                             for l in lignes))
        self.assertEqual(lignes[-1], "3 fichiers vérifiés, 3 avec des défauts.")

    def test_each_figure_is_told_once_against_the_earliest_it_is_turned_or_mirrored_from(self):
        a = self.probleme("a.zdp", EN_L)
        copie = self.probleme("copie.zdp", EN_L, titre=b"Copie")
        miroir = self.probleme("miroir.zdp", EN_L_MIROIR, titre=b"Miroir")
        tourne = self.probleme("tourne.zdp", EN_L_TOURNE, titre=b"Tourne")
        miroir2 = self.probleme("miroir2.zdp", EN_L_MIROIR, titre=b"Miroir bis")
        autre = self.probleme("autre.zdp", carres((0, 0), (1, 0), (2, 0), (3, 0)), titre=b"I")
        cas = [
            ((a, copie, miroir, tourne, miroir2, autre),
             {miroir: (a, "vue dans un miroir"), tourne: (a, "tournée"),
              miroir2: (a, "vue dans un miroir")}),
            # The earliest figure standing another way, whichever way it stands.
            ((miroir, copie, tourne, a),
             {copie: (miroir, "vue dans un miroir"), tourne: (miroir, "vue dans un miroir"),
              a: (miroir, "vue dans un miroir")}),
            ((tourne, autre, miroir2, a),
             {miroir2: (tourne, "vue dans un miroir"), a: (tourne, "tournée")}),
        ]
        for fichiers, attendues in cas:
            _, sortie = self.verifier(*fichiers)
            remarques = sorted(l for l in sortie.splitlines() if " : remarque : " in l)
            self.assertEqual(remarques, sorted(
                f"{f} : remarque : même figure que {autre_}, {comment} : un autre problème pour "
                "le jeu" for f, (autre_, comment) in attendues.items()), fichiers)

    def test_progress_is_shown_on_a_terminal_only(self):
        for i in range(3):
            self.probleme(f"p{i}.zdp", titre=f"P{i}".encode())
        resultat = self.outil("verifier", self.dossier)
        self.assertEqual(resultat.stderr, b"")
        self.assertNotIn(b"fichiers lus", resultat.stdout)
        principal, secondaire = pty.openpty()
        try:
            with subprocess.Popen([OUTIL, "verifier", self.dossier], stdout=subprocess.PIPE,
                                  stderr=secondaire, cwd=self.dossier) as processus:
                os.close(secondaire)
                sortie, _ = processus.communicate(timeout=30)
            terminal = b""
            while select.select([principal], [], [], 0)[0]:
                try:
                    morceau = os.read(principal, 4096)
                except OSError:
                    break
                if not morceau:
                    break
                terminal += morceau
        finally:
            os.close(principal)
        self.assertIn(b"3 / 3 fichiers lus", terminal)
        # The line is wiped once the report comes, and the report itself holds none of it.
        self.assertTrue(terminal.endswith(b"\r\x1b[K"), terminal)
        self.assertNotIn(b"fichiers lus", sortie)
        self.assertIn(b"3 fichiers v\xc3\xa9rifi\xc3\xa9s", sortie)

    def test_files_are_checked_one_by_one_and_together(self):
        a = self.probleme("a.zdp")
        b = self.probleme("b.zdp", titre=b"Autre")
        code, sortie = self.verifier(a, b, "absent.zdp")
        self.assertEqual(code, 1)
        self.assertIn(f"{b} : même figure que {a}\n", sortie)
        self.assertIn("absent.zdp : illisible : Fichier introuvable\n", sortie)

    def test_an_empty_folder_or_no_operand_is_no_success(self):
        os.mkdir(self.chemin("vide"))
        code, sortie = self.verifier(self.chemin("vide"))
        self.assertEqual(code, 1)
        self.assertIn("aucun fichier de problème", sortie)
        self.assertEqual(self.outil("verifier").returncode, 2)


class Creer(Outil):
    PIECES = ";".join(f"{i},{x + 15},{y + 45}" for i, x, y in LANTERNE)

    def creer(self, *arguments, entree=b""):
        resultat = self.outil("creer", *arguments, entree=entree)
        return resultat.returncode, self.texte(resultat)[1]

    def test_writes_the_figure_pulled_into_the_corner_as_the_game_would(self):
        code, _ = self.creer("--titre", "Lanterne", "--auteur", "Zadimo", "--pieces", self.PIECES)
        self.assertEqual(code, 0)
        with open(self.chemin("Lanterne.zdp"), "rb") as f:
            self.assertEqual(f.read(), contenu(LANTERNE))

    def test_titles_are_written_in_windows_1252_and_name_the_file_so(self):
        code, _ = self.creer("--titre", "Flèche", "--auteur", "Zoé", "--pieces", self.PIECES)
        self.assertEqual(code, 0)
        nom = "Flèche.zdp".encode("cp1252")
        with open(os.path.join(self.dossier.encode(), nom), "rb") as f:
            self.assertEqual(f.read(), contenu(LANTERNE, titre="Flèche".encode("cp1252"),
                                               auteur="Zoé".encode("cp1252")))

    def test_the_password_comes_from_standard_input_only(self):
        code, _ = self.creer("--titre", "T", "--auteur", "A", "--pieces", self.PIECES,
                             "-o", "t.zdp", "--passe-stdin", entree=b"S\xc3\xa9same\n")
        self.assertEqual(code, 0)
        with open(self.chemin("t.zdp"), "rb") as f:
            self.assertEqual(f.read(), contenu(LANTERNE, titre=b"T", auteur=b"A",
                                               passe="Sésame".encode("cp1252")))
        code, erreurs = self.creer("--titre", "U", "--auteur", "A", "--pieces", self.PIECES,
                                   "--passe-stdin", entree=b"beaucoup trop long\n")
        self.assertEqual(code, 1)
        self.assertIn("plus de 10 caractères", erreurs)
        self.assertEqual(self.creer("--titre", "V", "--auteur", "A", "--pieces", self.PIECES,
                                    "--passe", "x")[0], 2)
        for entree in (b"\n", b"", b"\r\n"):
            code, erreurs = self.creer("--titre", "W", "--auteur", "A", "--pieces", self.PIECES,
                                       "--passe-stdin", entree=entree)
            self.assertEqual(code, 1, entree)
            self.assertIn("mot de passe lu sur l'entrée standard est vide", erreurs)
        self.assertFalse(os.path.exists(self.chemin("W.zdp")))

    def test_bad_command_lines_are_usage_errors_and_write_nothing(self):
        for arguments in (
                ["--auteur", "A", "--pieces", self.PIECES],
                ["--titre", "T", "--pieces", self.PIECES],
                ["--titre", "T", "--auteur", "A"],
                ["--titre", "T", "--auteur", "A", "--pieces", "13,0,0;33,30,0"],
                ["--titre", "T", "--auteur", "A", "--pieces", self.PIECES.replace("13,", "34,")],
                ["--titre", "T", "--auteur", "A", "--pieces", self.PIECES.replace("13,", "a,")],
                ["--titre", "T", "--auteur", "A", "--pieces", self.PIECES.replace("13,", "13,,")],
                ["--titre", "T", "--auteur", "A", "--pieces", self.PIECES, "en-trop"],
                ["--titre", "T", "--titre", "U", "--auteur", "A", "--pieces", self.PIECES]):
            self.assertEqual(self.creer(*arguments)[0], 2, arguments)
        self.assertEqual(os.listdir(self.dossier), [])

    def test_refusals_say_why_and_write_nothing(self):
        dessus = ";".join(f"{i},{x},{y}" for i, x, y in LANTERNE[:2] + [(24, 0, 0)] + LANTERNE[3:])
        self.probleme("Existe.zdp")
        for arguments, message in (
                (["--titre", "T", "--auteur", "A", "--pieces", dessus], "posée sur la pièce"),
                (["--titre", "a/b", "--auteur", "A", "--pieces", self.PIECES],
                 "ne peut pas nommer un fichier"),
                (["--titre", "Ω", "--auteur", "A", "--pieces", self.PIECES],
                 "ne savent pas tenir"),
                (["--titre", "T", "--auteur", "x\u00ac", "--pieces", self.PIECES],
                 "ne peut pas être enregistré"),
                (["--titre", "Existe", "--auteur", "A", "--pieces", self.PIECES], "existe déjà")):
            code, erreurs = self.creer(*arguments)
            self.assertEqual(code, 1, arguments)
            self.assertIn(message, erreurs, arguments)
        self.assertEqual(os.listdir(self.dossier), ["Existe.zdp"])


class CreerDepuisUneFigure(Outil):
    MAISON = (".....6c\n....6ffc\n...6ffffc\n..6ffffffc\n.6ffffffffc\n6ffffffffffc\n" +
              "...ffffff\n" * 6)

    def creer(self, *arguments, entree=b""):
        resultat = self.outil("creer", "--titre", "Maison", "--auteur", "A", *arguments,
                              entree=entree)
        return resultat.returncode, self.texte(resultat)[1]

    def constructions(self, *arguments):
        resultat = self.outil("resoudre", "--json", "--tous", *arguments)
        self.assertEqual(resultat.returncode, 0, resultat.stderr)
        return sorted(json.loads(resultat.stdout)["placements"])

    def test_a_figure_the_pieces_build_is_written_as_one_of_its_builds(self):
        self.fichier("maison.txt", self.MAISON.encode())
        code, erreurs = self.creer("--figure", "maison.txt")
        self.assertEqual(code, 0, erreurs)
        # The problem shows the figure: the same builds, and nothing "verifier" would refuse.
        self.assertEqual(self.constructions("Maison.zdp"),
                         self.constructions("--figure", "maison.txt"))
        self.assertEqual(self.outil("verifier", "Maison.zdp").returncode, 0)
        # From the standard input as well, with the same choice of build.
        code, erreurs = self.creer("--figure", "-", "-o", "stdin.zdp",
                                   entree=self.MAISON.encode())
        self.assertEqual(code, 0, erreurs)
        with open(self.chemin("Maison.zdp"), "rb") as a, open(self.chemin("stdin.zdp"), "rb") as b:
            self.assertEqual(a.read(), b.read())
        # The solver's first build of this one leaves a seam in the preview: another is taken.
        self.fichier("trapeze.txt", "".join("f" * n + "9\n" for n in range(11, 3, -1)).encode())
        code, erreurs = self.creer("--figure", "trapeze.txt", "-o", "trapeze.zdp")
        self.assertEqual(code, 0, erreurs)
        self.assertEqual(self.outil("verifier", "trapeze.zdp").returncode, 0)

    def test_a_figure_the_pieces_cannot_build_is_refused_with_its_reason_and_nothing_written(self):
        carre = "ffffffff\n" * 8
        for texte, message in (
                ("ffffffffffffffff\n" * 4, "Impossible à construire avec les sept pièces. "
                                           "Aucun assemblage des sept pièces ne couvre "
                                           "exactement la figure. Rien n'a été écrit."),
                ("", "La figure n'a aucun triangle."),
                ("f" * 21 + "\n", "plus grande que le plateau : 21 × 1 cases"),
                ("fffffff\n" * 9, "La figure couvre 252 triangles, les sept pièces en couvrent "
                                  "de 256 à 288."),
                (carre + "\n..........f\n", "La figure est en 2 morceaux séparés"),
                # Built, but only as the start square, which the first move solves: that alone
                # is said, not what one build or another adds to it.
                (carre, "la figure est le carré du départ : le premier coup la résout\n"
                        "zadimo-outil creer : rien n'a été écrit\n")):
            self.fichier("figure.txt", texte.encode())
            code, erreurs = self.creer("--figure", "figure.txt")
            self.assertEqual(code, 1, texte)
            self.assertIn(message, erreurs, texte)
            self.assertEqual(erreurs.count("\n"), 1 + (texte == carre), erreurs)
            self.assertEqual(os.listdir(self.dossier), ["figure.txt"])

    def test_bad_command_lines_and_figure_files_are_usage_errors(self):
        self.fichier("maison.txt", self.MAISON.encode())
        self.fichier("faux.txt", b"ff\nfz\n")
        for arguments, message in (
                (["--figure", "maison.txt", "--pieces", Creer.PIECES], "pas les deux"),
                ([], "ou une figure (--figure FICHIER)"),
                (["--figure", "absent.txt"], "absent.txt : Fichier introuvable"),
                (["--figure", "faux.txt"], "faux.txt : ligne 2, colonne 2 : « z »"),
                (["--figure", self.dossier], "pas un fichier ordinaire"),
                (["--figure", "-", "--passe-stdin"], "liraient tous deux l'entrée standard")):
            code, erreurs = self.creer(*arguments)
            self.assertEqual(code, 2, arguments)
            self.assertIn(message, erreurs, arguments)
        self.assertEqual(sorted(os.listdir(self.dossier)), ["faux.txt", "maison.txt"])

class Paquet(Outil):
    def test_bad_command_lines_are_usage_errors_and_write_nothing(self):
        os.mkdir(self.chemin("p"))
        for arguments in ([], ["p", "p"], ["p", "--graine", "abc"], ["p", "--graine", "-1"],
                          ["p", "--graine"], ["p", "--vite"]):
            self.assertEqual(self.outil("paquet", *arguments).returncode, 2, arguments)
        self.assertEqual(os.listdir(self.chemin("p")), [])

    def test_existing_files_are_replaced_only_when_asked(self):
        os.mkdir(self.chemin("p"))
        self.assertEqual(self.outil("paquet", "--dessinees", "p").returncode, 0)
        noms = sorted(os.listdir(self.chemin("p")))
        mien = os.path.join(self.chemin("p"), noms[0])
        with open(mien, "wb") as f:
            f.write(b"le mien")
        resultat = self.outil("paquet", "--dessinees", "p")
        self.assertEqual(resultat.returncode, 1)
        self.assertIn("rien n'a été écrit (--remplacer les remplace)", self.texte(resultat)[1])
        with open(mien, "rb") as f:
            self.assertEqual(f.read(), b"le mien")
        self.assertEqual(self.outil("paquet", "--dessinees", "--remplacer", "p").returncode, 0)
        with open(mien, "rb") as f:
            self.assertNotEqual(f.read(), b"le mien")
        self.assertEqual(sorted(os.listdir(self.chemin("p"))), noms)

    def test_the_drawn_figures_alone_pass_the_verification(self):
        os.mkdir(self.chemin("p"))
        self.assertEqual(self.outil("paquet", "--dessinees", "p").returncode, 0)
        self.assertGreaterEqual(len(os.listdir(self.chemin("p"))), 150)
        self.assertEqual(self.outil("verifier", "p").returncode, 0)

    def test_the_summary_names_every_problem_once_in_the_order_of_its_families(self):
        os.mkdir(self.chemin("p"))
        self.assertEqual(self.outil("paquet", "--dessinees", "p").returncode, 0)
        with open(os.path.join(self.chemin("p"), "sommaire.txt"), encoding="utf-8") as f:
            lignes = [l.rstrip("\n").split("\t") for l in f if not l.startswith("#")]
        problemes = sorted(n for n in os.listdir(self.chemin("p")) if n.endswith(".zdp"))
        self.assertEqual(sorted(l[4] for l in lignes), problemes)
        familles = []
        for famille, cache, coins, _, _ in lignes:
            if not familles or familles[-1][0] != famille:
                self.assertNotIn(famille, [f for f, _ in familles], "a family comes back")
                familles.append((famille, []))
            familles[-1][1].append((int(cache), -int(coins)))
        for famille, mesures in familles:
            self.assertEqual(mesures, sorted(mesures), famille)
        # The order a player browses, not the families' difficulty: the letters and the
        # digits hide less of their pieces than the animals do, yet come after them.
        self.assertEqual([f for f, _ in familles], FAMILLES_DESSINEES)
        carre = next(l for l in lignes if l[4] == "Carré.zdp")
        self.assertEqual(carre[:4], ["Formes", "6686", "4", "8"])

    def test_the_bundled_summary_lists_the_generated_figures_after_the_drawn_ones(self):
        with open(os.path.join(PROBLEMES, "sommaire.txt"), encoding="utf-8") as f:
            familles = [l.split("\t")[0] for l in f if not l.startswith("#")]
        ordre = [f for k, f in enumerate(familles) if k == 0 or familles[k - 1] != f]
        self.assertEqual(ordre, FAMILLES_DESSINEES + ["Symétries", "Reflets"])


def limiter_taille_des_fichiers(octets):
    """In the child: writes past `octets` fail with EFBIG, as on a disk that is full."""
    def limiter():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (octets, resource.RLIM_INFINITY))
    return limiter


class SituationsHostiles(Outil):
    """Each situation is made here: a link or a full disk at the output, a second writer."""

    def test_rendre_never_writes_through_a_link_at_its_output(self):
        probleme = self.probleme("l.zdp")
        self.fichier("a-moi.txt", b"a moi")
        os.symlink("a-moi.txt", self.chemin("lien.png"))
        os.symlink("nouveau.txt", self.chemin("pendant.png"))
        for sortie in ("lien.png", "pendant.png"):
            resultat = self.outil("rendre", probleme, "-o", sortie)
            self.assertEqual(resultat.returncode, 1, sortie)
            self.assertIn("ce n'est pas un fichier ordinaire", self.texte(resultat)[1])
            self.assertTrue(os.path.islink(self.chemin(sortie)))
        with open(self.chemin("a-moi.txt"), "rb") as f:
            self.assertEqual(f.read(), b"a moi")
        self.assertFalse(os.path.exists(self.chemin("nouveau.txt")))

    def test_rendre_never_writes_over_its_own_problem_however_it_is_named(self):
        octets = contenu(LANTERNE)
        self.fichier("l.zdp", octets)
        os.mkdir(self.chemin("sous"))
        os.link(self.chemin("l.zdp"), self.chemin("sous/dur.zdp"))
        nom = os.path.basename(self.dossier)
        cas = [("l.zdp", "l.zdp"), ("l.zdp", "./l.zdp"), ("./l.zdp", "l.zdp"),
               ("l.zdp", "sous/../l.zdp"), ("l.zdp", f"../{nom}/l.zdp"),
               ("l.zdp", self.chemin("l.zdp")), ("l.zdp", "sous/dur.zdp"),
               ("sous/dur.zdp", "./l.zdp"), ("l.zdp", "sous//../sous/./dur.zdp")]
        avant = sorted(os.listdir(self.dossier)), sorted(os.listdir(self.chemin("sous")))
        for entree, sortie in cas:
            for options in ([], ["--solution"], ["--taille", "64"]):
                resultat = self.outil("rendre", entree, *options, "-o", sortie)
                self.assertEqual(resultat.returncode, 2, (entree, sortie, options))
                _, erreurs = self.texte(resultat)
                self.assertIn("est le fichier de problème lui-même", erreurs, (entree, sortie))
                self.assertIn("rien n'a été écrit", erreurs, (entree, sortie))
                self.assertEqual(resultat.stdout, b"")
        self.assertEqual((sorted(os.listdir(self.dossier)),
                          sorted(os.listdir(self.chemin("sous")))), avant)
        for chemin in ("l.zdp", "sous/dur.zdp"):
            with open(self.chemin(chemin), "rb") as f:
                self.assertEqual(f.read(), octets, chemin)
        # Another file of the same content is no reason to refuse.
        self.fichier("copie.zdp", octets)
        self.assertEqual(self.outil("rendre", "l.zdp", "-o", "copie.zdp").returncode, 0)

    def test_rendre_replaces_a_picture_whole_or_not_at_all(self):
        probleme = self.probleme("l.zdp")
        self.fichier("ancien.png", b"ancienne image")
        avant = sorted(os.listdir(self.dossier))
        for sortie in ("ancien.png", "neuf.png"):
            resultat = subprocess.run([OUTIL, "rendre", probleme, "-o", sortie], cwd=self.dossier,
                                      capture_output=True, timeout=30,
                                      preexec_fn=limiter_taille_des_fichiers(100))
            self.assertEqual(resultat.returncode, 1, sortie)
            self.assertIn(sortie + " : Fichier trop grand pour le disque", self.texte(resultat)[1])
        self.assertEqual(sorted(os.listdir(self.dossier)), avant)
        with open(self.chemin("ancien.png"), "rb") as f:
            self.assertEqual(f.read(), b"ancienne image")
        self.assertEqual(self.outil("rendre", probleme, "-o", "ancien.png").returncode, 0)
        self.assertEqual(self.image(self.chemin("ancien.png"))[:2], (200, 200))
        self.assertEqual(sorted(os.listdir(self.dossier)), avant)

    def test_two_creates_of_one_file_at_once_never_both_succeed(self):
        pieces = ";".join(f"{i},{x},{y}" for i, x, y in LANTERNE)
        for essai in range(100):
            processus = [subprocess.Popen([OUTIL, "creer", "--titre", "T", "--auteur", auteur,
                                           "--pieces", pieces, "-o", "x.zdp"],
                                          cwd=self.dossier, stdout=subprocess.PIPE,
                                          stderr=subprocess.PIPE)
                         for auteur in ("un", "deux")]
            codes = [p.wait(timeout=30) for p in processus]
            sorties = [p.stdout.read() for p in processus]
            for p in processus:
                p.stdout.close()
                p.stderr.close()
            self.assertEqual(sorted(codes), [0, 1], f"try {essai}")
            self.assertEqual(sum(b"\xc3\x89crit" in s for s in sorties), 1, f"try {essai}")
            gagnant = (b"un", b"deux")[codes.index(0)]
            with open(self.chemin("x.zdp"), "rb") as f:
                self.assertEqual(f.read(), contenu(LANTERNE, titre=b"T", auteur=gagnant))
            self.assertEqual(os.listdir(self.dossier), ["x.zdp"])
            os.unlink(self.chemin("x.zdp"))

    def test_a_good_problem_padded_past_the_bound_is_read_as_the_game_reads_it(self):
        octets = contenu(LANTERNE)
        chemin = self.fichier("long.zdp", octets + b"\0" * (64 * 1024 + 1 - len(octets)))
        self.assertEqual(self.outil("lire", chemin).returncode, 0)
        self.assertEqual(self.outil("rendre", chemin, "-o", "long.png").returncode, 0)
        sortie, erreurs = self.texte(self.outil("verifier", chemin))
        self.assertNotIn("trop grand", sortie + erreurs)
        self.assertIn("pas tel que le jeu l'écrirait (ligne 27)", sortie + erreurs)
        # Lines that need more than the bound are refused by every sub-command alike.
        trop = self.fichier("trop.zdp", coder(b"t" * (64 * 1024 + 1)))
        for arguments in (["lire", trop], ["rendre", trop, "-o", "trop.png"], ["verifier", trop]):
            self.assertIn("Fichier trop grand pour être un problème",
                          "".join(self.texte(self.outil(*arguments))), arguments)

    def test_json_escapes_every_control_character(self):
        # 0x81 has no character in Windows-1252 and stands for the C1 control U+0081.
        chemin = self.probleme("c.zdp", titre=b"a\x1bb\x7fc\x81d\x9de")
        resultat = self.outil("lire", "--json", chemin)
        self.assertEqual(resultat.returncode, 0)
        for octets in (b"\x1b", b"\x7f", b"\xc2\x81", b"\xc2\x9d"):
            self.assertNotIn(octets, resultat.stdout)
        self.assertIn(b'"a\\u001bb\\u007fc\\u0081d\\u009de"', resultat.stdout)
        self.assertEqual(json.loads(resultat.stdout)[0]["titre"], "a\x1bb\x7fc\x81d\x9de")


if __name__ == "__main__":
    analyse = argparse.ArgumentParser()
    analyse.add_argument("--outil", required=True)
    analyse.add_argument("--rendu", required=True)
    options, reste = analyse.parse_known_args()
    OUTIL, RENDU = os.path.abspath(options.outil), os.path.abspath(options.rendu)
    unittest.main(argv=[sys.argv[0], *reste], verbosity=2)
