// Starts a program and watches the X server for its window: prints, in milliseconds from the
// start, when a top-level window of the given size was mapped and when its content first
// changed on the screen (the first frame), with the process's CPU time then and the number of
// shared libraries it had mapped when its window was mapped and when its first frame showed. With --inactif S, then measures the process's CPU and
// wake-ups over S seconds with the window shown, and over S seconds with it unmapped (what a
// window manager does to a minimised window or one on another desktop).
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

// CPU time in ms (all threads, from their schedstat) and the main thread's wake-ups (its
// context switches), where the event loop and its timers run; threads come and go, so only the
// main thread's count compares over a span.
static void cpu(pid_t pid, double* ms, long* reveils) {
    char chemin[128];
    snprintf(chemin, sizeof chemin, "/proc/%d/task", pid);
    DIR* d = opendir(chemin);
    *ms = 0;
    *reveils = 0;
    if (!d) return;
    struct dirent* e;
    while ((e = readdir(d))) {
        if (e->d_name[0] == '.') continue;
        char f[300];
        snprintf(f, sizeof f, "/proc/%d/task/%s/schedstat", pid, e->d_name);
        FILE* s = fopen(f, "r");
        if (s) {
            unsigned long long ns = 0;
            if (fscanf(s, "%llu", &ns) == 1) *ms += ns / 1e6;
            fclose(s);
        }
        if (atoi(e->d_name) != pid) continue;
        snprintf(f, sizeof f, "/proc/%d/task/%s/status", pid, e->d_name);
        s = fopen(f, "r");
        if (s) {
            char ligne[256];
            long v;
            while (fgets(ligne, sizeof ligne, s))
                if (sscanf(ligne, "voluntary_ctxt_switches: %ld", &v) == 1 ||
                    sscanf(ligne, "nonvoluntary_ctxt_switches: %ld", &v) == 1)
                    *reveils += v;
            fclose(s);
        }
    }
    closedir(d);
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
    double ms;
    long reveils;
    cpu(pid, &ms, &reveils);
    printf("carte %.1f visible %.1f cpu %.1f bibliotheques %d %d\n", carte, visible, ms,
           avantFenetre, bibliotheques(pid));
    if (inactif > 0) {
        sleep(3); // what the start leaves to do (the list, the sounds) is done by then
        double ms0, ms1;
        long r0, r1;
        cpu(pid, &ms0, &r0);
        sleep(inactif);
        cpu(pid, &ms1, &r1);
        printf("montree %.3f ms/s %.1f reveils/s\n", (ms1 - ms0) / inactif,
               (double)(r1 - r0) / inactif);
        XUnmapWindow(x, fenetre);
        XSync(x, False);
        sleep(2);
        cpu(pid, &ms0, &r0);
        sleep(inactif);
        cpu(pid, &ms1, &r1);
        printf("cachee %.3f ms/s %.1f reveils/s\n", (ms1 - ms0) / inactif,
               (double)(r1 - r0) / inactif);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    XCloseDisplay(x);
    return visible > 0 ? 0 : 1;
}
