#!/usr/bin/env python3
"""Fails when a layer of src/ includes a layer above it or beside it, or when a logic layer
includes anything of Qt. Usage: couches.py SRC_DIR"""

import pathlib
import re
import sys

# Lower numbers sit lower; a layer may include its own headers and those of lower layers. The
# mail window (mail/ui) is a layer of its own above mail's rules, which stay free of Qt.
RANGS = {
    "board": 0,
    "services": 0,
    "problems": 1,
    "game": 2,
    "mail": 3,
    "windows": 4,
    "mail/ui": 4,
    "app": 5,
}
LOGIQUE = {"board", "problems", "game", "mail"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def couche_de(chemin: str):
    """The layer a path under src/ (or an include) belongs to: the longest one it starts with."""
    parties = chemin.split("/")
    for n in (2, 1):
        nom = "/".join(parties[:n])
        if len(parties) > n and nom in RANGS:
            return nom
    return None


def fautes(src: pathlib.Path):
    for fichier in sorted(src.rglob("*")):
        if fichier.suffix not in {".h", ".cpp"}:
            continue
        couche = couche_de(fichier.relative_to(src).as_posix())
        if couche is None:
            yield f"{fichier}: dans un dossier qui n'est pas une couche connue"
            continue
        for genre, cible in INCLUDE.findall(fichier.read_text(encoding="utf-8")):
            if couche in LOGIQUE and genre == "<" and re.match(r"Q[A-Za-z]*(/|$)", cible):
                yield f"{fichier}: la logique inclut Qt <{cible}>"
            if genre != '"':
                continue
            autre = couche_de(cible)
            if autre is None:
                continue
            if autre != couche and RANGS[autre] >= RANGS[couche]:
                yield f"{fichier}: {couche} inclut {cible}, d'une couche qui n'est pas en dessous"


def main() -> int:
    liste = list(fautes(pathlib.Path(sys.argv[1])))
    for faute in liste:
        print(faute)
    return 1 if liste else 0


if __name__ == "__main__":
    sys.exit(main())
