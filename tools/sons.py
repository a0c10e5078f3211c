#!/usr/bin/python3
"""Synthesises the game's six sound effects as mono PCM WAVE files.

    sons.py [DOSSIER]      (by default assets/sons next to this script)

Everything is computed from fixed numbers and one seeded generator, so two runs write the
same bytes; a test keeps the files in the repository equal to what this script writes.
Only the standard library is used, so Debian's own python3 runs it.
"""

import math
import os
import random
import struct
import sys

# The canonical header: RIFF, its size, WAVE, a 16-byte "fmt " chunk and the "data" chunk head.
TAILLE_ENTETE = 44


def fichier_wave(echantillons, frequence, bits):
    """The bytes of a WAVE file holding `echantillons` (floats in [-1, 1]).

    An odd 8-bit data chunk is written without the trailing RIFF pad byte: the file sizes
    the game expects are those of files written that way, and every reader takes them.
    """
    octets = bits // 8
    if bits == 8:
        donnees = bytes(128 + round(x * 127) for x in echantillons)
    else:
        donnees = struct.pack('<%dh' % len(echantillons), *(round(x * 32767) for x in echantillons))
    entete = struct.pack('<4sI4s4sIHHIIHH4sI', b'RIFF', TAILLE_ENTETE - 8 + len(donnees), b'WAVE',
                         b'fmt ', 16, 1, 1, frequence, frequence * octets, octets, bits,
                         b'data', len(donnees))
    return entete + donnees


def normaliser(signal, crete):
    """Scales the signal so that its loudest sample reaches `crete`: never clipped."""
    maximum = max(abs(x) for x in signal)
    return [x * crete / maximum for x in signal]


def fondu_final(signal, frequence, duree):
    """Brings the end down to silence along a half cosine, so no sound stops on a step."""
    n = min(len(signal), round(duree * frequence))
    debut = len(signal) - n
    for i in range(n):
        signal[debut + i] *= 0.5 + 0.5 * math.cos(math.pi * (i + 1) / n)
    return signal


def attaque(t, duree):
    """A raised-cosine rise from silence: soft, without the click of a sudden start."""
    return 1.0 if t >= duree else 0.5 - 0.5 * math.cos(math.pi * t / duree)


# Harmonic partials of a soft mallet tone: (multiple, amplitude, decay in seconds).
CLOCHETTE = ((1, 1.0, 0.6), (2, 0.28, 0.22), (3, 0.10, 0.10), (4, 0.04, 0.06))


def ajouter_note(signal, frequence_ech, debut, hauteur, duree, declin, timbre=CLOCHETTE,
                 volume=1.0, boucle=False):
    """Adds a struck note from `debut` (s) lasting `duree` (s).

    With `boucle`, what passes the end wraps to the beginning, so a looped signal carries
    every note's tail across its seam.
    """
    n = len(signal)
    premier = round(debut * frequence_ech)
    longueur = round(duree * frequence_ech)
    for j in range(longueur):
        i = premier + j
        if i >= n:
            if not boucle:
                break
            i %= n
        t = j / frequence_ech
        valeur = 0.0
        for multiple, amplitude, tau in timbre:
            f = hauteur * multiple
            # Partials near the top of the file's band sound thin and shrill: left out.
            if f < 0.36 * frequence_ech:
                valeur += amplitude * math.exp(-t / (tau * declin)) * math.sin(2 * math.pi * f * t)
        # Both ends rise from and fall to silence: a note cut short would click.
        signal[i] += volume * attaque(t, 0.004) * attaque(duree - t, 0.1) * valeur


def note_midi(numero):
    return 440.0 * 2 ** ((numero - 69) / 12)


def prise(frequence, n):
    """Picking a piece up: a short upward blip."""
    signal = []
    phase = 0.0
    for i in range(n):
        t = i / frequence
        f = 900 + 800 * (1 - math.exp(-t / 0.02))
        phase += 2 * math.pi * f / frequence
        enveloppe = attaque(t, 0.003) * math.exp(-t / 0.018)
        signal.append(enveloppe * (math.sin(phase) + 0.2 * math.sin(2 * phase)))
    return fondu_final(normaliser(signal, 0.6), frequence, 0.02)


def depose(frequence, n, aleas):
    """Dropping a piece: a soft wooden knock, a falling low tone over a muffled tap."""
    signal = []
    phase = 0.0
    bruit = 0.0
    for i in range(n):
        t = i / frequence
        f = 170 + 80 * math.exp(-t / 0.03)
        phase += 2 * math.pi * f / frequence
        # A one-pole low-pass keeps the tap dull rather than hissing.
        bruit += 0.25 * (aleas.uniform(-1, 1) - bruit)
        corps = math.exp(-t / 0.035) * math.sin(phase) + 0.45 * math.exp(-t / 0.012) * math.sin(
            2.6 * phase)
        signal.append(attaque(t, 0.002) * (corps + 0.5 * math.exp(-t / 0.004) * bruit))
    return fondu_final(normaliser(signal, 0.7), frequence, 0.03)


def bravo(frequence, n):
    """Success: a bright rising arpeggio that opens onto a ringing chord."""
    signal = [0.0] * n
    for k, numero in enumerate((72, 76, 79, 84)):  # C5 E5 G5 C6
        ajouter_note(signal, frequence, 0.12 * k, note_midi(numero), 0.9, 0.5)
    for numero in (79, 84, 88):  # G5 C6 E6, held
        ajouter_note(signal, frequence, 0.55, note_midi(numero), 2.4, 1.4, volume=0.6)
    ajouter_note(signal, frequence, 0.85, note_midi(91), 1.5, 0.8, volume=0.35)  # G6 sparkle
    return fondu_final(normaliser(signal, 0.75), frequence, 0.4)


def rotation(frequence, n, aleas):
    """Turning a piece: a soft swish of band-passed noise whose pitch rises and falls."""
    signal = []
    x1 = x2 = y1 = y2 = 0.0
    for i in range(n):
        x = i / n
        centre = 700 + 1800 * math.sin(math.pi * x)
        # A wide band-pass (Q below 1) gives air rather than a whistle.
        w = 2 * math.pi * centre / frequence
        alpha = math.sin(w) / (2 * 0.8)
        a0 = 1 + alpha
        entree = aleas.uniform(-1, 1)
        y = (alpha * entree - alpha * x2 + 2 * math.cos(w) * y1 - (1 - alpha) * y2) / a0
        x1, x2, y1, y2 = entree, x1, y, y1
        signal.append(math.sin(math.pi * x) ** 2 * y)
    return normaliser(signal, 0.45)


def depart(frequence, n):
    """Leaving: three notes stepping down, G5 E5 C5, the last left to ring out."""
    signal = [0.0] * n
    for k, numero in enumerate((79, 76, 72)):
        ajouter_note(signal, frequence, 0.16 * k, note_midi(numero), 1.0, 0.6 + 0.3 * k)
    return fondu_final(normaliser(signal, 0.6), frequence, 0.2)


def apropos(frequence, n):
    """The about window's music: a quiet pad under a music-box tune, repeating seamlessly.

    Held tones make a whole number of cycles over the loop and fade between the two chords
    along cosines of the loop's own period; struck notes wrap their tails across the seam.
    So the last sample leads into the first exactly as any sample into the next.
    """
    signal = [0.0] * n

    def tenue(hauteur):
        # Snapped to a whole number of cycles per loop; the neighbour one cycle up beats
        # slowly against it, a gentle shimmer that also closes on itself.
        cycles = round(hauteur * n / frequence)
        return [cycles, cycles + 1]

    accords = ((48, 60, 64, 67, 71), (45, 57, 60, 64, 67))  # Cmaj7, then Am7
    for moitie, accord in enumerate(accords):
        partiels = [c for numero in accord for c in tenue(note_midi(numero))]
        for i in range(n):
            poids = 0.5 + 0.5 * math.cos(2 * math.pi * i / n + math.pi * moitie)
            somme = sum(math.sin(2 * math.pi * c * i / n) for c in partiels)
            signal[i] += 0.05 * poids * somme

    croche = 1.0 * (n // 16) / frequence  # sixteen equal steps in the loop
    air = (76, 79, 81, 79, 76, 74, 72, None, 72, 76, 81, 79, 76, 74, 69, None)
    for k, numero in enumerate(air):
        if numero is not None:
            ajouter_note(signal, frequence, k * croche, note_midi(numero), 2.0, 0.9, volume=0.5,
                         boucle=True)
    for k, numero in enumerate((48, 45)):  # C3, A2: one soft bass note per chord
        ajouter_note(signal, frequence, k * 8 * croche, note_midi(numero), 3.0, 2.0,
                     timbre=((1, 1.0, 0.8), (2, 0.3, 0.3)), volume=0.6, boucle=True)
    # The first time round the voice starts from silence: begin on the quietest sample of
    # the short stretch before the first note.
    avance = round(0.05 * frequence)
    debut = min(range(n - avance, n), key=lambda i: abs(signal[i]))
    return normaliser(signal[debut:] + signal[:debut], 0.5)


# name, sample rate, bits, stored size in bytes, maker (rate, sample count, generator)
SONS = (
    ('prise', 22050, 8, 2220, lambda f, n, a: prise(f, n)),
    ('depose', 11025, 8, 1605, depose),
    ('bravo', 11025, 8, 32125, lambda f, n, a: bravo(f, n)),
    ('rotation', 22050, 8, 5557, rotation),
    ('depart', 22050, 8, 21805, lambda f, n, a: depart(f, n)),
    # 52,960 samples, 4.80 s: the even size closest to a 105,963-byte file, and a loop that
    # splits into sixteen equal steps.
    ('apropos', 11025, 16, 105964, lambda f, n, a: apropos(f, n)),
)


def main():
    ici = os.path.dirname(os.path.abspath(__file__))
    dossier = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ici, '..', 'assets', 'sons')
    os.makedirs(dossier, exist_ok=True)
    aleas = random.Random(1234)
    for nom, frequence, bits, taille, fabrique in SONS:
        n = (taille - TAILLE_ENTETE) // (bits // 8)
        contenu = fichier_wave(fabrique(frequence, n, aleas), frequence, bits)
        assert len(contenu) == taille, (nom, len(contenu))
        with open(os.path.join(dossier, nom + '.wav'), 'wb') as sortie:
            sortie.write(contenu)
        print('%s.wav: %d bytes, %.3f s' % (nom, taille, n / frequence))


if __name__ == '__main__':
    main()
