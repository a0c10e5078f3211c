#!/usr/bin/env bash
# Draws the contact sheet of the figures drawn for the bundled pack (doc/figures.png) and the
# dozen shown in the README (doc/galerie.png), each preview made by zadimo-outil rendre.
#   bash tools/planche.sh [ZADIMO_OUTIL]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
outil="${1:-$racine/build/outil/zadimo-outil}"
montage=/usr/bin/montage
police=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT

mkdir "$travail/problemes" "$travail/images"
"$outil" paquet --dessinees "$travail/problemes" > /dev/null

# The pack names its files with their titles in UTF-8, as the labels want them.
declare -A images
rang=0
while IFS= read -r -d '' fichier; do
    titre="$(basename "$fichier" .zdp)"
    image="$travail/images/$((rang++)).png"
    "$outil" rendre "$fichier" -o "$image" --taille 88
    images["$titre"]="$image"
done < <(find "$travail/problemes" -name '*.zdp' -print0)

planche() {
    local sortie="$1" colonnes="$2"
    shift 2
    local arguments=()
    for titre in "$@"; do arguments+=(-label "$titre" "${images[$titre]}"); done
    "$montage" "${arguments[@]}" -tile "${colonnes}x" -geometry +10+4 -font "$police" \
        -pointsize 11 -background white -depth 8 "PNG8:$sortie"
}

mapfile -t titres < <(printf '%s\n' "${!images[@]}" | LC_ALL=C.UTF-8 sort)
planche "$racine/doc/figures.png" 13 "${titres[@]}"
planche "$racine/doc/galerie.png" 6 Coureur Danseuse Chat Cygne Girafe Escargot Aigle Voilier \
    Église Théière "Lettre A" Sapin
echo "${#titres[@]} figures : doc/figures.png, doc/galerie.png"
