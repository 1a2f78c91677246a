/* Helper of bench/compare.sh: launches a program and times its first window, or moves the pointer.
 *   xprobe launch -- CMD ARGS...   prints "pid map_ms first_ms window x y w h" once the first
 *                                  top-level window shows non-uniform pixels (polled every 10 ms);
 *                                  the program keeps running.
 *   xprobe circle WINDOW CX CY R SECONDS HZ   moves the pointer round a circle (window pixels).
 */
#include <X11/Xlib.h>
#include <fcntl.h>
#include <X11/Xutil.h>
#include <math.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static void sleep_ms(double ms) {
    struct timespec ts = {(time_t)(ms / 1000), (long)(fmod(ms, 1000.0) * 1e6)};
    nanosleep(&ts, NULL);
}

static int ignore_errors(Display *d, XErrorEvent *e) {
    (void)d;
    (void)e;
    return 0;
}

/* The first viewable top-level window of a useful size, else 0. */
static Window find_window(Display *d, XWindowAttributes *out) {
    Window root = DefaultRootWindow(d), parent, *kids = NULL;
    unsigned int n = 0;
    Window found = 0;
    if (!XQueryTree(d, root, &root, &parent, &kids, &n)) return 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, kids[i], &a) && a.map_state == IsViewable && a.width >= 64 && a.height >= 64 &&
            a.class == InputOutput) {
            found = kids[i];
            *out = a;
        }
    }
    if (kids) XFree(kids);
    return found;
}

static int non_uniform(Display *d, Window w, const XWindowAttributes *a) {
    XImage *img = XGetImage(d, w, 0, 0, a->width, a->height, AllPlanes, ZPixmap);
    if (!img) return 0;
    unsigned long first = XGetPixel(img, 0, 0);
    int differs = 0;
    for (int y = 0; y < a->height && !differs; y += 2)
        for (int x = 0; x < a->width; x += 2)
            if (XGetPixel(img, x, y) != first) {
                differs = 1;
                break;
            }
    XDestroyImage(img);
    return differs;
}

static int launch(char **argv) {
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xprobe: no display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        /* Detached from our output, so a caller reading it is not held open by the program. */
        const char *log = getenv("XPROBE_LOG");
        int fd = open(log ? log : "/dev/null", O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        execvp(argv[0], argv);
        _exit(127);
    }
    double map_ms = -1;
    for (;;) {
        double t = now_ms() - start;
        if (t > 20000) {
            printf("%d -1 -1 0 0 0 0 0\n", (int)pid);
            return 2;
        }
        XWindowAttributes a;
        memset(&a, 0, sizeof a);
        Window w = find_window(d, &a);
        if (w) {
            if (map_ms < 0) map_ms = t;
            if (non_uniform(d, w, &a)) {
                printf("%d %.1f %.1f %lu %d %d %d %d\n", (int)pid, map_ms, now_ms() - start, (unsigned long)w, a.x,
                       a.y, a.width, a.height);
                fflush(stdout);
                XCloseDisplay(d);
                return 0;
            }
        }
        sleep_ms(10);
    }
}

static int circle(int argc, char **argv) {
    if (argc < 8) return 1;
    Display *d = XOpenDisplay(NULL);
    if (!d) return 1;
    Window w = (Window)strtoul(argv[2], NULL, 0);
    double cx = atof(argv[3]), cy = atof(argv[4]), r = atof(argv[5]), seconds = atof(argv[6]), hz = atof(argv[7]);
    double start = now_ms(), step = 1000.0 / hz;
    for (int i = 0;; ++i) {
        double t = i * step;
        if (t > seconds * 1000) break;
        double a = 2 * M_PI * t / 2000.0; /* one turn every two seconds */
        XWarpPointer(d, None, w, 0, 0, 0, 0, (int)lround(cx + r * cos(a)), (int)lround(cy + r * sin(a)));
        XFlush(d);
        double next = start + (i + 1) * step - now_ms();
        if (next > 0) sleep_ms(next);
    }
    XCloseDisplay(d);
    return 0;
}

int main(int argc, char **argv) {
    signal(SIGCHLD, SIG_IGN); /* the launched program is reaped by init once we exit */
    if (argc >= 4 && strcmp(argv[1], "launch") == 0 && strcmp(argv[2], "--") == 0) return launch(argv + 3);
    if (argc >= 2 && strcmp(argv[1], "circle") == 0) return circle(argc, argv);
    fprintf(stderr, "usage: xprobe launch -- CMD... | xprobe circle WINDOW CX CY R SECONDS HZ\n");
    return 1;
}
