#!/usr/bin/env bash
# The launcher, installed beside a stand-in for the game that records where it was started:
# the player's folder is made and filled once, and a problem file starts the game in its folder.
set -euo pipefail
lanceur="$1"
racine=$(mktemp -d)
trap 'rm -rf "$racine"' EXIT
mkdir -p "$racine/usr/bin" "$racine/usr/share/zadimo/problemes" "$racine/maison" "$racine/ailleurs"
cp "$lanceur" "$racine/usr/bin/zadimo-jouer"
printf '#!/bin/sh\npwd > "%s/lance-dans"\nfor a; do printf "[%%s]" "$a"; done > "%s/arguments"\n' "$racine" "$racine" \
    > "$racine/usr/bin/zadimo"
chmod +x "$racine/usr/bin/zadimo"
for titre in Chat Cygne; do echo "$titre" > "$racine/usr/share/zadimo/problemes/$titre.zdp"; done
export HOME="$racine/maison"
unset XDG_DATA_HOME
dossier="$HOME/.local/share/zadimo/problemes"

echec() { echo "ÉCHEC : $*" >&2; exit 1; }

"$racine/usr/bin/zadimo-jouer"
[ "$(cat "$racine/lance-dans")" = "$dossier" ] || echec "pas lancé dans $dossier"
[ "$(ls "$dossier")" = "$(printf 'Chat.zdp\nCygne.zdp')" ] || echec "dossier mal rempli : $(ls "$dossier")"

# The player's own changes stay: the copy is made the first time only.
rm "$dossier/Chat.zdp"
echo mien > "$dossier/Mien.zdp"
"$racine/usr/bin/zadimo-jouer"
[ "$(ls "$dossier")" = "$(printf 'Cygne.zdp\nMien.zdp')" ] || echec "dossier rempli de nouveau"
[ -z "$(ls -A "$(dirname "$dossier")" | grep -v '^problemes$' || true)" ] || echec "reste provisoire"

# XDG_DATA_HOME is honoured.
XDG_DATA_HOME="$racine/donnees" "$racine/usr/bin/zadimo-jouer"
[ -f "$racine/donnees/zadimo/problemes/Chat.zdp" ] || echec "XDG_DATA_HOME ignoré"

# A problem file opened from a file manager is handed to the game whole, whatever its name,
# and even when its folder is gone: the game says why it cannot show it.
[ "$(cat "$racine/arguments")" = "" ] || echec "un argument sans fichier : $(cat "$racine/arguments")"
for fichier in "$racine/ailleurs/Un fichier.zdp" "-o" "$racine/parti/X.zdp"; do
    "$racine/usr/bin/zadimo-jouer" "$fichier"
    [ "$(cat "$racine/arguments")" = "[--][$fichier]" ] ||
        echec "fichier mal transmis : $(cat "$racine/arguments")"
done
echo "lanceur : tout va bien"
