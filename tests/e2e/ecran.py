"""The harness of the end-to-end tests: runs the real game in a real X server (Xvfb), reads its
windows back from the screen, drives them with xdotool, and draws what they must show with the
game's own code (rendu_attendu), asking the companion (zadimo-outil) what it needs of a problem.
lancer.py sets the three programs and runs the tests."""

import os
import shutil
import subprocess
import tempfile
import time

XDOTOOL = "/usr/bin/xdotool"
IMPORT = "/usr/bin/import"

# The game, the drawing helper and the companion under test, set by the entry point.
ZADIMO = None
RENDU = None
OUTIL = None

LIVRES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "problemes")
ECRAN = (1280, 1024)
# The main window, centred on the screen, and what lies in it.
FENETRE = (529, 351)
PLATEAU = (8, 40)  # the board
APERCU = (320, 98)  # the preview
POSITION_DEPART = (272 + 8 + 12, 8 + 1 + 12)  # centre of "Position de départ"
SUIVANT = (272 + 56 + 12, 8 + 1 + 12)  # centre of "Problème suivant"
QUITTER = (272 + 224 + 12, 8 + 1 + 12)  # centre of "Quitter"
# The congratulations, centred on the main window: a point of its green, and its return button.
BRAVO = ((529 - 291) // 2 + 150, (351 - 154) // 2 + 100)
VERT_BRAVO = (0, 191, 0)
RETOUR_BRAVO = ((529 - 291) // 2 + 120 + 56, (351 - 154) // 2 + 112 + 12)


def lire_ppm(octets):
    """Parses a binary PPM (P6) into (width, height, rgb bytes)."""
    champs = []
    i = 0
    while len(champs) < 4:
        while octets[i:i + 1].isspace():
            i += 1
        if octets[i:i + 1] == b"#":
            i = octets.index(b"\n", i) + 1
            continue
        debut = i
        while not octets[i:i + 1].isspace():
            i += 1
        champs.append(octets[debut:i])
    assert champs[0] == b"P6" and champs[3] == b"255", champs
    largeur, hauteur = int(champs[1]), int(champs[2])
    return largeur, hauteur, octets[i + 1:i + 1 + largeur * hauteur * 3]


class Image:
    def __init__(self, largeur, hauteur, rgb):
        self.largeur, self.hauteur, self.rgb = largeur, hauteur, rgb

    @staticmethod
    def depuis_ppm(chemin):
        with open(chemin, "rb") as f:
            return Image(*lire_ppm(f.read()))

    def pixel(self, x, y):
        i = (y * self.largeur + x) * 3
        return tuple(self.rgb[i:i + 3])

    def zone(self, x, y, largeur, hauteur):
        lignes = [self.rgb[((y + j) * self.largeur + x) * 3:((y + j) * self.largeur + x + largeur) * 3]
                  for j in range(hauteur)]
        return Image(largeur, hauteur, b"".join(lignes))

    def differences(self, autre):
        """Pixels that differ, as (x, y, ours, theirs), at most 10."""
        assert (self.largeur, self.hauteur) == (autre.largeur, autre.hauteur)
        ecarts = []
        if self.rgb == autre.rgb:
            return ecarts
        for y in range(self.hauteur):
            for x in range(self.largeur):
                if self.pixel(x, y) != autre.pixel(x, y):
                    ecarts.append((x, y, self.pixel(x, y), autre.pixel(x, y)))
                    if len(ecarts) == 10:
                        return ecarts
        return ecarts


class Jeu:
    """The game started in its own X server, in a folder of its own."""

    def __init__(self, dossier=None, arguments=(), config=None):
        """config: the player's settings folder, kept by the caller across runs; by default one
        of this run only, removed with it."""
        self.zadimo = ZADIMO
        self.config_donnee = config
        self.arguments = list(arguments)
        self.dossier = dossier or tempfile.mkdtemp(prefix="zadimo-e2e-")
        self.xvfb = None
        self.jeu = None

    def __enter__(self):
        lecture, ecriture = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(ecriture), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(ecriture,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(ecriture)
        with os.fdopen(lecture) as f:
            numero = f.readline().strip()
        # The player's settings of this run only: the game never sees the developer's own.
        self.config = self.config_donnee or tempfile.mkdtemp(prefix="zadimo-e2e-config-")
        self.env = dict(os.environ, DISPLAY=":" + numero, XDG_CONFIG_HOME=self.config)
        # Under the sanitizers, the real program's own leak suppressions (see the file).
        if "LSAN_OPTIONS" in self.env:
            suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                        "tools", "sanitiseurs", "lsan-jeu.supp")
            self.env["LSAN_OPTIONS"] = "suppressions=" + os.path.normpath(suppressions)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.jeu = subprocess.Popen([self.zadimo, *self.arguments], cwd=self.dossier, env=self.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.fenetre = self.xdotool("search", "--sync", "--onlyvisible", "--classname", "zadimo").split()[0]
        return self

    def __exit__(self, *erreur):
        for processus in (self.jeu, self.xvfb):
            if processus and processus.poll() is None:
                processus.terminate()
                try:
                    processus.wait(5)
                except subprocess.TimeoutExpired:
                    processus.kill()
                    processus.wait()
        if self.jeu and self.jeu.stderr:
            self.jeu.stderr.close()
        if getattr(self, "config", None) and not self.config_donnee:
            shutil.rmtree(self.config, ignore_errors=True)

    def xdotool(self, *arguments):
        return subprocess.run([XDOTOOL, *arguments], env=self.env, check=True, timeout=20,
                              capture_output=True, text=True).stdout

    def fenetres(self):
        """The game's visible windows: the main one and whatever box or dialog is open."""
        return self.xdotool("search", "--onlyvisible", "--classname", "zadimo").split()

    def vers(self, x, y):
        """Moves the pointer to (x, y) in the main window."""
        self.xdotool("mousemove", "--window", self.fenetre, str(x), str(y))

    def cliquer_sur_ecran(self, x, y):
        self.xdotool("mousemove", str(x), str(y), "click", "1")

    def position(self):
        """Top-left corner of the main window on the screen."""
        sortie = self.xdotool("getwindowgeometry", "--shell", self.fenetre)
        valeurs = dict(ligne.split("=", 1) for ligne in sortie.split())
        return int(valeurs["X"]), int(valeurs["Y"])

    def capture(self):
        sortie = subprocess.run([IMPORT, "-window", "root", "-depth", "8", "ppm:-"], env=self.env, check=True,
                                timeout=20, capture_output=True).stdout
        return Image(*lire_ppm(sortie))

    def attendre(self, condition, delai=10.0):
        """Screenshots until condition(image) holds; returns the last screenshot."""
        fin = time.monotonic() + delai
        while True:
            image = self.capture()
            if condition(image) or time.monotonic() > fin:
                return image
            time.sleep(0.1)

    def termine(self, delai=10.0):
        try:
            return self.jeu.wait(delai)
        except subprocess.TimeoutExpired:
            return None

    def quitter(self):
        """Clicks "Quitter"; the program's exit status, or None if it did not end."""
        wx, wy = self.position()
        self.cliquer_sur_ecran(wx + QUITTER[0], wy + QUITTER[1])
        return self.termine()


def attendre_que(condition, delai=10.0):
    """Polls condition() until it holds or the time is out; returns its last value."""
    fin = time.monotonic() + delai
    while not (valeur := condition()) and time.monotonic() < fin:
        time.sleep(0.1)
    return valeur


def rendu(commande, *arguments):
    """What the game must show, drawn by the game's own code: "plateau" with its layers, or
    "apercu" of a problem file."""
    with tempfile.TemporaryDirectory() as dossier:
        chemin = os.path.join(dossier, "attendu.ppm")
        if commande == "plateau":
            subprocess.run([RENDU, "plateau", chemin, *map(str, arguments)], check=True)
        else:
            subprocess.run([RENDU, "apercu", *arguments, chemin], check=True)
        return Image.depuis_ppm(chemin)


def plateau_construit(figure, colonne, ligne):
    """The board at the start position once the first build of a figure text, moved by
    (colonne, ligne) cells, is laid on it."""
    with tempfile.TemporaryDirectory() as dossier:
        texte = os.path.join(dossier, "figure.txt")
        with open(texte, "w") as f:
            f.write(figure)
        chemin = os.path.join(dossier, "attendu.ppm")
        subprocess.run([RENDU, "construction", chemin, texte, str(colonne), str(ligne)],
                       check=True)
        return Image.depuis_ppm(chemin)


def plateau_attendu(*couches):
    """The board at the start position, with these layers (layer, x, y, image) changed."""
    return rendu("plateau", *[v for couche in couches for v in couche])


def apercu(chemin):
    return rendu("apercu", chemin)


def empreinte(chemin):
    """The fingerprint the game records a problem's progress under."""
    return subprocess.run([RENDU, "empreinte", chemin], check=True, capture_output=True,
                          text=True).stdout.strip()


def dossier_de_problemes(*titres):
    """A folder holding the start position saved as problems under these titles."""
    dossier = tempfile.mkdtemp(prefix="zadimo-e2e-")
    for titre in titres:
        subprocess.run([RENDU, "depart", os.path.join(dossier, titre + ".zdp"), titre, "Zadimo"],
                       check=True)
    return dossier
