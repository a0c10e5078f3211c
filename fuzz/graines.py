#!/usr/bin/env python3
"""Writes the seed files of fuzz_probleme into graines/probleme/, from bundled problems and
from the plain seeds of fuzz_lignes: run from anywhere, after changing either."""

from pathlib import Path

ici = Path(__file__).resolve().parent
racine = ici.parent
cle = b"tanzadimo"


def coder(ligne: bytes) -> bytes:
    return bytes((b + cle[i % 9]) % 256 for i, b in enumerate(ligne))


def brouiller(clair: bytes, fin: bytes = b"\r\n") -> bytes:
    return b"".join(coder(ligne) + fin for ligne in clair.split(b"\n"))


def main() -> None:
    sortie = ici / "graines" / "probleme"
    sortie.mkdir(parents=True, exist_ok=True)
    for ancien in sortie.iterdir():
        ancien.unlink()
    graines = {}
    # Real files as the game writes them, one with Windows-1252 bytes in its title.
    for nom in ("Chat", "Cygne", "Bateau", "Tortue"):
        graines[nom] = (racine / "problemes" / f"{nom}.zdp").read_bytes()
    graines["theiere"] = next((racine / "problemes").glob("Th*re.zdp")).read_bytes()
    # The corners of the reader: no byte at all, line ends, the end of the data.
    graines["vide"] = b""
    chat = (ici / "graines" / "lignes" / "chat.txt").read_bytes()
    graines["fin-lf-seul"] = brouiller(chat, b"\n")
    graines["fin-cr-seul"] = brouiller(chat, b"\r")
    graines["fin-cr-lf-lf"] = brouiller(chat, b"\r\n\n")
    entier = brouiller(chat)
    graines["ctrl-z-au-milieu"] = entier[: len(entier) // 2] + b"\x1a" + entier[len(entier) // 2 :]
    graines["sans-fin-de-ligne"] = entier[:-2]
    # The plain seeds' figures, scrambled.
    for clair in sorted((ici / "graines" / "lignes").glob("*.txt")):
        if clair.stem not in ("chat", "vide"):
            graines[clair.stem] = brouiller(clair.read_bytes())
    for nom, octets in graines.items():
        (sortie / f"{nom}.zdp").write_bytes(octets)


if __name__ == "__main__":
    main()
