#!/usr/bin/env python3
"""Fails when a layer of src/, or the companion outil/, includes a layer above it or beside it,
or when a logic layer includes anything of Qt. Usage: couches.py SOURCE_DIR (the project's root)"""

import pathlib
import re
import sys

# Lower numbers sit lower; a layer may include its own headers and those of lower layers. The
# companion (outil) is a second front end beside the program entry: it stands on the logic and
# may include neither the windows nor the entry.
RANGS = {
    "texte": 0,
    "board": 1,
    "services": 1,
    "problems": 2,
    "game": 3,
    "mail": 4,
    "windows": 5,
    "app": 6,
    "outil": 6,
}
LOGIQUE = {"texte", "board", "problems", "game", "mail"}
# The services' interfaces that need no Qt (the services_base target): the only services the
# logic layers may include.
SANS_QT = {"services/module.h", "services/reglages.h", "services/sons.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def couche_de(chemin: str):
    """The layer an include, or a path under src/ or the root, belongs to."""
    parties = chemin.split("/")
    if len(parties) > 1 and parties[0] in RANGS:
        return parties[0]
    return None


def fautes(racine: pathlib.Path):
    fichiers = [*(racine / "src").rglob("*"), *(racine / "outil").rglob("*")]
    for fichier in sorted(fichiers):
        if fichier.suffix not in {".h", ".cpp"}:
            continue
        chemin = fichier.relative_to(racine).as_posix()
        relatif = chemin.removeprefix("src/")
        couche = couche_de(relatif)
        sans_qt = couche in LOGIQUE or relatif in SANS_QT
        if couche is None:
            yield f"{fichier}: dans un dossier qui n'est pas une couche connue"
            continue
        for genre, cible in INCLUDE.findall(fichier.read_text(encoding="utf-8")):
            if sans_qt and genre == "<" and re.match(r"Q[A-Za-z]*(/|$)", cible):
                yield f"{fichier}: la logique inclut Qt <{cible}>"
            if genre != '"':
                continue
            autre = couche_de(cible)
            if autre is None:
                continue
            if sans_qt and autre == "services" and cible not in SANS_QT:
                yield f"{fichier}: inclut {cible}, des services sur Qt"
            if autre != couche and RANGS[autre] >= RANGS[couche]:
                yield f"{fichier}: {couche} inclut {cible}, d'une couche qui n'est pas en dessous"
            elif couche == "outil" and autre != couche and autre not in LOGIQUE:
                yield f"{fichier}: le compagnon inclut {cible}, qui n'est pas de la logique"


def main() -> int:
    liste = list(fautes(pathlib.Path(sys.argv[1])))
    for faute in liste:
        print(faute)
    return 1 if liste else 0


if __name__ == "__main__":
    sys.exit(main())
