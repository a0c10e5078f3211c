#!/usr/bin/env bash
# The launcher, installed in a fake root: with a stand-in for the game that records where it
# was started, the player's folder is made and filled once, and a problem file starts the game in
# its folder; with the real game and the real bundled problems, under an X server, the folder is
# copied completely or not at all whatever the disk does, and a failure shows a box.
# Usage: test_lanceur.sh LANCEUR [JEU PROBLEMES]   (the second form needs DISPLAY)
set -euo pipefail
lanceur="$1"
jeu_reel="${2:-}"
problemes_reels="${3:-}"

# Mounting a small file system needs a mount namespace of our own: the test runs again in one
# when the system allows it, and falls back to a file-size limit otherwise.
if [ -z "${ZADIMO_ESPACE_MONTAGE:-}" ] && unshare -m --propagation private true 2>/dev/null; then
    ZADIMO_ESPACE_MONTAGE=1 exec unshare -m --propagation private bash "$0" "$@"
fi

racine=$(mktemp -d)
trap 'umount -q "$racine/plein" "$racine/lecture/zadimo" 2>/dev/null || true; rm -rf "$racine"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# A fake installation: the launcher with `$2` as the game and `$3` as the bundled problems.
installer() {
    mkdir -p "$1/usr/bin" "$1/usr/share/zadimo"
    cp "$lanceur" "$1/usr/bin/zadimo-jouer"
    ln -s "$2" "$1/usr/bin/zadimo"
    cp -r "$3" "$1/usr/share/zadimo/problemes"
}

# --- With a stand-in for the game ---------------------------------------------------------
faux_jeu="$racine/faux-jeu"
printf '#!/bin/sh\npwd > "%s/lance-dans"\nfor a; do printf "[%%s]" "$a"; done > "%s/arguments"\n' "$racine" "$racine" \
    >"$faux_jeu"
chmod +x "$faux_jeu"
mkdir -p "$racine/livres" "$racine/maison" "$racine/ailleurs"
for titre in Chat Cygne; do echo "$titre" >"$racine/livres/$titre.zdp"; done
installer "$racine/faux" "$faux_jeu" "$racine/livres"
export HOME="$racine/maison"
unset XDG_DATA_HOME
dossier="$HOME/.local/share/zadimo/problemes"

"$racine/faux/usr/bin/zadimo-jouer"
[ "$(cat "$racine/lance-dans")" = "$dossier" ] || echec "pas lancé dans $dossier"
[ "$(ls "$dossier")" = "$(printf 'Chat.zdp\nCygne.zdp')" ] || echec "dossier mal rempli : $(ls "$dossier")"

# The player's own changes stay: the copy is made the first time only.
rm "$dossier/Chat.zdp"
echo mien >"$dossier/Mien.zdp"
"$racine/faux/usr/bin/zadimo-jouer"
[ "$(ls "$dossier")" = "$(printf 'Cygne.zdp\nMien.zdp')" ] || echec "dossier rempli de nouveau"
[ -z "$(ls -A "$(dirname "$dossier")" | grep -v '^problemes$' || true)" ] || echec "reste provisoire"

# XDG_DATA_HOME is honoured.
XDG_DATA_HOME="$racine/donnees" "$racine/faux/usr/bin/zadimo-jouer"
[ -f "$racine/donnees/zadimo/problemes/Chat.zdp" ] || echec "XDG_DATA_HOME ignoré"

# A problem file opened from a file manager is handed to the game whole, whatever its name,
# and even when its folder is gone: the game says why it cannot show it.
[ "$(cat "$racine/arguments")" = "" ] || echec "un argument sans fichier : $(cat "$racine/arguments")"
for fichier in "$racine/ailleurs/Un fichier.zdp" "-o" "$racine/parti/X.zdp"; do
    "$racine/faux/usr/bin/zadimo-jouer" "$fichier"
    [ "$(cat "$racine/arguments")" = "[--][$fichier]" ] ||
        echec "fichier mal transmis : $(cat "$racine/arguments")"
done

# A folder an older launcher filled on a full disk: its empty and cut copies are filled again,
# while what the player deleted, changed or made stays as it is.
ancien="$racine/ancien/zadimo/problemes"
mkdir -p "$ancien" "$racine/livres3"
for titre in Chat Cygne Lune Pont Vide; do echo "figure du $titre" >"$racine/livres3/$titre.zdp"; done
installer "$racine/faux3" "$faux_jeu" "$racine/livres3"
: >"$ancien/Chat.zdp"
printf 'figure d' >"$ancien/Cygne.zdp"
echo "changé par moi" >"$ancien/Lune.zdp"
echo "à moi" >"$ancien/Mien.zdp"
XDG_DATA_HOME="$racine/ancien" "$racine/faux3/usr/bin/zadimo-jouer"
for titre in Chat Cygne; do
    cmp -s "$ancien/$titre.zdp" "$racine/livres3/$titre.zdp" || echec "$titre.zdp pas rempli de nouveau"
done
[ "$(cat "$ancien/Lune.zdp")" = "changé par moi" ] || echec "fichier changé par le joueur écrasé"
[ "$(cat "$ancien/Mien.zdp")" = "à moi" ] || echec "fichier du joueur touché"
[ ! -e "$ancien/Pont.zdp" ] && [ ! -e "$ancien/Vide.zdp" ] || echec "fichier supprimé par le joueur remis"
[ "$(ls -A "$ancien" | grep -vc '\.zdp$' || true)" = 0 ] || echec "reste provisoire : $(ls -A "$ancien")"
echo "lanceur : le dossier du joueur est préparé"

[ -n "$jeu_reel" ] || exit 0

# --- With the real game and the real bundled problems, under X ----------------------------
export SDL_AUDIODRIVER=dummy
installer "$racine/vrai" "$jeu_reel" "$problemes_reels"
zadimo_jouer="$racine/vrai/usr/bin/zadimo-jouer"
livres="$racine/vrai/usr/share/zadimo/problemes"

# Waits up to 30 s for a visible window whose name or class matches; prints its id.
fenetre() {
    timeout 30 xdotool search --sync --onlyvisible "$1" "$2" 2>/dev/null | head -n 1
}

# Nothing but the finished folder beside it: no hidden copy of the pack.
sans_reste() {
    local restes
    restes=$(ls -A "$(dirname "$1")" | grep -v '^problemes$' || true)
    [ -z "$restes" ] || echec "$2 : reste $restes"
}

# The launcher starts the real game in a complete copy of the bundled problems.
joue_dans_un_dossier_complet() {
    local donnees="$1" sortie="$racine/sortie" pid
    echo "lanceur : $2" >&2
    XDG_DATA_HOME="$donnees" "$zadimo_jouer" 2>"$sortie" &
    pid=$!
    [ -n "$(fenetre --classname zadimo)" ] || echec "$2 : le jeu ne s'ouvre pas ($(cat "$sortie"))"
    [ "$(readlink "/proc/$pid/cwd")" = "$donnees/zadimo/problemes" ] || echec "$2 : joué ailleurs"
    kill "$pid"
    wait "$pid" || true
    # The bundled folder may hold more than problems; only these are copied.
    diff -rq -x '.*' -x '*[!p]' "$livres" "$donnees/zadimo/problemes" >&2 ||
        echec "$2 : copie incomplète"
    sans_reste "$donnees/zadimo/problemes" "$2"
}

# The launcher fails, says so in a box and on the terminal, starts no game and leaves `$2` as
# the player had it.
refuse_et_le_dit() {
    local donnees="$1" avant="$2" cas="$3" sortie="$racine/sortie" boite
    echo "lanceur : $cas" >&2
    avant_etat=$(ls -lA --time-style=+ "$donnees/zadimo" 2>/dev/null || true)
    if XDG_DATA_HOME="$donnees" "$zadimo_jouer" 2>"$sortie"; then echec "$cas : sortie 0"; fi
    grep -q "Zadimo ne peut pas préparer ton dossier de problèmes" "$sortie" || echec "$cas : rien dit"
    boite=$(fenetre --name '^Zadimo$')
    [ -n "$boite" ] || echec "$cas : aucune boîte"
    xdotool windowkill "$boite"
    [ -z "$(xdotool search --classname zadimo 2>/dev/null || true)" ] || echec "$cas : jeu lancé"
    # Only the folder that is to hold the player's own may have been made, and left empty.
    [ "$(ls -lA --time-style=+ "$donnees/zadimo" 2>/dev/null || true)" = "$avant_etat" ] ||
        { [ -z "$avant_etat" ] && [ -z "$(ls -A "$donnees/zadimo")" ]; } ||
        echec "$cas : dossier touché : $(ls -A "$donnees/zadimo")"
    [ "$avant" = "-" ] || [ "$(readlink "$donnees/zadimo/problemes" || cat "$donnees/zadimo/problemes")" = "$avant" ] ||
        echec "$cas : cible changée"
}

joue_dans_un_dossier_complet "$racine/neuf" "premier lancement"

# A full disk: nothing is installed, and once space is freed the next run installs everything.
plein="$racine/plein"
mkdir -p "$plein"
if [ -n "${ZADIMO_ESPACE_MONTAGE:-}" ] && mount -t tmpfs -o size=256k tmpfs "$plein" 2>/dev/null; then
    refuse_et_le_dit "$plein" - "disque plein"
    [ ! -e "$plein/zadimo/problemes" ] || echec "disque plein : dossier installé"
    mount -o remount,size=16m "$plein"
else
    (trap '' XFSZ; ulimit -f 0; refuse_et_le_dit "$plein" - "fichiers limités")
fi
sans_reste "$plein/zadimo/problemes" "disque plein"
joue_dans_un_dossier_complet "$plein" "place libérée"

# Occupied or closed places: refused and left as they are.
mkdir -p "$racine/fichier/zadimo" "$racine/lien/zadimo" "$racine/lecture/zadimo"
echo "à moi" >"$racine/fichier/zadimo/problemes"
refuse_et_le_dit "$racine/fichier" "à moi" "un fichier à la place du dossier"
ln -s "$racine/nulle-part" "$racine/lien/zadimo/problemes"
refuse_et_le_dit "$racine/lien" "$racine/nulle-part" "un lien cassé à la place du dossier"
[ ! -e "$racine/nulle-part" ] || echec "lien cassé suivi"
if [ -n "${ZADIMO_ESPACE_MONTAGE:-}" ] && mount -t tmpfs -o ro tmpfs "$racine/lecture/zadimo" 2>/dev/null; then
    refuse_et_le_dit "$racine/lecture" - "dossier en lecture seule"
fi

# Killed in the middle of its copy (a pipe among the bundled files holds cp up), then run
# again: the hidden copy goes and the folder comes complete.
mkfifo "$livres/zz-bouchon.zdp"
XDG_DATA_HOME="$racine/tue" setsid "$zadimo_jouer" 2>/dev/null &
tue=$!
for _ in $(seq 100); do
    ls -d "$racine/tue/zadimo/.problemes."* >/dev/null 2>&1 && break
    sleep 0.1
done
ls -d "$racine/tue/zadimo/.problemes."* >/dev/null 2>&1 || echec "la copie ne commence pas"
kill -KILL -- "-$tue"
wait "$tue" 2>/dev/null || true
[ ! -e "$racine/tue/zadimo/problemes" ] || echec "copie interrompue prise pour complète"
rm "$livres/zz-bouchon.zdp"
joue_dans_un_dossier_complet "$racine/tue" "relancé après avoir été tué"
echo "lanceur : tout va bien"
