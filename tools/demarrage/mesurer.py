#!/usr/bin/env python3
"""Measures how soon the game shows its window, next to a bare Qt window of the same size
(frameless, 529 x 351, nothing in it), what it costs while idle, and its memory.

  python3 tools/demarrage/mesurer.py [--zadimo build/zadimo] [--tours 9] [--inactif 20]
                                     [--memoire-seule] [--problemes N]

Runs in its own Xvfb. Start: the two programs alternate with the game started as its menu entry
starts it (installed by `cmake --install` in a temporary folder, playing in a player's folder
of its own, prepared by its first start), each started --tours times; for each
start, the time from the start to the window's map and to its first frame on the screen, the
CPU used until then and the shared libraries mapped then; the ratio of the medians is the
figure to watch. Idle: CPU and wake-ups over --inactif seconds with the window shown, then with
it unmapped as a window manager does when it minimises it, for the game and for the bare window
with a strip repainted ten times a second as the banner is (the floor of any 10 Hz animation). Memory: peak and current resident
memory, private and shared, once started with the bundled problems and after opening every
window. The machine's load is printed with the figures: times only compare within one run."""

import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

RACINE = pathlib.Path(__file__).resolve().parents[2]
ICI = pathlib.Path(__file__).resolve().parent
LARGEUR, HAUTEUR = 529, 351


def construire(sortie):
    sortie.mkdir(parents=True, exist_ok=True)
    guetteur, nue, animee = sortie / "guetteur", sortie / "fenetre_nue", sortie / "fenetre_animee"
    subprocess.run(["gcc", "-O2", "-o", guetteur, ICI / "guetteur.c", "-lX11"], check=True)
    qt = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Widgets"], check=True,
                        capture_output=True, text=True).stdout.split()
    for programme in (nue, animee):
        subprocess.run(["g++", "-O2", "-fPIC", "-o", programme, ICI / f"{programme.name}.cpp", *qt],
                       check=True)
    return guetteur, nue, animee


def xvfb():
    lecture, ecriture = os.pipe()
    serveur = subprocess.Popen(
        ["Xvfb", "-displayfd", str(ecriture), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(ecriture,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(ecriture)
    with os.fdopen(lecture) as f:
        numero = f.readline().strip()
    return serveur, ":" + numero


def lancer(guetteur, programme, env, dossier, inactif=0):
    commande = [str(guetteur), str(LARGEUR), str(HAUTEUR)]
    if inactif:
        commande += ["--inactif", str(inactif)]
    programme = [str(m) for m in programme] if isinstance(programme, list) else [str(programme)]
    sortie = subprocess.run(commande + ["--", *programme], env=env, cwd=dossier,
                            capture_output=True, text=True, timeout=120 + 3 * inactif)
    lignes = {}
    for ligne in sortie.stdout.splitlines():
        mots = ligne.split()
        lignes[mots[0]] = [Nombre(m) for m in mots[1:]]
    return lignes


def Nombre(mot):
    try:
        return float(mot)
    except ValueError:
        return mot


def memoire(pid):
    """Peak and current resident memory, and what the current is made of: the process's own
    pages (heap, stacks, relocated data: private and written) and the pages of the files it
    maps (libraries, fonts), which other processes mapping the same files share; how much of
    those counts as shared at a given moment depends on who else runs, so the own pages are
    the figure to compare."""
    etat = dict(l.split(":", 1) for l in open(f"/proc/{pid}/status") if ":" in l)
    cumul = dict(l.split(":", 1) for l in open(f"/proc/{pid}/smaps_rollup").readlines()[1:])
    ko = lambda d, k: int(d[k].split()[0]) / 1024
    propres = ko(cumul, "Private_Dirty")
    fichiers = ko(cumul, "Rss") - ko(cumul, "Anonymous")
    return (f"pic {ko(etat, 'VmHWM'):.1f} Mo, résident {ko(etat, 'VmRSS'):.1f} Mo, dont "
            f"{propres:.1f} Mo de pages propres (privées modifiées) et {fichiers:.1f} Mo de "
            f"pages de fichiers (bibliothèques, polices ; partageables)")


def xdotool(env, *args):
    subprocess.run(["/usr/bin/xdotool", *map(str, args)], env=env, check=False,
                   capture_output=True, timeout=30)


def fenetres(env):
    sortie = subprocess.run(["/usr/bin/xdotool", "search", "--onlyvisible", "--name", ""],
                            env=env, capture_output=True, text=True).stdout
    return len(sortie.split())


def mesurer_memoire(zadimo, env, dossier):
    jeu = subprocess.Popen([str(zadimo)], env=env, cwd=dossier, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    try:
        time.sleep(4)
        nombre = len(list(pathlib.Path(dossier).glob("*.zdp")))
        print(f"  au départ, {nombre} problèmes :", memoire(jeu.pid))
        fenetre = subprocess.run(["/usr/bin/xdotool", "search", "--sync", "--onlyvisible",
                                  "--pid", str(jeu.pid)], env=env, capture_output=True,
                                 text=True).stdout.split()[0]
        x0, y0 = [int(v) for v in subprocess.run(
            ["/usr/bin/xdotool", "getwindowgeometry", "--shell", fenetre], env=env,
            capture_output=True, text=True).stdout.split("\n")[1:3] and
            [l.split("=")[1] for l in subprocess.run(
                ["/usr/bin/xdotool", "getwindowgeometry", "--shell", fenetre], env=env,
                capture_output=True, text=True).stdout.split("\n")[1:3]]]
        # Creating, modifying, the about window, the mail window: each opened, then closed.
        for bx, by in [(372, 21), (396, 21), (476, 21), (508, 324)]:
            avant = fenetres(env)
            xdotool(env, "mousemove", x0 + bx, y0 + by, "click", "1")
            fin = time.monotonic() + 10
            while fenetres(env) <= avant and time.monotonic() < fin:
                time.sleep(0.05)
            time.sleep(0.5)
            xdotool(env, "key", "Escape")
            while fenetres(env) > avant and time.monotonic() < fin:
                time.sleep(0.05)
        print("  après chaque fenêtre ouverte :", memoire(jeu.pid))
    finally:
        jeu.kill()
        jeu.wait()


def installer(construction, racine):
    """The game installed as the package installs it, and the command its menu entry runs, with
    the player's data in a folder of its own."""
    subprocess.run(["cmake", "--install", str(construction), "--prefix", str(racine / "usr")],
                   check=True, capture_output=True)
    entree = (RACINE / "desktop" / "org.zadimo.Zadimo.desktop").read_text()
    mots = next(l for l in entree.splitlines() if l.startswith("Exec=")).split("=", 1)[1].split()
    mots = [m for m in mots if m != "%f"]
    return [racine / "usr" / "games" / mots[0], *mots[1:]]


def main():
    arguments = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    arguments.add_argument("--zadimo", default=RACINE / "build" / "zadimo", type=pathlib.Path)
    arguments.add_argument("--tours", default=9, type=int)
    arguments.add_argument("--inactif", default=20, type=int)
    arguments.add_argument("--memoire-seule", action="store_true",
                           help="only the memory, for comparing two builds of the game")
    arguments.add_argument("--problemes", type=int, default=0,
                           help="play in a folder of this many problem files, copies of the "
                                "bundled ones under names of their own, instead of the bundled "
                                "folder itself")
    options = arguments.parse_args()
    zadimo = options.zadimo.resolve()
    guetteur, nue, animee = construire(RACINE / "build" / "mesure")

    serveur, ecran = xvfb()
    env = dict(os.environ, DISPLAY=ecran, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    dossier = tempfile.mkdtemp(prefix="zadimo-mesure-")
    if options.problemes:
        livres = sorted((RACINE / "problemes").glob("*.zdp"))
        for i in range(options.problemes):
            modele = livres[i % len(livres)]
            (pathlib.Path(dossier) / f"{i:05d} {modele.name}").write_bytes(modele.read_bytes())
    else:
        # The folder's files, not the folder itself: the game reads the problems beside it.
        subprocess.run(["cp", "-r", f"{RACINE / 'problemes'}/.", dossier], check=True)
    try:
        if options.memoire_seule:
            mesurer_memoire(zadimo, env, dossier)
            return 0
        print(f"charge de la machine au départ : {os.getloadavg()[0]:.2f} (sur {os.cpu_count()} cœurs)")
        # The path players take: the menu entry's command, which prepares the player's folder
        # and plays there; its first start, which copies the bundled problems, is apart.
        installe = pathlib.Path(tempfile.mkdtemp(prefix="zadimo-installe-"))
        menu = installer(zadimo.parent, installe)
        env_menu = dict(env, XDG_DATA_HOME=str(installe / "donnees"))
        premier = lancer(guetteur, menu, env_menu, dossier)
        print(f"menu, premier départ (copie des problèmes livrés) : première image "
              f"{premier['carte'][2]:.0f} ms")
        mesures = {"jeu": [], "nue": [], "menu": []}
        for _ in range(options.tours):
            for nom, programme, environnement in (("nue", nue, env), ("jeu", zadimo, env),
                                                  ("menu", menu, env_menu)):
                mesures[nom].append(lancer(guetteur, programme, environnement, dossier))
        subprocess.run(["rm", "-rf", str(installe)])
        for nom in ("nue", "jeu", "menu") if options.tours else ():
            m = mesures[nom]
            med = lambda cle, i: statistics.median(x[cle][i] for x in m if cle in x)
            print(f"{nom}: fenêtre posée {med('carte', 0):.0f} ms, première image "
                  f"{med('carte', 2):.0f} ms, CPU {med('carte', 4):.0f} ms, "
                  f"{med('carte', 6):.0f} bibliothèques chargées à la pose de la fenêtre, "
                  f"{med('carte', 7):.0f} à la première image (médianes de {len(m)})")
        rapport = lambda i, a="jeu", b="nue": (
            statistics.median(x["carte"][i] for x in mesures[a]) /
            statistics.median(x["carte"][i] for x in mesures[b]))
        if options.tours:
            print(f"rapport des médianes, première image : {rapport(2):.2f}x "
                  f"(fenêtre posée : {rapport(0):.2f}x, CPU : {rapport(4):.2f}x)")
            print(f"par le menu, rapport au jeu lancé directement, première image : "
                  f"{rapport(2, 'menu', 'jeu'):.2f}x (CPU : {rapport(4, 'menu', 'jeu'):.2f}x)")
        for nom, programme in (("jeu", zadimo), ("fenêtre nue repeinte à 10 Hz", animee)):
            if not options.inactif:
                break
            inactif = lancer(guetteur, programme, env, dossier, options.inactif)
            print(f"inactif, {nom}, montrée : {inactif['montree'][0]:.3f} ms/s, "
                  f"{inactif['montree'][2]:.1f} réveils/s du fil principal ; cachée : "
                  f"{inactif['cachee'][0]:.3f} ms/s, {inactif['cachee'][2]:.1f} réveils/s")
        print("mémoire :")
        mesurer_memoire(zadimo, env, dossier)
        print(f"charge de la machine à la fin : {os.getloadavg()[0]:.2f}")
    finally:
        serveur.terminate()
        serveur.wait()
        subprocess.run(["rm", "-rf", dossier])


if __name__ == "__main__":
    sys.exit(main())
