#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a temporary root and checks
# that every file stands where the desktop looks for it, and that its dependencies were found.
set -euo pipefail
construction="$1"
sources="$2"
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
cpack --config "$construction/CPackConfig.cmake" -B "$travail/paquet" > "$travail/cpack.log" 2>&1 ||
    { cat "$travail/cpack.log"; exit 1; }
paquet=$(ls "$travail"/paquet/*.deb)
dpkg -x "$paquet" "$travail/racine"

echec() { echo "ÉCHEC : $*" >&2; exit 1; }
for chemin in \
    usr/bin/zadimo \
    usr/bin/zadimo-outil \
    usr/bin/zadimo-jouer \
    usr/share/applications/org.zadimo.Zadimo.desktop \
    usr/share/icons/hicolor/scalable/apps/org.zadimo.Zadimo.svg \
    usr/share/metainfo/org.zadimo.Zadimo.metainfo.xml \
    usr/share/mime/packages/zadimo-probleme.xml \
    usr/share/thumbnailers/zadimo.thumbnailer; do
    [ -e "$travail/racine/$chemin" ] || echec "$chemin manque"
done
[ -x "$travail/racine/usr/bin/zadimo-jouer" ] || echec "zadimo-jouer n'est pas exécutable"
livres=$(ls "$sources"/problemes/*.zdp | wc -l)
installes=$(ls "$travail"/racine/usr/share/zadimo/problemes/*.zdp | wc -l)
[ "$installes" -gt 0 ] && [ "$installes" -eq "$livres" ] ||
    echec "$installes problèmes installés sur $livres livrés"

depend=$(dpkg-deb -f "$paquet" Depends)
for bibliotheque in libqt6widgets6 libqt6svg6 libsdl2-2.0-0 libcurl4 libc6; do
    grep -q "$bibliotheque" <<< "$depend" || echec "dépendance $bibliotheque absente : $depend"
done

# The sound and mail modules are where the program's run path finds them.
chemin=$(readelf -d "$travail/racine/usr/bin/zadimo" | sed -n 's/.*runpath: \[\(.*\)\]/\1/p')
chemin=${chemin//\$ORIGIN/$travail/racine/usr/bin}
for module in zadimo-sons.so zadimo-smtp.so; do
    [ -f "$chemin/$module" ] || echec "$module absent de $chemin"
done

# The problem type is known once the package's MIME file is in a database.
mkdir -p "$travail/mime/packages"
cp "$travail/racine/usr/share/mime/packages/zadimo-probleme.xml" "$travail/mime/packages/"
update-mime-database "$travail/mime" > /dev/null 2>&1
grep -q 'application/x-zadimo-probleme:\*\.zdp' "$travail/mime/globs2" || echec "type MIME inconnu"
echo "paquet : tout va bien ($(basename "$paquet"))"
