/* Starts a command and waits for the first window mapped on the X display: prints the
 * milliseconds from just before the start to the map, and the command's process id.
 * The command keeps running; whoever called this ends it.
 *   mapwait TIMEOUT_MS COMMAND [ARGS...]     (DISPLAY names the server) */
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: mapwait TIMEOUT_MS COMMAND [ARGS...]\n");
        return 2;
    }
    const double timeout = atof(argv[1]);
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "mapwait: cannot open the display\n");
        return 2;
    }
    /* Every map of a top-level window is a MapNotify on the root's substructure. */
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(d));
        /* Our caller reads our output to its end; the command must not hold it open. */
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
            close(null);
        }
        execvp(argv[2], argv + 2);
        perror("mapwait: cannot start the command");
        _exit(127);
    }
    struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify) {
                printf("%.1f %d\n", NowMs() - start, (int)pid);
                return 0;
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            fprintf(stderr, "mapwait: the command ended before it mapped a window\n");
            return 1;
        }
        const double left = timeout - (NowMs() - start);
        if (left <= 0) {
            printf("timeout %d\n", (int)pid);
            return 1;
        }
        poll(&p, 1, left < 50 ? (int)left + 1 : 50);
    }
}
