#pragma once

#include <QDialog>
#include <QPointer>
#include <QSemaphore>
#include <QThread>

#include <atomic>

class Boites;
class Liens;
class QFrame;
class QTextEdit;
class QToolButton;
class MoveTimer;
class TFap;

// Where the ticker's step calls arrive on the user-interface thread. It receives nothing else,
// so that a waiting step can be dropped without touching anything else queued to the ticker.
class GuichetDePas : public QObject {
    Q_OBJECT

  public:
    explicit GuichetDePas(MoveTimer* ticker) : ticker_(ticker) {}

    Q_INVOKABLE void Pas();

  private:
    MoveTimer* ticker_;
};

// The about window's ticker: one thread per showing that has the window's text moved one step
// on the user-interface thread, then sleeps 50 ms, until it is told to stop. It deletes itself
// once its thread has finished, so that nobody ever has to wait for it.
class MoveTimer : public QThread {
    Q_OBJECT

  public:
    explicit MoveTimer(TFap* fenetre);
    ~MoveTimer() override;

    // From the user-interface thread, at once: no new step is asked for, a step already asked
    // for is not made, and the thread ends on its own soon after.
    void Arreter();

    // One step of the window's text; runs on the user-interface thread.
    void MoveStep();

    // Tickers not yet deleted, and steps made by all tickers. Only the about window's tests read
    // them, to see from outside that every ticker ends and deletes itself and that a stopped one
    // makes no further step; nothing in the game depends on them.
    static int Vivants() { return vivants_.load(); }
    static long PasFaits() { return pasFaits_.load(); }

  protected:
    void run() override;

  private:
    // Touched only on the user-interface thread, where the window lives and dies.
    QPointer<TFap> fenetre_;
    // Lives on the user-interface thread, like the ticker object itself.
    GuichetDePas guichet_{this};
    // Released by Arreter to cut the pause short.
    QSemaphore reveil_;

    static inline std::atomic<int> vivants_ = 0;
    static inline std::atomic<long> pasFaits_ = 0;
};

// The about window: credits scrolling upwards in a black panel, a link for writing to us, and
// FERMER, the only way out.
class TFap : public QDialog {
    Q_OBJECT

  public:
    TFap(Liens& liens, Boites& boites, QWidget* parent = nullptr);
    ~TFap() override;

    void FormCreate();
    void FormShow();
    void FormClose();
    void GenClick();
    void SpeedButton2Click();

    // Moves the text up 2 pixels; once it has left the panel at the top, back below it.
    void MoveStep();

    // Escape (and the window manager's close) must not close the window: only FERMER does.
    void reject() override {}

    QFrame* P1 = nullptr;
    QTextEdit* Gen = nullptr;
    QToolButton* SpeedButton2 = nullptr; // "Ecrire à l'auteur"
    QToolButton* SpeedButton1 = nullptr; // "FERMER"

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;

  private:
    Liens& liens_;
    Boites& boites_;
    // The ticker of the current showing; cleared when it is told to stop.
    QPointer<MoveTimer> moveTimer_;
};
