// Starts a program and watches the X server for its window: prints, in milliseconds from the
// start, when a top-level window of the given size was mapped and when its content first
// changed on the screen (the first frame), with the process's CPU time then and the number of
// shared libraries it had mapped when its window was mapped and when its first frame showed. With
// --inactif S, then measures the process's CPU and wake-ups over S seconds with the window shown,
// and over S seconds with it unmapped (what a window manager does to a minimised window or one on
// another desktop).
//   guetteur LARGEUR HAUTEUR [--inactif S] -- PROGRAMME [ARGUMENTS...]
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double maintenant(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The process's threads: each one's CPU time in ms (its schedstat) and, for the main thread
// alone, where the event loop and its timers run, its wake-ups (context switches).
#define MAX_FILS 256
struct Fils {
    int n;
    int tid[MAX_FILS];
    double ms[MAX_FILS];
    long reveils;
};

static void fils(pid_t pid, struct Fils* f) {
    char chemin[128];
    snprintf(chemin, sizeof chemin, "/proc/%d/task", pid);
    DIR* d = opendir(chemin);
    f->n = 0;
    f->reveils = 0;
    if (!d) return;
    struct dirent* e;
    while ((e = readdir(d)) && f->n < MAX_FILS) {
        if (e->d_name[0] == '.') continue;
        char chemin2[300];
        snprintf(chemin2, sizeof chemin2, "/proc/%d/task/%s/schedstat", pid, e->d_name);
        FILE* s = fopen(chemin2, "r");
        unsigned long long ns = 0;
        if (!s) continue;
        if (fscanf(s, "%llu", &ns) != 1) ns = 0;
        fclose(s);
        f->tid[f->n] = atoi(e->d_name);
        f->ms[f->n++] = ns / 1e6;
        if (atoi(e->d_name) != pid) continue;
        snprintf(chemin2, sizeof chemin2, "/proc/%d/task/%s/status", pid, e->d_name);
        s = fopen(chemin2, "r");
        if (!s) continue;
        char ligne[256];
        long v;
        while (fgets(ligne, sizeof ligne, s))
            if (sscanf(ligne, "voluntary_ctxt_switches: %ld", &v) == 1 ||
                sscanf(ligne, "nonvoluntary_ctxt_switches: %ld", &v) == 1)
                f->reveils += v;
        fclose(s);
    }
    closedir(d);
}

static double total(const struct Fils* f) {
    double ms = 0;
    for (int i = 0; i < f->n; ++i) ms += f->ms[i];
    return ms;
}

// CPU spent between two readings by the threads alive at the second (a thread that ended in
// between is left out, rather than making the sum go backwards).
static double ecart(const struct Fils* avant, const struct Fils* apres) {
    double ms = 0;
    for (int i = 0; i < apres->n; ++i) {
        double depart = 0;
        for (int j = 0; j < avant->n; ++j)
            if (avant->tid[j] == apres->tid[i]) depart = avant->ms[j];
        ms += apres->ms[i] - depart;
    }
    return ms;
}

// Distinct shared objects mapped by the process.
static int bibliotheques(pid_t pid) {
    char chemin[64];
    snprintf(chemin, sizeof chemin, "/proc/%d/maps", pid);
    FILE* f = fopen(chemin, "r");
    if (!f) return -1;
    char ligne[4096], vus[512][256];
    int n = 0;
    while (fgets(ligne, sizeof ligne, f)) {
        char* nom = strchr(ligne, '/');
        if (!nom || !strstr(nom, ".so")) continue;
        nom[strcspn(nom, "\n")] = 0;
        int deja = 0;
        for (int i = 0; i < n && !deja; ++i) deja = strcmp(vus[i], nom) == 0;
        if (!deja && n < 512) snprintf(vus[n++], sizeof vus[0], "%s", nom);
    }
    fclose(f);
    return n;
}

static uint64_t empreinte(Display* x, Window w, int l, int h) {
    XImage* im = XGetImage(x, w, 0, 0, l, h, AllPlanes, ZPixmap);
    if (!im) return 0;
    uint64_t e = 1469598103934665603ull;
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < l; ++i) e = (e ^ XGetPixel(im, i, y)) * 1099511628211ull;
    XDestroyImage(im);
    return e;
}

static int ignorer(Display* x, XErrorEvent* e) {
    (void)x;
    (void)e;
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    const int largeur = atoi(argv[1]), hauteur = atoi(argv[2]);
    int i = 3, inactif = 0;
    if (strcmp(argv[i], "--inactif") == 0) {
        inactif = atoi(argv[i + 1]);
        i += 2;
    }
    if (strcmp(argv[i], "--") != 0) return 2;
    char** programme = argv + i + 1;

    Display* x = XOpenDisplay(NULL);
    if (!x) return 3;
    XSetErrorHandler(ignorer);
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);
    const double debut = maintenant();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(programme[0], programme);
        _exit(127);
    }
    Window fenetre = 0;
    double carte = 0;
    while (!fenetre) {
        XEvent ev;
        XNextEvent(x, &ev);
        if (ev.type != MapNotify) continue;
        XWindowAttributes a;
        if (XGetWindowAttributes(x, ev.xmap.window, &a) && a.width == largeur &&
            a.height == hauteur) {
            fenetre = ev.xmap.window;
            carte = maintenant() - debut;
        }
    }
    // What the program loaded before its window, and what it loads after its first frame.
    const int avantFenetre = bibliotheques(pid);
    // Unpainted, the window shows what lies beneath it; its first frame changes that.
    const uint64_t avant = empreinte(x, fenetre, largeur, hauteur);
    double visible = 0;
    for (;;) {
        if (empreinte(x, fenetre, largeur, hauteur) != avant) {
            visible = maintenant() - debut;
            break;
        }
        if (maintenant() - debut > 20000) break;
        usleep(500);
    }
    struct Fils f0, f1;
    fils(pid, &f0);
    const double ms = total(&f0);
    printf("carte %.1f visible %.1f cpu %.1f bibliotheques %d %d\n", carte, visible, ms,
           avantFenetre, bibliotheques(pid));
    if (inactif > 0) {
        sleep(3); // what the start leaves to do (the list, the sounds) is done by then
        fils(pid, &f0);
        sleep(inactif);
        fils(pid, &f1);
        printf("montree %.3f ms/s %.1f reveils/s\n", ecart(&f0, &f1) / inactif,
               (double)(f1.reveils - f0.reveils) / inactif);
        XUnmapWindow(x, fenetre);
        XSync(x, False);
        sleep(2);
        fils(pid, &f0);
        sleep(inactif);
        fils(pid, &f1);
        printf("cachee %.3f ms/s %.1f reveils/s\n", ecart(&f0, &f1) / inactif,
               (double)(f1.reveils - f0.reveils) / inactif);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    XCloseDisplay(x);
    return visible > 0 ? 0 : 1;
}
