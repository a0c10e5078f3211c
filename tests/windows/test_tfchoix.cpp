#include "commun/boites_enregistrees.h"
#include "commun/choix_exemple.h"
#include "commun/disposition.h"
#include "game/edition.h"
#include "services/texte.h"
#include "windows/tfchoix.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

class UnChoixFenetre : public testing::Test, protected ChoixExemple {
  protected:
    // Opens the chooser on the game, plays `touches` on it once it shows, and returns what it
    // was closed with.
    std::optional<int> Choisir(const std::function<void()>& touches) {
        bool ouverte = false;
        QTimer::singleShot(0, &fenetre, [&] {
            ouverte = fenetre.isVisible() && fenetre.focusWidget() == fenetre.Planche;
            touches();
            // Closed whatever the keys did, so that a key that failed to close it fails the
            // test rather than hang it.
            if (fenetre.isVisible()) {
                ferme = false;
                fenetre.reject();
            }
        });
        ferme = true;
        const auto choisi = fenetre.Choisir(partie, progres);
        EXPECT_TRUE(ouverte) << "shown, the grid taking the keys";
        return choisi;
    }
    void Touche(Qt::Key touche) { QTest::keyClick(fenetre.Planche, touche); }
    // Letters as a keyboard types them, accents included.
    void Taper(const QString& texte) {
        for (const QChar c : texte) {
            QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(fenetre.Planche, &appui);
        }
    }

    BoitesEnregistrees boites;
    TFchoix fenetre{boites};
    bool ferme = true; // the keys closed the window themselves
};

TEST_F(UnChoixFenetre, IsPlayedFromTheKeyboardAlone) {
    // Animaux: [Abeille Boa Éléphant], Lettres: [Lettre A], Autres: [Mon problème, Œuf].
    partie.ListeChange(Index("abeille"));
    EXPECT_EQ(Choisir([&] {
                  for (const Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) Touche(k);
                  Touche(Qt::Key_Return);
              }),
              Index("lettre"));
    EXPECT_TRUE(ferme);

    EXPECT_EQ(Choisir([&] {
                  Taper(QStringLiteral("mon"));
                  Touche(Qt::Key_Enter);
              }),
              Index("mien"));
    EXPECT_EQ(Choisir([&] {
                  Taper(QStringLiteral("él"));
                  Touche(Qt::Key_Return);
              }),
              Index("elephant"))
        << "without case or accents";
    EXPECT_EQ(Choisir([&] {
                  Touche(Qt::Key_End);
                  Touche(Qt::Key_Return);
              }),
              Index("oeuf"));

    // Escape leaves it with nothing chosen.
    EXPECT_EQ(Choisir([&] {
                  Touche(Qt::Key_Down);
                  Touche(Qt::Key_Escape);
              }),
              std::nullopt);
    EXPECT_TRUE(ferme);
}

TEST_F(UnChoixFenetre, CountsTheSolvedAndCanShowOnlyTheOthers) {
    Resoudre(4, 12);
    fenetre.Preparer(partie, progres);
    EXPECT_EQ(fenetre.Lresolus->text(), QStringLiteral("Résolus : 2 sur 6"));
    EXPECT_EQ(DefautsDeDisposition(&fenetre), std::vector<std::string>{});

    partie.ListeChange(Index("abeille"));
    EXPECT_EQ(Choisir([&] {
                  fenetre.Cfiltre->setChecked(true);
                  Touche(Qt::Key_Right); // over Boa, solved
                  Touche(Qt::Key_Return);
              }),
              Index("elephant"));
    EXPECT_EQ(Choisir([&] {
                  Touche(Qt::Key_End); // Œuf, solved: Mon problème is the last one left
                  Touche(Qt::Key_Return);
              }),
              Index("mien"));
}

// Abeille solved only with hints, Boa without, Éléphant not at all.
TEST_F(UnChoixFenetre, TellsTheSolutionsAndMarksASolveWithHintsApartFromTheTick) {
    Resoudre(0, 3, true);
    fenetre.Preparer(partie, progres);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    PlancheVignettes& planche = *fenetre.Planche;
    const auto aide = [&](const std::string& fichier) {
        const QPoint centre = planche.CaseVisible(Index(fichier)).center();
        QHelpEvent evenement(QEvent::ToolTip, centre, planche.viewport()->mapToGlobal(centre));
        QCoreApplication::sendEvent(planche.viewport(), &evenement);
        const QString texte = QToolTip::text();
        QToolTip::hideText();
        return texte;
    };
    const QString abeille = aide("abeille"), boa = aide("boa"), elephant = aide("elephant");
    EXPECT_TRUE(abeille.contains(QStringLiteral("<br>8 solutions<br>"))) << abeille.toStdString();
    EXPECT_TRUE(abeille.contains(QStringLiteral("Résolu en 3 coups avec l'aide des indices")))
        << abeille.toStdString();
    EXPECT_TRUE(boa.contains(QStringLiteral("<br>7 solutions<br>Résolu en 4 coups</p>")))
        << boa.toStdString();
    EXPECT_TRUE(elephant.contains(QStringLiteral("<br>Aucune solution</p>")))
        << elephant.toStdString();

    // The mark in the thumbnail's corner: none, the light bulb, then the tick once it is
    // solved without hint.
    const auto marque = [&] {
        fenetre.Preparer(partie, progres);
        planche.viewport()->repaint();
        const QRect cellule = planche.CaseVisible(Index("abeille"));
        const int droite =
            cellule.left() + (cellule.width() + PlancheVignettes::tailleVignette) / 2;
        return planche.viewport()->grab(QRect(droite - 16, cellule.top() + 2, 24, 24)).toImage();
    };
    const QImage ampoule = marque();
    reglages.valeurs.clear();
    const QImage rien = marque();
    Resoudre(0, 3, true);
    Resoudre(0, 5);
    const QImage coche = marque();
    EXPECT_NE(ampoule, rien);
    EXPECT_NE(coche, rien);
    EXPECT_NE(ampoule, coche);
    fenetre.hide();
}

// WCAG's contrast ratio of two colours, from 1 to 21.
double Contraste(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto lineaire = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) +
               0.0722 * lineaire(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(UnChoixFenetre, ShowsItsKeyHintWholeAtTheWindowsTextSizeAndInContrast) {
    const QLabel& aide = *fenetre.Laide;
    EXPECT_GE(aide.font().pixelSize(), fenetre.Cfiltre->font().pixelSize());
    EXPECT_GE(Contraste(aide.palette().color(QPalette::WindowText),
                        aide.parentWidget()->palette().color(QPalette::Window)),
              4.5);
    const QRect place = aide.contentsRect();
    const QRect texte = QFontMetrics(aide.font())
                            .boundingRect(place, Qt::AlignCenter | Qt::TextWordWrap, aide.text());
    EXPECT_TRUE(place.contains(texte)) << texte.width() << "x" << texte.height();
}

// The chooser shown on a game of the problems `dossier` holds.
struct ChoixMontre {
    explicit ChoixMontre(const DossierTemporaire& dossier)
        : partie(dossier.chemin().string() + "/", progres) {
        partie.Demarrer();
        fenetre.Preparer(partie, progres);
        fenetre.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    }
    ~ChoixMontre() { fenetre.hide(); }

    Progres progres;
    Partie partie;
    BoitesEnregistrees boites;
    TFchoix fenetre{boites};
};

// A title comes from anyone's file: its tooltip shows the markup it may hold as text.
TEST(UnTitreBalise, ShowsInItsTooltipAsPlainText) {
    DossierTemporaire dossier;
    EcrireProbleme(FigureNumero("<b>gras</b><table><tr><td>x", 0), dossier / "balises.zdp");
    ChoixMontre choix(dossier);
    TFchoix& fenetre = choix.fenetre;
    QWidget* vue = fenetre.Planche->viewport();
    const QPoint centre = fenetre.Planche->CaseVisible(0).center();
    QHelpEvent aide(QEvent::ToolTip, centre, vue->mapToGlobal(centre));
    QCoreApplication::sendEvent(vue, &aide);
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("&lt;b&gt;gras&lt;/b&gt;")))
        << QToolTip::text().toStdString();
    QToolTip::hideText();
}

// `nombre` problems, "Figure 0" on, in nine figures over and over.
void EcrireFigures(const DossierTemporaire& dossier, int nombre) {
    for (int i = 0; i < nombre; ++i) {
        // Appended rather than added to a literal, which GCC 12 warns of wrongly at -O3.
        std::string titre = "Figure ";
        titre += std::to_string(i);
        EcrireProbleme(FigureNumero(titre, i % 9), dossier / (titre + ".zdp"));
    }
}

TEST(UnGrandChoix, DrawsAThumbnailOnlyOnceItIsInViewAndNeverTwiceNearIt) {
    DossierTemporaire dossier;
    constexpr int nombre = 90;
    EcrireFigures(dossier, nombre);
    ChoixMontre choix(dossier);
    TFchoix& fenetre = choix.fenetre;
    Partie& partie = choix.partie;
    PlancheVignettes& planche = *fenetre.Planche;
    planche.viewport()->repaint();
    const int auDebut = planche.vignettesDessinees();
    EXPECT_GT(auDebut, 0);
    EXPECT_LE(auDebut, 4 * planche.colonnes()) << "only the rows in view";

    // Down to the end a step at a time, then back up: every thumbnail drawn, each once, the
    // whole list lying within the screens kept around the view.
    QScrollBar* barre = planche.verticalScrollBar();
    ASSERT_GT(barre->maximum(), 0);
    for (int sens : {1, -1}) {
        while (sens > 0 ? barre->value() < barre->maximum() : barre->value() > 0) {
            barre->triggerAction(sens > 0 ? QAbstractSlider::SliderSingleStepAdd
                                          : QAbstractSlider::SliderSingleStepSub);
            planche.viewport()->repaint();
        }
        EXPECT_EQ(planche.vignettesDessinees(), nombre);
    }
    // Opened again on the same list, it keeps them.
    fenetre.Preparer(partie, choix.progres);
    planche.viewport()->repaint();
    EXPECT_EQ(planche.vignettesDessinees(), nombre);
}

// Paging through a long list lets go of the thumbnails left screens behind: what the chooser
// holds does not grow with the list, and a page back still finds its thumbnails.
TEST(UnTresGrandChoix, KeepsOnlyTheThumbnailsNearTheViewWhenPagedThrough) {
    DossierTemporaire dossier;
    constexpr int nombre = 1000;
    EcrireFigures(dossier, nombre);
    ChoixMontre choix(dossier);
    PlancheVignettes& planche = *choix.fenetre.Planche;
    planche.viewport()->repaint();
    QScrollBar* barre = planche.verticalScrollBar();
    int plusGardees = 0;
    while (barre->value() < barre->maximum()) {
        barre->triggerAction(QAbstractSlider::SliderPageStepAdd);
        planche.viewport()->repaint();
        plusGardees = std::max(plusGardees, planche.vignettesGardees());
    }
    EXPECT_EQ(planche.vignettesDessinees(), nombre) << "each one drawn once on the way down";
    EXPECT_LT(plusGardees, nombre / 4);
    constexpr qsizetype octetsParVignette =
        4 * PlancheVignettes::tailleVignette * PlancheVignettes::tailleVignette;
    EXPECT_LE(planche.octetsGardes(), plusGardees * octetsParVignette);

    barre->triggerAction(QAbstractSlider::SliderPageStepSub);
    planche.viewport()->repaint();
    EXPECT_EQ(planche.vignettesDessinees(), nombre) << "a page back is within the margin";
}

// Every title of the bundled pack shows whole in its cell, in two lines at most.
TEST(LesTitresDuPaquet, FitTheirCellsWithoutBeingCut) {
    Partie partie(std::string(ZADIMO_PROBLEMES) + "/");
    partie.Demarrer();
    ASSERT_GT(partie.nbProblemes(), 400);
    for (const EntreeListe& entree : partie.liste().entrees) {
        const QString titre = VersQString(entree.probleme().titre);
        const auto place = PlancheVignettes::DisposerTitre(titre);
        const QFontMetrics mesure(place.police);
        EXPECT_EQ(place.lignes.join(QLatin1Char(' ')).toStdString(),
                  titre.simplified().toStdString());
        EXPECT_LE(place.lignes.size() * mesure.lineSpacing(), PlancheVignettes::hauteurTitre)
            << titre.toStdString();
        for (const QString& ligne : place.lignes)
            EXPECT_LE(mesure.horizontalAdvance(ligne), PlancheVignettes::largeurTitre)
                << ligne.toStdString();
    }
}

// The pixels of the first problem's cell as the chooser shows them.
QImage PremiereCase(TFchoix& fenetre) {
    PlancheVignettes& planche = *fenetre.Planche;
    planche.viewport()->repaint();
    return planche.viewport()->grab(planche.CaseVisible(0)).toImage();
}

// A problem whose figure changed since the chooser last showed it shows its new figure when
// the chooser opens again, as a chooser opened for the first time would show it.
TEST(UnProblemeModifie, ShowsItsNewFigureWhenTheChooserOpensAgain) {
    struct Cas {
        const char* comment;
        std::function<void(Partie&, const DossierTemporaire&)> modifier;
    };
    const std::vector<Cas> cas = {
        {"through the editor, the board in the start position",
         [](Partie& partie, const DossierTemporaire&) {
             Editeur editeur(partie);
             const auto edition = editeur.Ouvrir(ModeEditeur::Modification);
             ASSERT_TRUE(edition);
             EXPECT_EQ(editeur.Valider(*edition, {"Figure", "", ""}), Validation::Faite);
         }},
        {"by rewriting its file, then reading the folder again",
         [](Partie& partie, const DossierTemporaire& dossier) {
             EcrireProbleme(FigureNumero("Figure", 7), dossier / "Figure.zdp");
             partie.ChargerListe();
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.comment);
        DossierTemporaire dossier;
        EcrireProbleme(FigureNumero("Figure", 3), dossier / "Figure.zdp");
        ChoixMontre choix(dossier);
        const QImage avant = PremiereCase(choix.fenetre);
        choix.fenetre.hide();

        c.modifier(choix.partie, dossier);
        choix.fenetre.Preparer(choix.partie, choix.progres);
        choix.fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&choix.fenetre));
        const QImage apres = PremiereCase(choix.fenetre);
        EXPECT_NE(apres, avant);

        BoitesEnregistrees boites;
        TFchoix neuve(boites);
        neuve.Preparer(choix.partie, choix.progres);
        neuve.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&neuve));
        EXPECT_EQ(apres, PremiereCase(neuve));
    }
}

} // namespace
