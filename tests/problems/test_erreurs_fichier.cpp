/*
 * Provokes failures of LireProbleme and EcrireProbleme and checks the error number, the message
 * and what is left behind. A failed read must not alter the caller's record, and a failed write
 * must keep the old file and add no entry to the folder. Bad paths and oversized files are tried
 * directly. Cases that change the user or the process limits go through DansUnEnfant, whose
 * lambdas return a description of the defect, or empty text when there is none.
 */
#include "problems/fichier_probleme.h"

#include "commun/enfant.h"
#include "commun/limite_taille.h"
#include "commun/outils_fichiers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string introuvable = "Fichier introuvable";
const std::string nomIncorrect = "Nom de fichier incorrect";
const std::string tropDeFichiers = "Trop de fichiers ouverts";
const std::string accesRefuse = "Accès au fichier refusé";

Tprobleme Exemple() {
    // Braces follow the order of the struct, with the password last; in the file it is the third
    // line.
    return {"Le tangram", "moi", {{{1, 0, 0}}}, 60, 90, "mdp"};
}

std::string Decrire(const std::optional<ErreurVue>& erreur) {
    if (!erreur) return "no error";
    return std::to_string(erreur->numero) + " " + erreur->message;
}

class ErreursFichier : public ::testing::Test {
  protected:
    // The setup is here and not in a constructor because ASSERT macros need a function returning
    // void.
    void SetUp() override {
        ASSERT_EQ(::mkdir((dossier / "dossier.zdp").c_str(), 0755), 0);
        EcrireOctets(ancien, contenuAncien);
    }

    // The folder as the failure must leave it: old file whole, no temporary file left behind.
    std::string DefautDuDossier(const std::vector<std::string>& entreesAvant) const {
        if (LireOctets(ancien) != contenuAncien) return "the old file was damaged";
        // A forgotten temporary file would show as an extra name, so `entreesAvant` has to be
        // taken before the call under test.
        if (dossier.Entrees() != entreesAvant) return "the folder entries changed";
        return "";
    }

    // Declared first because `ancien` is built from it.
    DossierTemporaire dossier;
    const std::string ancien = dossier / "ancien.zdp";
    const std::string contenuAncien = LignesBrouillees({"ancien", "auteur", "", "15", "30"});
};

struct CasErreur {
    std::string nom;
    ErreurVue erreur;
};

TEST_F(ErreursFichier, ReadingReportsEachFailureWithTheMessageOfItsCause) {
    // ENOENT has two messages: a missing file in an existing folder is "introuvable", a missing
    // folder makes the name "incorrect". The 300-letter name exceeds the usual 255-byte limit for
    // one path component.
    const CasErreur cas[] = {
        {"absent.zdp", {ENOENT, introuvable}},
        {"nulle/part.zdp", {ENOENT, nomIncorrect}},
        {"ancien.zdp/part.zdp", {ENOTDIR, nomIncorrect}},
        {"dossier.zdp", {EISDIR, accesRefuse}},
        {std::string(300, 'n'), {ENAMETOOLONG, "Nom de fichier trop long"}},
    };
    for (const auto& [nom, erreur] : cas) {
        SCOPED_TRACE(nom);
        const Tprobleme avant = Exemple();
        // Starts filled, so a read that assigned some fields before failing would be caught by the
        // comparison below.
        Tprobleme lu = avant;
        EXPECT_EQ(ErreurDe([&] { LireProbleme(lu, dossier / nom); }), erreur);
        EXPECT_EQ(lu, avant);
    }
}

// The bound is on what the 26 lines take: a file may hold more after them.
TEST_F(ErreursFichier, ReadsUpToTheBoundAndRefusesLinesThatNeedOneByteMore) {
    const std::string auBord = dossier / "au-bord.zdp";
    // With no line end, the whole file is the first line and the title takes every byte up to the
    // bound.
    EcrireOctets(auBord, std::string(tailleMaxProbleme, 'a'));
    Tprobleme lu;
    EXPECT_EQ(ErreurDe([&] { LireProbleme(lu, auBord); }), std::nullopt);
    EXPECT_EQ(lu.titre.size(), tailleMaxProbleme);

    const std::string suiviDeDechets = dossier / "suivi.zdp";
    EcrireProbleme(Exemple(), suiviDeDechets);
    // The file is now more than twice the bound, yet its 26 lines are short, so reading must stop
    // after them without judging the total size.
    EcrireOctets(suiviDeDechets,
                 LireOctets(suiviDeDechets) + std::string(2 * tailleMaxProbleme, 'z'));
    EXPECT_EQ(ErreurDe([&] { LireProbleme(lu, suiviDeDechets); }), std::nullopt);
    EXPECT_EQ(lu, Exemple());

    const std::string tropLong = dossier / "trop.zdp";
    EcrireOctets(tropLong, std::string(tailleMaxProbleme + 1, 'a'));
    const Tprobleme avant = Exemple();
    lu = avant;
    EXPECT_EQ(ErreurDe([&] { LireProbleme(lu, tropLong); }),
              (ErreurVue{EFBIG, "Fichier trop grand pour être un problème (plus de 64 Ko)"}));
    EXPECT_EQ(lu, avant);
    // ErreurDe compares only number and message; this checks the exception's type as well.
    EXPECT_THROW(LireProbleme(lu, tropLong), ErreurFichierTropGrand);
}

TEST_F(ErreursFichier, WritingReportsEachFailureAndLeavesTheFolderAsItWas) {
    // Unlike the reading cases, there is no absent name in an existing folder, since writing there
    // simply creates the file.
    const CasErreur cas[] = {
        {"nulle/part.zdp", {ENOENT, nomIncorrect}},
        {"ancien.zdp/part.zdp", {ENOTDIR, nomIncorrect}},
        {"dossier.zdp", {EISDIR, accesRefuse}},
        {std::string(300, 'n'), {ENAMETOOLONG, "Nom de fichier trop long"}},
    };
    const auto entrees = dossier.Entrees();
    for (const auto& [nom, erreur] : cas) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(ErreurDe([&] { EcrireProbleme(Exemple(), dossier / nom); }), erreur);
        EXPECT_EQ(DefautDuDossier(entrees), "");
        // The list of names would look the same if a file had taken the folder's place.
        EXPECT_TRUE(std::filesystem::is_directory(dossier / "dossier.zdp"));
    }
}

TEST_F(ErreursFichier, WritingOverAReadOnlyFileIsRefusedAndLeavesItWhole) {
    // The folder is open to everyone, so a refusal can come only from the file's own mode.
    // Replacing a file by rename needs rights on the folder alone, and would get past 0444 unless
    // the writer checks it.
    ASSERT_EQ(::chmod(dossier.chemin().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(ancien.c_str(), 0444), 0);
    const auto entrees = dossier.Entrees();
    DansUnEnfant([&]() -> std::string {
        // Root passes over permission bits, so the write would not be refused under that user.
        if (auto defaut = DevenirUtilisateurOrdinaire(); !defaut.empty()) return defaut;
        const auto erreur = ErreurDe([&] { EcrireProbleme(Exemple(), ancien); });
        if (erreur != ErreurVue{EACCES, accesRefuse}) return "got " + Decrire(erreur);
        return DefautDuDossier(entrees);
    });
}

TEST_F(ErreursFichier, TooManyOpenFilesIsReportedForReadingAndWriting) {
    const auto entrees = dossier.Entrees();
    DansUnEnfant([&]() -> std::string {
        // UBSan checks an object's dynamic type through a pipe the first time it meets it, and
        // with no descriptor left takes the object for a broken one: the failure is thrown and
        // caught once here, while descriptors remain. Without UBSan this changes nothing.
        ErreurDe([&] { throw ErreurES(EMFILE, ancien); });
        rlimit limite{};
        ::getrlimit(RLIMIT_NOFILE, &limite);
        // A soft limit of 0 forbids new descriptors but leaves open ones usable; keeping the hard
        // limit lets the old value be restored.
        const rlimit aucun{0, limite.rlim_max};
        ::setrlimit(RLIMIT_NOFILE, &aucun);
        Tprobleme lu;
        const auto lecture = ErreurDe([&] { LireProbleme(lu, ancien); });
        const auto ecriture = ErreurDe([&] { EcrireProbleme(Exemple(), ancien); });
        ::setrlimit(RLIMIT_NOFILE, &limite);
        // The limit is already restored here, as DefautDuDossier has to open the old file and the
        // folder.
        const ErreurVue attendue{EMFILE, tropDeFichiers};
        if (lecture != attendue) return "reading got " + Decrire(lecture);
        if (ecriture != attendue) return "writing got " + Decrire(ecriture);
        return DefautDuDossier(entrees);
    });
}

TEST_F(ErreursFichier, AWriteFailingMidwayKeepsTheOlderContentAndLeavesNoTemporaryFile) {
    const auto entrees = dossier.Entrees();
    DansUnEnfant([&]() -> std::string {
        // "Le tangram" alone takes 10 bytes, so the write breaks off before the end of the first
        // line. The limit lasts until the lambda returns, which does not hinder the reads in
        // DefautDuDossier.
        const LimiteDeTaille dixOctets(10);
        const auto erreur = ErreurDe([&] { EcrireProbleme(Exemple(), ancien); });
        if (erreur != ErreurVue{EFBIG, "Fichier trop grand pour le disque"}) {
            return "got " + Decrire(erreur);
        }
        return DefautDuDossier(entrees);
    });
}

} // namespace
