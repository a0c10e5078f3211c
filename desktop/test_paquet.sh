#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a temporary root and checks
# that every file stands where the desktop looks for it, that its dependencies were found, that
# its programs are stripped with their symbols in the debug package, and that lintian finds no
# error and no warning in it.
set -euo pipefail
construction="$1"
sources="$2"
modules="$3" # the modules' folder below the prefix
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
cpack --config "$construction/CPackConfig.cmake" -B "$travail/paquet" > "$travail/cpack.log" 2>&1 ||
    { cat "$travail/cpack.log"; exit 1; }
paquet=$(ls "$travail"/paquet/zadimo_*.deb)
dpkg -x "$paquet" "$travail/racine"

echec() { echo "ÉCHEC : $*" >&2; exit 1; }
for chemin in \
    usr/games/zadimo \
    usr/games/zadimo-outil \
    usr/share/doc/zadimo/copyright \
    usr/share/doc/zadimo/changelog.gz \
    usr/share/man/fr/man6/zadimo.6.gz \
    usr/share/man/fr/man1/zadimo-outil.1.gz \
    usr/share/man/man6/zadimo.6.gz \
    usr/share/man/man1/zadimo-outil.1.gz \
    usr/share/applications/org.zadimo.Zadimo.desktop \
    usr/share/icons/hicolor/scalable/apps/org.zadimo.Zadimo.svg \
    usr/share/metainfo/org.zadimo.Zadimo.metainfo.xml \
    usr/share/mime/packages/zadimo-probleme.xml \
    usr/share/thumbnailers/zadimo.thumbnailer; do
    [ -e "$travail/racine/$chemin" ] || echec "$chemin manque"
done
livres=$(ls "$sources"/problemes/*.zdp | wc -l)
installes=$(ls "$travail"/racine/usr/share/zadimo/problemes/*.zdp | wc -l)
[ "$installes" -gt 0 ] && [ "$installes" -eq "$livres" ] ||
    echec "$installes problèmes installés sur $livres livrés"

depend=$(dpkg-deb -f "$paquet" Depends)
for bibliotheque in libqt6widgets6 libqt6svg6 libsdl2-2.0-0 libcurl4 libc6; do
    grep -q "$bibliotheque" <<< "$depend" || echec "dépendance $bibliotheque absente : $depend"
done

# No run path at all: the libraries come from the system, and the sound and mail modules from
# the private folder the program finds them in, from its own place.
for programme in usr/games/zadimo usr/games/zadimo-outil; do
    ! readelf -d "$travail/racine/$programme" | grep -E 'R(UN)?PATH' ||
        echec "$programme : un chemin d'exécution"
done
for module in zadimo-sons.so zadimo-smtp.so; do
    [ -f "$travail/racine/usr/$modules/$module" ] || echec "$module absent de usr/$modules"
done

# The problem type is known once the package's MIME file is in a database.
mkdir -p "$travail/mime/packages"
cp "$travail/racine/usr/share/mime/packages/zadimo-probleme.xml" "$travail/mime/packages/"
update-mime-database "$travail/mime" > /dev/null 2>&1
grep -q 'application/x-zadimo-probleme:\*\.zdp' "$travail/mime/globs2" || echec "type MIME inconnu"
# Stripped programs, each with its symbols in the debug package under its build-id.
symboles=$(ls "$travail"/paquet/zadimo-dbgsym_*deb 2>/dev/null | head -n 1 || true)
[ -n "$symboles" ] || echec "pas de paquet de symboles : $(ls "$travail/paquet")"
dpkg -x "$symboles" "$travail/symboles"
for programme in usr/games/zadimo usr/games/zadimo-outil; do
    file -L "$travail/racine/$programme" | grep -c ', stripped' > /dev/null || echec "$programme n'est pas épuré"
    id=$(readelf -n "$travail/racine/$programme" | sed -n 's/.*Build ID: *//p')
    [ -f "$travail/symboles/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] ||
        echec "pas de symboles pour $programme ($id)"
done

# Built with Debian's hardening: read-only relocations bound at start, the stack protector, and
# fortified functions wherever the program calls one (the companion calls none that can be).
for programme in usr/games/zadimo usr/games/zadimo-outil; do
    # grep -c reads to the end: -q would stop readelf with SIGPIPE, which pipefail counts.
    readelf -d "$travail/racine/$programme" | grep -c 'BIND_NOW\|FLAGS.*NOW' > /dev/null ||
        echec "$programme : pas de -z now"
    readelf --dyn-syms --wide "$travail/racine/$programme" | grep -c '__stack_chk_fail@' \
        > /dev/null || echec "$programme : pas de protection de la pile"
done
readelf --dyn-syms --wide "$travail/racine/usr/games/zadimo" | grep -c '__[a-z]*printf_chk@' \
    > /dev/null || echec "zadimo : fonctions non fortifiées"

# lintian, as a maintainer would run it: no error, and no warning either.
lintian --tag-display-limit 0 "$paquet" > "$travail/lintian.txt" 2>&1 || true
grep -v '^running with root privileges' "$travail/lintian.txt" || true
! grep -q '^[EW]: ' "$travail/lintian.txt" || echec "lintian signale des erreurs ou des avertissements"
echo "paquet : tout va bien ($(basename "$paquet"))"
