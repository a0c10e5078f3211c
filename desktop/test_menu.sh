#!/usr/bin/env bash
# The game started as the menu entry starts it, installed in a fake root with the real bundled
# problems, under an X server: the player's folder is made complete or not at all whatever the
# disk does; a failure is said in the game's own box, and a second start while that box shows
# does not wait for it.
# Usage: test_menu.sh JEU PROBLEMES   (needs DISPLAY)
set -euo pipefail
jeu_reel="$1"
problemes_reels="$2"

# Mounting a small file system needs a mount namespace of our own: the test runs again in one
# when the system allows it, and falls back to a file-size limit otherwise.
if [ -z "${ZADIMO_ESPACE_MONTAGE:-}" ] && unshare -m --propagation private true 2>/dev/null; then
    ZADIMO_ESPACE_MONTAGE=1 exec unshare -m --propagation private bash "$0" "$@"
fi

racine=$(mktemp -d)
trap 'umount -q "$racine/plein" "$racine/lecture/zadimo" 2>/dev/null || true; rm -rf "$racine"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# The program and the bundled problems where the package puts them; the menu entry's command.
mkdir -p "$racine/usr/games" "$racine/usr/share/zadimo"
cp "$jeu_reel" "$racine/usr/games/zadimo"
cp -r "$problemes_reels" "$racine/usr/share/zadimo/problemes"
livres="$racine/usr/share/zadimo/problemes"
commande=$(sed -n 's/^Exec=//p' "$(dirname "$0")/org.zadimo.Zadimo.desktop")
read -r -a mots <<< "${commande/ %f/}"
[ "${mots[0]}" = zadimo ] || echec "l'entrée de menu ne lance pas zadimo : $commande"
menu=("$racine/usr/games/zadimo" "${mots[@]:1}")
export HOME="$racine/maison" SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb
mkdir -p "$HOME"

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

# The menu entry starts the game in a complete copy of the bundled problems.
joue_dans_un_dossier_complet() {
    local donnees="$1" sortie="$racine/sortie" pid
    echo "menu : $2" >&2
    XDG_DATA_HOME="$donnees" "${menu[@]}" 2>"$sortie" &
    pid=$!
    [ -n "$(fenetre --pid "$pid")" ] || echec "$2 : le jeu ne s'ouvre pas ($(cat "$sortie"))"
    [ "$(readlink "/proc/$pid/cwd")" = "$donnees/zadimo/problemes" ] || echec "$2 : joué ailleurs"
    kill "$pid"
    wait "$pid" || true
    # The bundled folder may hold more than problems; only these are copied.
    diff -rq -x '.*' -x '*[!p]' "$livres" "$donnees/zadimo/problemes" >&2 ||
        echec "$2 : copie incomplète"
    sans_reste "$donnees/zadimo/problemes" "$2"
}

# The game says why in its box, and on the terminal, and shows no main window; `$2` stays as the
# player had it. Leaves the box open, its process in $boite_pid.
refuse_et_le_dit() {
    local donnees="$1" avant="$2" cas="$3" sortie="$racine/sortie-$RANDOM"
    echo "menu : $cas" >&2
    avant_etat=$(ls -lA --time-style=+ "$donnees/zadimo" 2>/dev/null || true)
    XDG_DATA_HOME="$donnees" "${menu[@]}" 2>"$sortie" &
    boite_pid=$!
    boite=$(fenetre --pid "$boite_pid")
    [ -n "$boite" ] || echec "$cas : aucune boîte"
    grep -q "Zadimo ne peut pas préparer ton dossier de problèmes" "$sortie" || echec "$cas : rien dit"
    [ "$(xdotool getwindowname "$boite")" = Zadimo ] || echec "$cas : pas la boîte du jeu"
    # The box alone: the game's main window is never made.
    [ "$(xdotool search --onlyvisible --pid "$boite_pid" 2>/dev/null | wc -l)" = 1 ] || echec "$cas : jeu lancé"
    [ "$(ls -lA --time-style=+ "$donnees/zadimo" 2>/dev/null || true)" = "$avant_etat" ] ||
        { [ -z "$avant_etat" ] && [ -z "$(ls -A "$donnees/zadimo")" ]; } ||
        echec "$cas : dossier touché : $(ls -A "$donnees/zadimo")"
    [ "$avant" = "-" ] || [ "$(readlink "$donnees/zadimo/problemes" || cat "$donnees/zadimo/problemes")" = "$avant" ] ||
        echec "$cas : cible changée"
}

fermer_la_boite() {
    xdotool key --window "$boite" Return 2>/dev/null || true
    local code=0
    wait "$boite_pid" || code=$?
    [ "$code" = 1 ] || echec "sortie $code après la boîte"
}

joue_dans_un_dossier_complet "$racine/neuf" "premier lancement"

# A full disk: nothing is installed; once space is freed, a start made while the first one's
# box still shows makes everything: nothing waits on that box.
plein="$racine/plein"
mkdir -p "$plein"
if [ -n "${ZADIMO_ESPACE_MONTAGE:-}" ] && mount -t tmpfs -o size=256k tmpfs "$plein" 2>/dev/null; then
    refuse_et_le_dit "$plein" - "disque plein"
    [ ! -e "$plein/zadimo/problemes" ] || echec "disque plein : dossier installé"
    mount -o remount,size=16m "$plein"
    joue_dans_un_dossier_complet "$plein" "place libérée, la boîte encore ouverte"
    fermer_la_boite
else
    (trap '' XFSZ; ulimit -f 0; refuse_et_le_dit "$plein" - "fichiers limités"; fermer_la_boite)
    sans_reste "$plein/zadimo/problemes" "disque plein"
    joue_dans_un_dossier_complet "$plein" "place libérée"
fi

# Occupied or closed places: refused and left as they are.
mkdir -p "$racine/fichier/zadimo" "$racine/lien/zadimo" "$racine/lecture/zadimo"
echo "à moi" >"$racine/fichier/zadimo/problemes"
refuse_et_le_dit "$racine/fichier" "à moi" "un fichier à la place du dossier"
fermer_la_boite
ln -s "$racine/nulle-part" "$racine/lien/zadimo/problemes"
refuse_et_le_dit "$racine/lien" "$racine/nulle-part" "un lien cassé à la place du dossier"
fermer_la_boite
[ ! -e "$racine/nulle-part" ] || echec "lien cassé suivi"
if [ -n "${ZADIMO_ESPACE_MONTAGE:-}" ] && mount -t tmpfs -o ro tmpfs "$racine/lecture/zadimo" 2>/dev/null; then
    refuse_et_le_dit "$racine/lecture" - "dossier en lecture seule"
    fermer_la_boite
fi
echo "menu : tout va bien"
