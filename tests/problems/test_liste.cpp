/*
 * Exercises the list of problems from loading a folder to choosing what is shown. Tests write real
 * files into a temporary folder, load them with ChargerListe, then drive ListeChange,
 * ProblemeSuivant and TirageAleatoire against a preview and a board whose callbacks record each
 * call. The selection and the shown problem are separate: loading sets the first and leaves the
 * second alone, and ListeChange brings them together, restarting the board only when they differ.
 * The random generator keeps its state in the list, so its draws can be pinned. The last tests
 * cover changing a record after a load.
 */
#include "problems/liste.h"

#include "board/catalogue.h"
#include "problems/empreinte.h"
#include "problems/fichier_probleme.h"

#include "commun/liste_entrees.h"
#include "commun/outils_fichiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int carre = 32;

// The title repeats the file name, so every listed problem shows which file it came from.
Tprobleme Probleme(const std::string& titre, int image = carre) {
    Tprobleme probleme{titre, "auteur de " + titre, {}, 120, 90, "passe"};
    for (std::size_t i = 0; i < probleme.placements.size(); ++i) {
        // Pieces stand 15 apart on one row, at x = 0, 15, 30 and so on, so no two placements are
        // equal.
        probleme.placements[i] = {image, static_cast<int32_t>(15 * i), 0};
    }
    return probleme;
}

// Each title equals its file name, which lets the tests compare Titres with Fichiers directly.
void EcrireProblemes(const DossierTemporaire& dossier, const std::vector<std::string>& noms) {
    for (const auto& nom : noms) EcrireProbleme(Probleme(nom), dossier / nom);
}

// The folder's own order, as the system gives it, without "." and "..".
std::vector<std::string> OrdreDuDossier(const std::filesystem::path& chemin) {
    // The deleter closes the folder on every way out, also when push_back throws, and unique_ptr
    // does not call it for a null pointer.
    const std::unique_ptr<DIR, int (*)(DIR*)> flux(::opendir(chemin.c_str()), ::closedir);
    if (!flux) throw std::runtime_error("opendir failed");
    std::vector<std::string> noms;
    while (const dirent* entree = ::readdir(flux.get())) {
        const std::string nom = entree->d_name;
        if (nom != "." && nom != "..") noms.push_back(nom);
    }
    return noms;
}

// Takes its argument by value, so the caller's order survives and can still be compared with the
// sorted one.
std::vector<std::string> Tries(std::vector<std::string> noms) {
    std::sort(noms.begin(), noms.end());
    return noms;
}

std::vector<std::string> Titres(const ListeProblemes& liste) {
    std::vector<std::string> titres;
    for (const EntreeListe& entree : liste.entrees) titres.push_back(entree.probleme().titre);
    return titres;
}

// Goes back to the former working directory however the test ends.
class DansDossier {
  public:
    // The former directory is saved before the change. If the change throws, the object was never
    // built, its destructor does not run, and there is nothing to undo.
    explicit DansDossier(const std::filesystem::path& chemin)
        : ancien_(std::filesystem::current_path()) {
        std::filesystem::current_path(chemin);
    }
    // A copy would go back to the former directory a second time, perhaps after another change.
    DansDossier(const DansDossier&) = delete;
    DansDossier& operator=(const DansDossier&) = delete;
    ~DansDossier() {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program.
        std::error_code ignoree;
        std::filesystem::current_path(ancien_, ignoree);
    }

  private:
    std::filesystem::path ancien_;
};

// The preview and the board as the main window holds them, with every call to the window
// recorded.
struct Partie {
    ListeProblemes liste;
    Apercu apercu;
    Plateau plateau;
    std::vector<std::string> appels;

    // The callbacks hold this object's address, so a Partie must stay where it was built: those of
    // a copy would still record into the original.
    Partie() {
        apercu.presenter = [this] { appels.push_back("apercu"); };
        apercu.afficherAuteur = [this](const std::string& texte) { appels.push_back(texte); };
        plateau.presenter = [this](const Zone&) { appels.push_back("plateau"); };
    }

    // A game part-way through an attempt: one piece moved, three moves counted.
    void EnCours() {
        PositionDepart(plateau);
        // The start position comes first, so this shift and the count of three are exactly what a
        // restart must undo.
        plateau.pieces[0].x += 45;
        plateau.coups = 3;
        // Drops the calls made while setting up, so a test sees only those its own action causes.
        appels.clear();
    }
};

// Taken from a fresh board, as a reference that does not depend on the board under test.
std::array<Tpiece, Plateau::maxPieces> PiecesDeDepart() {
    Plateau plateau;
    PositionDepart(plateau);
    return plateau.pieces;
}

class ListeChargee : public ::testing::Test {
  protected:
    // Loads the named problems and shows the first one, as the game's first paint does.
    void Charger(const std::vector<std::string>& noms) {
        EcrireProblemes(dossier, noms);
        EXPECT_EQ(ChargerListe(partie.liste, dossier.chemin().string()), std::nullopt);
        ASSERT_EQ(partie.liste.nbProblemes(), static_cast<int>(noms.size()));
        // Nothing is shown yet while the load has selected problem 0, so this call counts as a
        // change and shows it. EnCours then starts an attempt, which later tests check is either
        // kept or reset.
        ListeChange(partie.liste, partie.apercu, partie.plateau);
        partie.EnCours();
    }

    // The list, the board and the generator as they stood, to show that nothing moved.
    struct Etat {
        int selection, problemeAffiche, coups;
        std::uint32_t graine;
        std::array<Tpiece, Plateau::maxPieces> pieces;
        // Compares every field, the generator's state included, so even a draw with no visible
        // effect shows up as a difference.
        bool operator==(const Etat&) const = default;
    };
    Etat EtatDuJeu() const {
        return {partie.liste.selection, partie.liste.problemeAffiche, partie.plateau.coups,
                partie.liste.graine, partie.plateau.pieces};
    }

    DossierTemporaire dossier;
    Partie partie;
};

TEST(ChargerListe, GivesAnEmptyListForAFolderWithoutProblemFiles) {
    // One folder is empty, the other holds near misses: an extension too long, too short or
    // followed by another, and names without the dot.
    const std::vector<std::vector<std::string>> dossiers = {
        {}, {"notes.txt", "cygne.zdpx", "cygne.zd", "cygne.zdp.bak", "cygnezdp", "zdp"}};
    for (const auto& noms : dossiers) {
        DossierTemporaire dossier;
        for (const auto& nom : noms) EcrireOctets(dossier / nom, "x\r\n");
        ListeProblemes liste;
        // An old list is put in first, to show that a load replaces it even when it finds nothing.
        liste.entrees = {{Probleme("ancien"), "ancien.zdp"}, {Probleme("vieux"), "vieux.zdp"}};
        liste.selection = 1;
        liste.problemeAffiche = 1;

        EXPECT_EQ(ChargerListe(liste, dossier.chemin().string()), std::nullopt);

        EXPECT_EQ(liste.nbProblemes(), 0) << noms.size();
        EXPECT_TRUE(liste.entrees.empty());
        EXPECT_EQ(liste.selection, -1);
        // The selection falls to -1 but the shown problem keeps its old number, as the load does
        // not touch it.
        EXPECT_EQ(liste.problemeAffiche, 1);
    }
}

TEST(ChargerListe, ListsProblemFilesWhateverTheCaseOfTheirExtension) {
    DossierTemporaire dossier;
    // The name that begins with a dot must be listed like the others.
    const std::vector<std::string> problemes = {"a.zdp", "B.ZDP", "c.Zdp", "d.zDp", ".cache.zdp"};
    EcrireProblemes(dossier, problemes);
    EcrireOctets(dossier / "e.txt", "x\r\n");

    ListeProblemes liste;
    EXPECT_EQ(ChargerListe(liste, dossier.chemin().string()), std::nullopt);

    EXPECT_EQ(Tries(Fichiers(liste)), Tries(problemes));
    EXPECT_EQ(Titres(liste), Fichiers(liste));
}

TEST(ChargerListe, ShowsTheProblemsInTheirOwnOrderWhateverTheFoldersOrder) {
    DossierTemporaire dossier;
    EcrireProblemes(dossier, {"m.zdp", "c.zdp", "x.zdp", "a.zdp", "q.zdp", "f.zdp", "t.zdp",
                              "b.zdp", "k.zdp", "z.zdp", "e.zdp", "p.zdp"});
    const auto ordre = OrdreDuDossier(dossier.chemin());
    // If the system happened to give sorted names, a load that never sorts would satisfy the
    // checks below, so the test stops here instead of proving nothing.
    ASSERT_NE(ordre, Tries(ordre)) << "this folder lists its entries sorted: nothing to tell";

    ListeProblemes liste;
    EXPECT_EQ(ChargerListe(liste, dossier.chemin().string()), std::nullopt);

    EXPECT_EQ(Fichiers(liste), Tries(ordre));
    EXPECT_EQ(Titres(liste), Tries(ordre));
}

TEST(ChargerListe, ListsTwoProblemsOfTheSameTitleEachUnderItsOwnFile) {
    DossierTemporaire dossier;
    EcrireProbleme(Probleme("Cygne"), dossier / "cygne.zdp");
    EcrireProbleme(Probleme("Cygne"), dossier / "cygne (2).zdp");

    ListeProblemes liste;
    EXPECT_EQ(ChargerListe(liste, dossier.chemin().string()), std::nullopt);

    EXPECT_EQ(Tries(Fichiers(liste)), (std::vector<std::string>{"cygne (2).zdp", "cygne.zdp"}));
    EXPECT_EQ(Titres(liste), (std::vector<std::string>{"Cygne", "Cygne"}));
}

TEST(ChargerListe, SelectsTheFirstProblemAndLeavesTheShownOneToTheCaller) {
    DossierTemporaire dossier;
    EcrireProblemes(dossier, {"a.zdp", "b.zdp"});
    ListeProblemes liste;
    liste.entrees = {{Probleme("ancien"), "ancien.zdp"}};
    // A value beyond the two problems about to be loaded, so any adjustment by the load would
    // show.
    liste.problemeAffiche = 5;

    EXPECT_EQ(ChargerListe(liste, dossier.chemin().string()), std::nullopt);

    EXPECT_EQ(liste.selection, 0);
    EXPECT_EQ(liste.problemeAffiche, 5);
    ASSERT_EQ(liste.nbProblemes(), 2);
    for (const EntreeListe& entree : liste.entrees)
        EXPECT_EQ(entree.probleme(), Probleme(entree.fichier));
}

TEST(ChargerListe, ReadsTheWorkingDirectoryAndAFolderNamedWithOrWithoutItsSlash) {
    DossierTemporaire dossier;
    EcrireProblemes(dossier, {"a.zdp", "b.zdp"});
    const auto ordre = OrdreDuDossier(dossier.chemin());
    const std::string chemin = dossier.chemin().string();

    for (const std::string& nom : {chemin, chemin + "/"}) {
        ListeProblemes liste;
        EXPECT_EQ(ChargerListe(liste, nom), std::nullopt);
        EXPECT_EQ(Fichiers(liste), Tries(ordre)) << nom;
    }
    // Declared after the folder, so it is destroyed first and the working directory is restored
    // while the folder object still exists.
    const DansDossier ici(dossier.chemin());
    ListeProblemes liste;
    EXPECT_EQ(ChargerListe(liste, ""), std::nullopt);
    EXPECT_EQ(Fichiers(liste), Tries(ordre)) << "working directory";
}

// readdir decides where the directory comes, so each folder holds it at another place among
// the files, and each must list every problem, those after the directory too.
TEST(ChargerListe, ListsEveryProblemWhereverADirectoryNamedLikeAProblemComes) {
    const std::vector<std::string> fichiers = {"a.zdp", "b.zdp", "c.zdp", "d.zdp", "e.zdp"};
    bool problemeApres = false;
    // The bound is inclusive: with five files the directory can be created before each of them or
    // after the last, which makes six folders.
    for (std::size_t place = 0; place <= fichiers.size(); ++place) {
        DossierTemporaire dossier;
        auto noms = fichiers;
        noms.insert(noms.begin() + static_cast<std::ptrdiff_t>(place), "x.zdp");
        for (const auto& nom : noms) {
            if (nom == "x.zdp") {
                std::filesystem::create_directory(dossier / nom);
            } else {
                EcrireProblemes(dossier, {nom});
            }
        }
        auto ordre = OrdreDuDossier(dossier.chemin());
        // Remembers whether in at least one folder a problem followed the directory. Without that,
        // a load that stopped at the directory would pass too.
        problemeApres = problemeApres || ordre.back() != "x.zdp";
        // What remains is the list expected, since the directory itself must not become an entry.
        ordre.erase(std::find(ordre.begin(), ordre.end(), "x.zdp"));
        ListeProblemes liste;
        liste.problemeAffiche = 2;

        // An entry that cannot be read is reported through the return value, not thrown, and the
        // list is still filled with the others.
        const auto erreur = ChargerListe(liste, dossier.chemin().string());

        ASSERT_TRUE(erreur.has_value()) << place;
        EXPECT_STREQ(erreur->what(), "« x.zdp » : Accès au fichier refusé");
        EXPECT_EQ(erreur->numero(), EISDIR);
        EXPECT_EQ(Fichiers(liste), Tries(ordre));
        EXPECT_EQ(Titres(liste), Tries(ordre));
        EXPECT_EQ(liste.selection, 0);
        EXPECT_EQ(liste.problemeAffiche, 2);
    }
    EXPECT_TRUE(problemeApres) << "the directory always came last: nothing after it to check";
}

TEST(ChargerListe, ReportsAFolderThatDoesNotExist) {
    DossierTemporaire dossier;
    ListeProblemes liste;
    liste.entrees = {{Probleme("ancien"), "ancien.zdp"}};

    const auto erreur =
        ErreurDe([&] { static_cast<void>(ChargerListe(liste, dossier / "absent")); });

    ASSERT_TRUE(erreur.has_value());
    EXPECT_EQ(erreur->message, "Nom de fichier incorrect");
    EXPECT_EQ(liste.nbProblemes(), 0);
    EXPECT_EQ(liste.selection, -1);
}

TEST(ChargerListe, HoldsMoreThanFiveHundredProblems) {
    DossierTemporaire dossier;
    EcrireProbleme(Probleme("modele"), dossier / "0.zdp");
    constexpr int nombre = 600;
    for (int i = 1; i < nombre; ++i) {
        // The copies all carry the title "modele", so only the file names can order them. They
        // compare as text: "10.zdp" comes before "2.zdp".
        std::filesystem::copy_file(dossier / "0.zdp", dossier / (std::to_string(i) + ".zdp"));
    }

    ListeProblemes liste;
    EXPECT_EQ(ChargerListe(liste, dossier.chemin().string()), std::nullopt);

    EXPECT_EQ(liste.nbProblemes(), nombre);
    EXPECT_EQ(Fichiers(liste), Tries(OrdreDuDossier(dossier.chemin())));
}

TEST(Random, GivesThePinnedFirstDrawsFromSeedZero) {
    const struct {
        std::uint32_t graine;
        int tirage;
    } attendus[] = {{1u, 0},         {134775814u, 0},  {3698175007u, 8},
                    {870078620u, 2}, {1172187917u, 2}, {2884733762u, 6}};
    // The state runs on through the rows, each draw starting from the state the previous one left.
    // The draws fit state × count / 2^32 rounded down: 3698175007 × 10 / 4294967296 is about 8.6,
    // which gives 8.
    std::uint32_t graine = 0;
    for (const auto& [apres, tirage] : attendus) {
        EXPECT_EQ(Random(graine, 10), tirage);
        EXPECT_EQ(graine, apres);
    }
}

TEST(Random, StaysBelowTheCountItIsGiven) {
    std::uint32_t graine = 0;
    // The counts run from 1, where 0 is the only draw allowed, to the largest int, where the
    // product of state and count needs far more than 32 bits.
    for (const int n : {1, 2, 3, 7, 500, 2147483647}) {
        for (int i = 0; i < 1000; ++i) {
            const int tirage = Random(graine, n);
            ASSERT_GE(tirage, 0);
            ASSERT_LT(tirage, n);
        }
    }
}

TEST_F(ListeChargee, ListeChangeShowsTheSelectedProblemAndStartsTheBoardAgain) {
    Charger({"a.zdp", "b.zdp"});
    partie.liste.selection = 1;

    EXPECT_TRUE(ListeChange(partie.liste, partie.apercu, partie.plateau));

    const Tprobleme& probleme = partie.liste.probleme(1);
    const std::string auteur = "Auteur: " + probleme.auteur;
    // The order is pinned as well: the author's text is sent once before the preview is presented
    // and once more before the board is.
    EXPECT_EQ(partie.appels, (std::vector<std::string>{auteur, "apercu", auteur, "plateau"}));
    Apercu attendu;
    AfficherModele(attendu, probleme);
    // Compares the whole preview, value by value, with one drawn directly by AfficherModele.
    EXPECT_TRUE(std::equal(attendu.surface.donnees(),
                           attendu.surface.donnees() + tailleApercu * tailleApercu,
                           partie.apercu.surface.donnees()));
    EXPECT_EQ(partie.plateau.pieces, PiecesDeDepart());
    EXPECT_EQ(partie.plateau.coups, 0);
    EXPECT_EQ(partie.liste.problemeAffiche, 1);
}

TEST_F(ListeChargee, ListeChangeLeavesTheAttemptAloneWhenTheShownProblemIsChosenAgain) {
    Charger({"a.zdp", "b.zdp"});
    const auto avant = EtatDuJeu();

    // Selection and shown problem are both 0 here, so the call returns false and the moved piece
    // and the three moves survive.
    EXPECT_FALSE(ListeChange(partie.liste, partie.apercu, partie.plateau));

    EXPECT_EQ(EtatDuJeu(), avant);
    EXPECT_TRUE(partie.appels.empty());
}

TEST_F(ListeChargee, ListeChangeDoesNothingWithoutAValidSelection) {
    Charger({"a.zdp", "b.zdp"});
    // No selection, the first index past two problems, and one well beyond.
    for (const int selection : {-1, 2, 7}) {
        partie.liste.selection = selection;
        const auto avant = EtatDuJeu();
        EXPECT_FALSE(ListeChange(partie.liste, partie.apercu, partie.plateau)) << selection;
        EXPECT_EQ(EtatDuJeu(), avant) << selection;
        EXPECT_TRUE(partie.appels.empty()) << selection;
    }
}

TEST_F(ListeChargee, ListeChangeLeavesTheBoardAsItWasWhenTheFigureCannotBeDrawn) {
    Charger({"a.zdp"});
    Tprobleme illisible = Probleme("illisible");
    // Four good placements come before the bad one, so the failure happens partway through the
    // figure.
    illisible.placements[4].image = 40;
    partie.liste.entrees.emplace_back(illisible, "illisible.zdp");
    partie.liste.selection = 1;
    auto avant = EtatDuJeu();

    try {
        ListeChange(partie.liste, partie.apercu, partie.plateau);
        ADD_FAILURE() << "the bad image was drawn";
    } catch (const ErreurIndice& erreur) {
        EXPECT_EQ(std::string(erreur.what()), "Indice de liste hors limites (40)");
    }

    // The author is sent before the drawing fails, but neither the preview nor the board is
    // presented.
    EXPECT_EQ(partie.appels, (std::vector<std::string>{"Auteur: auteur de illisible"}));
    // The state was taken after the selection moved to 1, so the selection stays there while the
    // shown problem is still 0: the failed problem is not recorded as shown.
    EXPECT_EQ(EtatDuJeu(), avant);
}

TEST_F(ListeChargee, ProblemeSuivantStepsToTheNextProblemAndRoundToTheFirst) {
    Charger({"a.zdp", "b.zdp", "c.zdp"});
    const struct { int selection, suivant; } cas[] = {{0, 1}, {1, 2}, {2, 0}, {-1, 0}};
    for (const auto& [selection, suivant] : cas) {
        partie.liste.selection = selection;
        // Makes every step a real change. Otherwise the last case, from -1 to 0, would find
        // problem 0 already shown by the case before it, and the count of moves would stay at
        // three.
        partie.liste.problemeAffiche = -1;
        partie.EnCours();

        ProblemeSuivant(partie.liste, partie.apercu, partie.plateau);

        EXPECT_EQ(partie.liste.selection, suivant) << selection;
        EXPECT_EQ(partie.liste.problemeAffiche, suivant) << selection;
        EXPECT_EQ(partie.plateau.coups, 0) << selection;
    }
}

TEST_F(ListeChargee, TirageAleatoireWithTwoProblemsAlwaysPicksTheOtherOne) {
    Charger({"a.zdp", "b.zdp"});
    for (int appui = 0; appui < 20; ++appui) {
        // With two problems the other index is 1 minus the shown one: 1 - 0 = 1 and 1 - 1 = 0.
        const int autre = 1 - partie.liste.problemeAffiche;
        // Puts the count back to three, so the zero checked below proves a restart at each press.
        partie.EnCours();

        TirageAleatoire(partie.liste, partie.apercu, partie.plateau);

        EXPECT_EQ(partie.liste.selection, autre) << appui;
        EXPECT_EQ(partie.liste.problemeAffiche, autre) << appui;
        EXPECT_EQ(partie.plateau.coups, 0) << appui;
    }
}

TEST_F(ListeChargee, BothButtonsLeaveALoneShownProblemAlone) {
    Charger({"a.zdp"});
    // A state other than zero, compared afterwards, shows that no draw is made when there is
    // nothing else to pick.
    partie.liste.graine = 12345;
    const auto avant = EtatDuJeu();

    ProblemeSuivant(partie.liste, partie.apercu, partie.plateau);
    TirageAleatoire(partie.liste, partie.apercu, partie.plateau);

    EXPECT_EQ(EtatDuJeu(), avant);
    EXPECT_TRUE(partie.appels.empty());
}

TEST_F(ListeChargee, TirageAleatoireShowsALoneProblemThatIsNotShownYet) {
    Charger({"a.zdp"});
    partie.liste.selection = -1;
    partie.liste.problemeAffiche = -1;

    TirageAleatoire(partie.liste, partie.apercu, partie.plateau);

    EXPECT_EQ(partie.liste.problemeAffiche, 0);
    // One draw takes the state from 0 to 1, the first row pinned for Random: it gives 0, which is
    // accepted at once because nothing is shown.
    EXPECT_EQ(partie.liste.graine, 1u);
    EXPECT_EQ(partie.plateau.coups, 0);
}

TEST(ListeVide, BothButtonsDoNothing) {
    DossierTemporaire dossier;
    Partie partie;
    EXPECT_EQ(ChargerListe(partie.liste, dossier.chemin().string()), std::nullopt);

    ProblemeSuivant(partie.liste, partie.apercu, partie.plateau);
    TirageAleatoire(partie.liste, partie.apercu, partie.plateau);

    EXPECT_EQ(partie.liste.selection, -1);
    EXPECT_EQ(partie.liste.problemeAffiche, -1);
    // Still zero, so the random button returns before drawing; a draw among no problems would have
    // no valid result.
    EXPECT_EQ(partie.liste.graine, 0u);
    EXPECT_EQ(partie.plateau.nbPieces, 0);
    EXPECT_TRUE(partie.appels.empty());
}

TEST(TirageAleatoire, VisitsTheProblemsInTheSameOrderAtEveryStart) {
    DossierTemporaire dossier;
    EcrireProblemes(dossier, {"a.zdp", "b.zdp", "c.zdp", "d.zdp", "e.zdp"});
    const auto Visites = [&dossier] {
        // A new Partie for each run starts the generator from its initial state again, as a new
        // start of the game would.
        Partie partie;
        EXPECT_EQ(ChargerListe(partie.liste, dossier.chemin().string()), std::nullopt);
        ListeChange(partie.liste, partie.apercu, partie.plateau);
        std::vector<int> visites;
        for (int appui = 0; appui < 12; ++appui) {
            TirageAleatoire(partie.liste, partie.apercu, partie.plateau);
            visites.push_back(partie.liste.problemeAffiche);
        }
        return visites;
    };

    const auto premierDemarrage = Visites();
    // Follows from the states pinned for Random, with five problems: the first three draws are 0,
    // 0 and 4, and both zeros repeat the shown problem, so 4 is the first visit. The next draws
    // are 1, then 1 again, passed over, then 3.
    EXPECT_EQ(premierDemarrage, (std::vector<int>{4, 1, 3, 1, 0, 1, 2, 0, 2, 0, 4, 0}));
    EXPECT_EQ(Visites(), premierDemarrage);
}

} // namespace

// Each entry keeps its own file's version through the load and its ordering: a modification
// of any of them is taken, never refused as if another program had changed the file.
TEST(ModifierProbleme, TakesEveryProblemOfAFreshLoadWithItsOwnFilesVersion) {
    DossierTemporaire dossier;
    EcrireProblemes(dossier, {"c.zdp", "a.zdp", "b.zdp"});
    const std::string repertoire = dossier.chemin().string() + "/";
    ListeProblemes liste;
    ASSERT_EQ(ChargerListe(liste, repertoire), std::nullopt);
    for (int i = 0; i < liste.nbProblemes(); ++i) {
        // A copy, not a reference, because the call below changes the entry this name comes from.
        const std::string fichier = liste.entrees[static_cast<std::size_t>(i)].fichier;
        Tprobleme nouveau = Probleme("neuf " + fichier);
        EXPECT_NO_THROW(ModifierProbleme(liste, repertoire, i, nouveau)) << fichier;
        Tprobleme lu;
        LireProbleme(lu, dossier / fichier);
        // The file and the entry are checked separately: the new record must reach the disk and
        // also replace the old one at the same index in the list.
        EXPECT_EQ(lu, nouveau) << fichier;
        EXPECT_EQ(liste.probleme(i), nouveau) << fichier;
    }
}

// The fingerprint is measured once, and again after the record changes.
TEST(EntreeListe, KnowsItsFigureByTheRecordItHoldsNow) {
    Tprobleme avant = Probleme("avant");
    Tprobleme apres = avant;
    apres.placements[0].x += 30;
    // Without two different fingerprints the last check could not tell a new measure from the old
    // one.
    ASSERT_NE(EmpreinteFigure(avant), EmpreinteFigure(apres));
    EntreeListe entree(avant, "f.zdp");
    // This first call matters: it makes the entry measure its figure before the change, so a value
    // wrongly kept would show after Remplacer.
    EXPECT_EQ(entree.empreinteFigure(), EmpreinteFigure(avant));
    entree.Remplacer(apres, {});
    EXPECT_EQ(entree.empreinteFigure(), EmpreinteFigure(apres));
}
