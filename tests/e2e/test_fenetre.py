"""End-to-end checks of the real game window under Xvfb: what the player sees."""

import os
import shutil
import socket
import subprocess
import tempfile
import time
import unittest

import ecran
from ecran import APERCU, BRAVO, LIVRES, PLATEAU, RETOUR_BRAVO, SUIVANT, VERT_BRAVO, Jeu


def dossier_hostile():
    """Every kind of entry a stranger may leave in the folder, beside a few good problems.
    Returns the folder and the names of the good problems."""
    dossier = tempfile.mkdtemp(prefix="zadimo-e2e-")
    bons = ["Bateau.zdp", "Chat.zdp", "Cygne.zdp"]
    for nom in bons:
        shutil.copy(os.path.join(LIVRES, nom), dossier)
    # Laid out as rich text, twenty nested tables froze the first paint for tens of seconds.
    auteur = "<table><tr><td>" * 20 + "<b>moi</b>" + "</td></tr></table>" * 20
    subprocess.run([ecran.RENDU, "depart", os.path.join(dossier, "Balises.zdp"), "Balises", auteur],
                   check=True)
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
        attendu = ecran.plateau_attendu()
        with Jeu() as jeu:
            wx, wy = jeu.position()
            image = jeu.attendre(lambda i: not i.zone(wx + PLATEAU[0], wy + PLATEAU[1], 300, 300)
                                 .differences(attendu))
            plateau = image.zone(wx + PLATEAU[0], wy + PLATEAU[1], 300, 300)
            self.assertEqual(plateau.differences(attendu), [])

            # Frame, silver background, empty green preview.
            self.assertEqual(image.pixel(wx, wy), (0, 0, 0))
            self.assertEqual(image.pixel(wx + 528, wy + 350), (0, 0, 0))
            self.assertEqual(image.pixel(wx + 4, wy + 200), (192, 192, 192))
            self.assertEqual(image.pixel(wx + APERCU[0] + 100, wy + APERCU[1] + 100), (0, 128, 0))

            # Centred on the 1280 x 1024 screen.
            self.assertEqual((wx, wy), ((1280 - 529) // 2, (1024 - 351) // 2))

            # "Quitter" ends the program.
            self.assertEqual(jeu.quitter(), 0)

    def test_the_preview_shows_the_first_problem_of_the_folder(self):
        dossier = ecran.dossier_de_problemes("Carre", "Autre", "Encore")
        # The game lists the files in the order the folder gives them, as os.listdir does.
        premier = [n for n in os.listdir(dossier) if n.lower().endswith(".zdp")][0]
        attendu = ecran.apercu(os.path.join(dossier, premier))
        with Jeu(dossier) as jeu:
            wx, wy = jeu.position()
            zone = (wx + APERCU[0], wy + APERCU[1], 200, 200)
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(attendu))
            self.assertEqual(image.zone(*zone).differences(attendu), [])

    def test_dropping_a_piece_back_in_place_solves_the_problem(self):
        with Jeu(ecran.dossier_de_problemes("Carre")) as jeu:
            wx, wy = jeu.position()
            jeu.attendre(lambda i: i.pixel(wx + APERCU[0] + 100, wy + APERCU[1] + 100) == (0, 0, 0))
            bravo = (wx + BRAVO[0], wy + BRAVO[1])
            jeu.vers(PLATEAU[0] + 170, PLATEAU[1] + 95)
            time.sleep(0.2)
            jeu.xdotool("click", "1")
            jeu.vers(PLATEAU[0] + 171, PLATEAU[1] + 96)
            time.sleep(0.6)
            jeu.xdotool("click", "1")
            image = jeu.attendre(lambda i: i.pixel(*bravo) == VERT_BRAVO)
            self.assertEqual(image.pixel(*bravo), VERT_BRAVO)

            # "RETOUR AU JEU" closes it and the board is back.
            jeu.cliquer_sur_ecran(wx + RETOUR_BRAVO[0], wy + RETOUR_BRAVO[1])
            image = jeu.attendre(lambda i: i.pixel(*bravo) != VERT_BRAVO)
            self.assertNotEqual(image.pixel(*bravo), VERT_BRAVO)

    def test_a_piece_picked_up_turned_and_dropped_lands_on_the_grid(self):
        # The small triangle of layer 2 is picked up (and trades layers with the large
        # triangle on top), carried, turned once and dropped: it snaps from (184, 203) to
        # (180, 210) with its image 24 turned to 31.
        attendu = ecran.plateau_attendu((2, 90, 150, 4), (6, 180, 210, 31))
        with Jeu() as jeu:
            wx, wy = jeu.position()
            zone = (wx + PLATEAU[0], wy + PLATEAU[1], 300, 300)
            jeu.attendre(lambda i: i.pixel(wx + PLATEAU[0] + 90, wy + PLATEAU[1] + 90) != (0, 128, 0))

            def vers(x, y):
                jeu.vers(PLATEAU[0] + x, PLATEAU[1] + y)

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
            image = jeu.attendre(lambda i: not i.zone(*zone).differences(attendu))
            self.assertEqual(image.zone(*zone).differences(attendu), [])

    def test_a_folder_of_hostile_entries_lists_the_good_problems_and_shows_one_box(self):
        dossier, bons = dossier_hostile()
        self.addCleanup(shutil.rmtree, dossier, ignore_errors=True)
        ordre = sorted(bons)
        apercus = [ecran.apercu(os.path.join(dossier, nom)) for nom in ordre]
        with Jeu(dossier) as jeu:
            ecran.attendre_que(lambda: len(jeu.fenetres()) >= 2, delai=20)
            time.sleep(1)  # room for a second box, which must not come
            boites = [f for f in jeu.fenetres() if f != jeu.fenetre]
            self.assertEqual(len(boites), 1, "one error box for all the bad entries")
            self.assertEqual(jeu.xdotool("getwindowname", boites[0]).strip(), "Zadimo")

            jeu.xdotool("windowfocus", "--sync", boites[0])
            jeu.xdotool("key", "Return")
            ecran.attendre_que(lambda: len(jeu.fenetres()) <= 1)
            time.sleep(0.5)
            self.assertEqual(jeu.fenetres(), [jeu.fenetre], "the box is gone and no other came")

            # Every good problem is in the list: "Problème suivant" shows each in turn, in the
            # list's own order, and comes back to the first.
            wx, wy = jeu.position()
            zone = (wx + APERCU[0], wy + APERCU[1], 200, 200)
            vus = []
            for i in range(len(apercus) + 1):
                if i:
                    jeu.cliquer_sur_ecran(wx + SUIVANT[0], wy + SUIVANT[1])
                montre = lambda image: [k for k, a in enumerate(apercus)
                                        if not image.zone(*zone).differences(a) and (not vus or k != vus[-1])]
                image = jeu.attendre(lambda image: bool(montre(image)))
                self.assertTrue(montre(image), i)
                vus.append(montre(image)[0])
            self.assertEqual(sorted(vus[:-1]), list(range(len(apercus))), [ordre[k] for k in vus])
            self.assertEqual(vus[-1], vus[0])
            self.assertIsNone(jeu.jeu.poll(), "the game still runs")
