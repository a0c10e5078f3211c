/*
 * Sorts figure titles into families and ranks the families for ordering. A title is tried against
 * the prefixes first, then looked up whole in a fixed table, and the family name found can be
 * handed to RangFamille for its place in ordreDesFamilles. The two steps are tied only by the
 * spelling of the family names, which must agree between the tables here and that list. Unknown
 * titles and families give nothing, not an error.
 */
#include "outil/familles.h"

#include <algorithm>
#include <array>
#include <utility>

namespace outil {

namespace {

// Letters and digits go by the start of their titles; the other figures are named one by one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> prefixes{{
    {"Lettre ", "Lettres"},
    {"Chiffre ", "Chiffres"},
}};

// Titles are compared byte for byte, so case, accents and spaces all count, and the caller's
// titles must use the same encoding as these literals. The search is linear, so the order of the
// lines is free. A family name new to this table must also be added to ordreDesFamilles, or
// RangFamille finds no rank for it.
constexpr std::pair<std::string_view, std::string_view> familles[] = {
    // Personnages.
    {"Acrobate", "Personnages"},
    {"Boxeur", "Personnages"},
    {"Coureur", "Personnages"},
    {"Coureuse", "Personnages"},
    {"Danseuse", "Personnages"},
    {"Enfant", "Personnages"},
    {"Footballeur", "Personnages"},
    {"Gardien de but", "Personnages"},
    {"Grimpeur", "Personnages"},
    {"Gymnaste", "Personnages"},
    {"Lanceur", "Personnages"},
    {"Marcheur", "Personnages"},
    {"Nageur", "Personnages"},
    {"Patineur", "Personnages"},
    {"Plongeur", "Personnages"},
    {"Rameur", "Personnages"},
    {"Salut", "Personnages"},
    {"Sauteur", "Personnages"},
    {"Skieur", "Personnages"},
    {"Yoga", "Personnages"},
    // Animaux.
    {"Araignée", "Animaux"},
    {"Baleine", "Animaux"},
    {"Cerf", "Animaux"},
    {"Chameau", "Animaux"},
    {"Chat", "Animaux"},
    {"Chat couché", "Animaux"},
    {"Cheval", "Animaux"},
    {"Chien", "Animaux"},
    {"Chien couché", "Animaux"},
    {"Chèvre", "Animaux"},
    {"Crabe", "Animaux"},
    {"Crocodile", "Animaux"},
    {"Dauphin", "Animaux"},
    {"Escargot", "Animaux"},
    {"Girafe", "Animaux"},
    {"Grenouille", "Animaux"},
    {"Hérisson", "Animaux"},
    {"Kangourou", "Animaux"},
    {"Lapin", "Animaux"},
    {"Ours", "Animaux"},
    {"Papillon", "Animaux"},
    {"Poisson", "Animaux"},
    {"Renard", "Animaux"},
    {"Requin", "Animaux"},
    {"Serpent", "Animaux"},
    {"Souris", "Animaux"},
    {"Tortue", "Animaux"},
    {"Vache", "Animaux"},
    {"Écureuil", "Animaux"},
    {"Éléphant", "Animaux"},
    // Oiseaux.
    {"Aigle", "Oiseaux"},
    {"Autruche", "Oiseaux"},
    {"Canard", "Oiseaux"},
    {"Chouette", "Oiseaux"},
    {"Colombe", "Oiseaux"},
    {"Coq", "Oiseaux"},
    {"Corbeau", "Oiseaux"},
    {"Cygne", "Oiseaux"},
    {"Hirondelle", "Oiseaux"},
    {"Héron", "Oiseaux"},
    {"Oiseau", "Oiseaux"},
    {"Perroquet", "Oiseaux"},
    {"Pingouin", "Oiseaux"},
    {"Poule", "Oiseaux"},
    {"Pélican", "Oiseaux"},
    // Bateaux.
    {"Barque", "Bateaux"},
    {"Bateau", "Bateaux"},
    {"Bateau à voile", "Bateaux"},
    {"Catamaran", "Bateaux"},
    {"Jonque", "Bateaux"},
    {"Paquebot", "Bateaux"},
    {"Remorqueur", "Bateaux"},
    {"Sous-marin", "Bateaux"},
    {"Voilier", "Bateaux"},
    // Bâtiments.
    {"Cabane", "Bâtiments"},
    {"Chalet", "Bâtiments"},
    {"Igloo", "Bâtiments"},
    {"Maison", "Bâtiments"},
    {"Moulin", "Bâtiments"},
    {"Pagode", "Bâtiments"},
    {"Phare", "Bâtiments"},
    {"Tente", "Bâtiments"},
    {"Tour", "Bâtiments"},
    {"Église", "Bâtiments"},
    // Objets.
    {"Arrosoir", "Objets"},
    {"Avion", "Objets"},
    {"Bougie", "Objets"},
    {"Bouteille", "Objets"},
    {"Cerf-volant", "Objets"},
    {"Chaise", "Objets"},
    {"Champignon", "Objets"},
    {"Clé", "Objets"},
    {"Cœur", "Objets"},
    {"Flèche", "Objets"},
    {"Lampe", "Objets"},
    {"Marteau", "Objets"},
    {"Montgolfière", "Objets"},
    {"Parapluie", "Objets"},
    {"Pomme", "Objets"},
    {"Sablier", "Objets"},
    {"Sapin", "Objets"},
    {"Table", "Objets"},
    {"Tasse", "Objets"},
    {"Théière", "Objets"},
    {"Trompette", "Objets"},
    {"Vase", "Objets"},
    {"Verre", "Objets"},
    {"Éclair", "Objets"},
    // Formes.
    {"Carré", "Formes"},
    {"Hexagone biseauté", "Formes"},
    {"Hexagone long", "Formes"},
    {"Hexagone penché", "Formes"},
    {"Hexagone écorné", "Formes"},
    {"Parallélogramme", "Formes"},
    {"Pentagone", "Formes"},
    {"Pentagone penché", "Formes"},
    {"Rectangle", "Formes"},
    {"Trapèze isocèle", "Formes"},
    {"Trapèze penché", "Formes"},
    {"Trapèze rectangle", "Formes"},
    {"Triangle", "Formes"},
};

} // namespace

// "Lettre A" gives "Lettres" by its prefix and "Chat couché" gives "Animaux" by the table, but
// "Chat noir" gives nothing: a known first word is not enough outside the prefixes. The view
// returned points to a literal and does not depend on the title passed in.
std::optional<std::string_view> FamilleDessinee(std::string_view titre) {
    // The space that ends each prefix is part of the match, so "Lettre" alone is not taken here
    // and goes on to the table.
    for (const auto& [debut, famille] : prefixes)
        if (titre.starts_with(debut)) return famille;
    // The whole title must be equal, which keeps "Chat" and "Chat couché" separate entries and
    // lets neither hide the other.
    const auto place = std::find_if(std::begin(familles), std::end(familles),
                                    [titre](const auto& f) { return f.first == titre; });
    if (place == std::end(familles)) return std::nullopt;
    return place->second;
}

// Ranks start at 0, so a caller must test whether there is a value and not whether the rank is
// nonzero: the first family has rank 0.
std::optional<int> RangFamille(std::string_view famille) {
    const auto place = std::find(std::begin(ordreDesFamilles), std::end(ordreDesFamilles), famille);
    if (place == std::end(ordreDesFamilles)) return std::nullopt;
    // The distance from the start is the rank, so moving a name in ordreDesFamilles changes the
    // ranks of the names it passes.
    return static_cast<int>(place - std::begin(ordreDesFamilles));
}

} // namespace outil
