"""End-to-end checks of the real game window under Xvfb: what the player sees."""

import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ecran import Image, Jeu  # noqa: E402

ZADIMO = None
RENDU = None

PLATEAU = (8, 40)  # board position in the window
APERCU = (320, 98)
SUIVANT = (272 + 56 + 12, 8 + 1 + 12)  # centre of "Problème suivant"
LIVRES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "problemes")


def rendu(commande, *arguments):
    """What the game must show, drawn by the game's own code."""
    with tempfile.TemporaryDirectory() as dossier:
        chemin = os.path.join(dossier, "attendu.ppm")
        if commande == "plateau":
            subprocess.run([RENDU, "plateau", chemin, *map(str, arguments)], check=True)
        else:
            subprocess.run([RENDU, "apercu", *arguments, chemin], check=True)
        return Image.depuis_ppm(chemin)


def plateau_attendu(*couches):
    return rendu("plateau", *[v for couche in couches for v in couche])


def dossier_de_problemes(*titres):
    """A folder holding the start position saved as problems under these titles."""
    dossier = tempfile.mkdtemp(prefix="zadimo-e2e-")
    for titre in titres:
        subprocess.run([RENDU, "depart", os.path.join(dossier, titre + ".zdp"), titre, "Zadimo"],
                       check=True)
    return dossier


def dossier_hostile():
    """Every kind of entry a stranger may leave in the folder, beside a few good problems.
    Returns the folder and the names of the good problems."""
    dossier = tempfile.mkdtemp(prefix="zadimo-e2e-")
    bons = ["Bateau.zdp", "Chat.zdp", "Cygne.zdp"]
    for nom in bons:
        shutil.copy(os.path.join(LIVRES, nom), dossier)
    # Laid out as rich text, twenty nested tables froze the first paint for tens of seconds.
    auteur = "<table><tr><td>" * 20 + "<b>moi</b>" + "</td></tr></table>" * 20
    subprocess.run([RENDU, "depart", os.path.join(dossier, "Balises.zdp"), "Balises", auteur], check=True)
    bons.append("Balises.zdp")

    def chemin(nom):
        return os.path.join(dossier, nom)

    os.mkfifo(chemin("fifo.zdp"))
    with socket.socket(socket.AF_UNIX) as prise:
        prise.bind(chemin("socket.zdp"))
    with open(chemin("long.zdp"), "wb") as f:
        f.write(b"T" * 100_000)
    with open(chemin("creux.zdp"), "wb") as f:
        f.truncate(1 << 30)
    os.symlink("/dev/zero", chemin("zero.zdp"))
    os.mkdir(chemin("dossier.zdp"))
    os.symlink("absent", chemin("pendant.zdp"))
    os.symlink("boucle.zdp", chemin("boucle.zdp"))
    if os.geteuid() != 0:  # root reads any file whatever its mode
        shutil.copy(os.path.join(LIVRES, "Chien.zdp"), chemin("illisible.zdp"))
        os.chmod(chemin("illisible.zdp"), 0)
    return dossier, bons


class FenetrePrincipale(unittest.TestCase):
    def test_shows_the_start_position_pixel_for_pixel_and_quits(self):
        attendu = plateau_attendu()
        with Jeu(ZADIMO) as jeu:
            wx, wy = jeu.position()
            ecran = jeu.attendre(lambda i: not i.zone(wx + PLATEAU[0], wy + PLATEAU[1], 300, 300)
                                 .differences(attendu))
            plateau = ecran.zone(wx + PLATEAU[0], wy + PLATEAU[1], 300, 300)
            self.assertEqual(plateau.differences(attendu), [])

            # Frame, silver background, empty green preview.
            self.assertEqual(ecran.pixel(wx, wy), (0, 0, 0))
            self.assertEqual(ecran.pixel(wx + 528, wy + 350), (0, 0, 0))
            self.assertEqual(ecran.pixel(wx + 4, wy + 200), (192, 192, 192))
            self.assertEqual(ecran.pixel(wx + APERCU[0] + 100, wy + APERCU[1] + 100), (0, 128, 0))

            # Centred on the 1280 x 1024 screen.
            self.assertEqual((wx, wy), ((1280 - 529) // 2, (1024 - 351) // 2))

            # "Quitter" ends the program.
            jeu.xdotool("mousemove", str(wx + 272 + 224 + 12), str(wy + 8 + 1 + 12), "click", "1")
            self.assertEqual(jeu.termine(), 0)

    def test_the_preview_shows_the_first_problem_of_the_folder(self):
        dossier = dossier_de_problemes("Carre", "Autre", "Encore")
        # The game lists the files in the order the folder gives them, as os.listdir does.
        premier = [n for n in os.listdir(dossier) if n.lower().endswith(".zdp")][0]
        attendu = rendu("apercu", os.path.join(dossier, premier))
        with Jeu(ZADIMO, dossier) as jeu:
            wx, wy = jeu.position()
            zone = (wx + APERCU[0], wy + APERCU[1], 200, 200)
            ecran = jeu.attendre(lambda i: not i.zone(*zone).differences(attendu))
            self.assertEqual(ecran.zone(*zone).differences(attendu), [])

    def test_dropping_a_piece_back_in_place_solves_the_problem(self):
        with Jeu(ZADIMO, dossier_de_problemes("Carre")) as jeu:
            wx, wy = jeu.position()
            jeu.attendre(lambda i: i.pixel(wx + APERCU[0] + 100, wy + APERCU[1] + 100) == (0, 0, 0))
            bravo = (wx + (529 - 291) // 2 + 150, wy + (351 - 154) // 2 + 100)
            jeu.xdotool("mousemove", "--window", jeu.fenetre, str(PLATEAU[0] + 170), str(PLATEAU[1] + 95))
            time.sleep(0.2)
            jeu.xdotool("click", "1")
            jeu.xdotool("mousemove", "--window", jeu.fenetre, str(PLATEAU[0] + 171), str(PLATEAU[1] + 96))
            time.sleep(0.6)
            jeu.xdotool("click", "1")
            ecran = jeu.attendre(lambda i: i.pixel(*bravo) == (0, 191, 0))
            self.assertEqual(ecran.pixel(*bravo), (0, 191, 0))

            # "RETOUR AU JEU" closes it and the board is back.
            bouton = (wx + (529 - 291) // 2 + 120 + 56, wy + (351 - 154) // 2 + 112 + 12)
            jeu.xdotool("mousemove", str(bouton[0]), str(bouton[1]), "click", "1")
            ecran = jeu.attendre(lambda i: i.pixel(*bravo) != (0, 191, 0))
            self.assertNotEqual(ecran.pixel(*bravo), (0, 191, 0))

    def test_a_piece_picked_up_turned_and_dropped_lands_on_the_grid(self):
        # The small triangle of layer 2 is picked up (and trades layers with the large
        # triangle on top), carried, turned once and dropped: it snaps from (184, 203) to
        # (180, 210) with its image 24 turned to 31.
        attendu = plateau_attendu((2, 90, 150, 4), (6, 180, 210, 31))
        with Jeu(ZADIMO) as jeu:
            wx, wy = jeu.position()
            zone = (wx + PLATEAU[0], wy + PLATEAU[1], 300, 300)
            jeu.attendre(lambda i: i.pixel(wx + PLATEAU[0] + 90, wy + PLATEAU[1] + 90) != (0, 128, 0))

            def vers(x, y):
                jeu.xdotool("mousemove", "--window", jeu.fenetre, str(PLATEAU[0] + x), str(PLATEAU[1] + y))

            vers(170, 95)
            time.sleep(0.2)
            jeu.xdotool("click", "1")
            vers(190, 150)
            vers(200, 200)
            time.sleep(0.2)
            jeu.xdotool("click", "3")
            vers(204, 208)
            time.sleep(0.6)  # two left clicks closer than this would make a double click
            jeu.xdotool("click", "1")
            ecran = jeu.attendre(lambda i: not i.zone(*zone).differences(attendu))
            self.assertEqual(ecran.zone(*zone).differences(attendu), [])

    def test_a_folder_of_hostile_entries_lists_the_good_problems_and_shows_one_box(self):
        dossier, bons = dossier_hostile()
        self.addCleanup(shutil.rmtree, dossier, ignore_errors=True)
        ordre = sorted(bons)
        apercus = [rendu("apercu", os.path.join(dossier, nom)) for nom in ordre]
        with Jeu(ZADIMO, dossier) as jeu:
            fenetres = lambda: jeu.xdotool("search", "--onlyvisible", "--classname", "zadimo").split()
            fin = time.monotonic() + 20
            while len(fenetres()) < 2 and time.monotonic() < fin:
                time.sleep(0.1)
            time.sleep(1)  # room for a second box, which must not come
            boites = [f for f in fenetres() if f != jeu.fenetre]
            self.assertEqual(len(boites), 1, "one error box for all the bad entries")
            self.assertEqual(jeu.xdotool("getwindowname", boites[0]).strip(), "Zadimo")

            jeu.xdotool("windowfocus", "--sync", boites[0])
            jeu.xdotool("key", "Return")
            fin = time.monotonic() + 10
            while len(fenetres()) > 1 and time.monotonic() < fin:
                time.sleep(0.1)
            time.sleep(0.5)
            self.assertEqual(fenetres(), [jeu.fenetre], "the box is gone and no other came")

            # Every good problem is in the list: "Problème suivant" shows each in turn, in the
            # list's own order, and comes back to the first.
            wx, wy = jeu.position()
            zone = (wx + APERCU[0], wy + APERCU[1], 200, 200)
            vus = []
            for i in range(len(apercus) + 1):
                if i:
                    jeu.xdotool("mousemove", str(wx + SUIVANT[0]), str(wy + SUIVANT[1]), "click", "1")
                montre = lambda image: [k for k, a in enumerate(apercus)
                                        if not image.zone(*zone).differences(a) and (not vus or k != vus[-1])]
                ecran = jeu.attendre(lambda image: bool(montre(image)))
                self.assertTrue(montre(ecran), i)
                vus.append(montre(ecran)[0])
            self.assertEqual(sorted(vus[:-1]), list(range(len(apercus))), [ordre[k] for k in vus])
            self.assertEqual(vus[-1], vus[0])
            self.assertIsNone(jeu.jeu.poll(), "the game still runs")


if __name__ == "__main__":
    analyse = argparse.ArgumentParser()
    analyse.add_argument("--zadimo", required=True)
    analyse.add_argument("--rendu", required=True)
    options, reste = analyse.parse_known_args()
    ZADIMO, RENDU = options.zadimo, options.rendu
    unittest.main(argv=[sys.argv[0], *reste], verbosity=2)
