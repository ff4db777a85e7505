// Starts a program and waits for its first frame: the "qv-ui: ... painted <ms since the epoch>"
// line that the application (with QV_REPORT_UI_EVENTS=1) and bare_window print on stderr. Then
// reads what the process holds at that moment and kills it.
//
//   first_frame [--settle MS] [--list] -- PROGRAM [ARGUMENT ...]
//
// Prints one line: "first frame <ms> ms, <n> libraries, resident <mb> MB; main thread ran ..."
// the time from just before the program was started to its first frame, the shared libraries
// mapped into it, its resident size and the processor time its threads had (and the main thread
// waited for) until then, all read MS milliseconds after the frame (0 unless --settle gives more).
// --list also prints every library's path. Exit status 1 when no frame came within 60 s.
// Plain POSIX, so the measuring side loads nothing of its own into the measured one.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

std::set<std::string> libraries(pid_t pid)
{
    std::set<std::string> found;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = line.substr(slash);
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name.find(".so") != std::string::npos)
            found.insert(path);
    }
    return found;
}

// The processor time the process's threads ran and the time they waited for a processor, in ms,
// from the kernel's scheduler statistics: the main thread's and all threads' together.
struct Scheduled
{
    double mainRan = 0, mainWaited = 0, allRan = 0;
};
Scheduled scheduled(pid_t pid)
{
    Scheduled result;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    const auto read = [](const std::string &path, double &ran, double &waited) {
        std::ifstream stat(path);
        double r = 0, w = 0;
        if (stat >> r >> w) {
            ran = r / 1e6;
            waited = w / 1e6;
        }
    };
    read(tasks + std::to_string(pid) + "/schedstat", result.mainRan, result.mainWaited);
    if (DIR *dir = opendir(tasks.c_str())) {
        while (dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            double ran = 0, waited = 0;
            read(tasks + entry->d_name + "/schedstat", ran, waited);
            result.allRan += ran;
        }
        closedir(dir);
    }
    return result;
}

long residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Reads what the child wrote within ms into pending and returns the complete lines.
std::vector<std::string> readLines(int fd, std::string &pending, int ms, bool &closed)
{
    std::vector<std::string> lines;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0)
        return lines;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) {
        closed = n == 0 || errno != EINTR;
        return lines;
    }
    pending.append(buffer, static_cast<size_t>(n));
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        lines.push_back(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    return lines;
}

// The ms of a "qv-ui: ... painted <ms>" line, or -1.
double paintedAt(const std::string &line)
{
    if (line.rfind("qv-ui: ", 0) != 0)
        return -1;
    const std::string mark = " painted ";
    const auto at = line.rfind(mark);
    if (at == std::string::npos)
        return -1;
    const std::string digits = line.substr(at + mark.size());
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        return -1;
    return std::atof(digits.c_str());
}
} // namespace

int main(int argc, char *argv[])
{
    int settleMs = 0;
    bool list = false;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--settle" && first + 1 < argc)
            settleMs = std::atoi(argv[++first]);
        else if (arg == "--list")
            list = true;
        else if (arg == "--") {
            ++first;
            break;
        } else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr,
                     "usage: first_frame [--settle MS] [--list] -- PROGRAM [ARGUMENT ...]\n");
        return 2;
    }

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return 2;
    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execvp(argv[first], argv + first);
        _exit(127);
    }
    close(pipeFds[1]);

    std::string pending;
    bool closed = false;
    double painted = -1;
    while (painted < 0 && !closed && nowMs() - start < 60000) {
        for (const std::string &line : readLines(pipeFds[0], pending, 100, closed)) {
            if (painted < 0)
                painted = paintedAt(line);
        }
    }
    // Keep the pipe drained while the process settles, so it never blocks on a full one.
    const double settleUntil = nowMs() + settleMs;
    while (painted >= 0 && !closed && nowMs() < settleUntil)
        readLines(pipeFds[0], pending, static_cast<int>(std::max(1.0, settleUntil - nowMs())),
                  closed);

    int result = 0;
    if (painted < 0) {
        std::fprintf(stderr, "first_frame: no first frame from %s\n", argv[first]);
        result = 1;
    } else {
        const std::set<std::string> libs = libraries(pid);
        const Scheduled times = scheduled(pid);
        std::printf("first frame %.0f ms, %zu libraries, resident %.1f MB; main thread ran %.0f ms "
                    "and waited %.0f ms for a processor, all threads ran %.0f ms\n",
                    painted - start, libs.size(), residentKb(pid) / 1024.0, times.mainRan,
                    times.mainWaited, times.allRan);
        if (list) {
            for (const std::string &path : libs)
                std::printf("  %s\n", path.c_str());
        }
        std::fflush(stdout);
    }

    // Ended at once: a run timed as a whole then ends at the first frame, not after the
    // program's own close. Its files are left as a killed process leaves them, so each start
    // needs a fresh copy of its library (start_up.sh makes one).
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return result;
}
