// Starting a program from a Windows-style command line. The line is split here and the program
// started directly, so no character in a file name can ever reach a shell.
#include "platform/util/launch.h"
#include "platform/util/paths.h"

#include <cerrno>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace util {

namespace {

Spawner g_spawner;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The program name knows no escapes: a quote only opens or closes.
std::size_t programName(std::string_view line, std::string& name) {
    bool quoted = false;
    std::size_t i = 0;
    for (; i < line.size() && (quoted || !isBlank(line[i])); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else {
            name += line[i];
        }
    }
    return i;
}

// 2n backslashes before a quote give n and leave the quote to delimit; 2n+1 give n and a
// literal quote. Elsewhere backslashes are path separators and stay as they are.
std::size_t backslashes(std::string_view rest, std::size_t i, std::string& arg) {
    std::size_t n = 0;
    while (i + n < rest.size() && rest[i + n] == '\\') ++n;
    if (i + n == rest.size() || rest[i + n] != '"') {
        arg.append(n, '\\');
        return i + n;
    }
    arg.append(n / 2, '\\');
    if (n % 2 == 0) return i + n;
    arg += '"';
    return i + n + 1;
}

void appendArguments(std::string_view rest, std::vector<std::string>& argv) {
    std::string arg;
    bool inArg = false;
    bool quoted = false;
    std::size_t i = 0;
    while (i < rest.size()) {
        const char c = rest[i];
        if (isBlank(c) && !quoted) {
            if (inArg) argv.push_back(std::exchange(arg, {}));
            inArg = false;
            ++i;
            continue;
        }
        inArg = true; // "" alone is an empty argument, not none
        if (c == '\\') {
            i = backslashes(rest, i, arg);
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
        } else {
            arg += c;
        }
        ++i;
    }
    if (inArg) argv.push_back(std::move(arg));
}

bool isProgram(const std::string& path) {
    return isExecutableFile(paths::toHost(path));
}

// As Windows does for an unquoted program path that holds blanks ("C:\Program Files\x.exe a"):
// each blank is tried as its end, shortest first, until a program is found there.
std::vector<std::string> splitForLaunch(std::string_view line) {
    std::vector<std::string> argv = splitCommandLine(line);
    if (line.empty() || line.front() == '"' || isProgram(argv.front())) return argv;
    for (std::size_t blank = line.find(' '); blank != std::string_view::npos;
         blank = line.find(' ', blank + 1)) {
        std::string program(line.substr(0, blank));
        if (program.find('"') != std::string::npos) break;
        if (!isProgram(program)) continue;
        std::vector<std::string> found{std::move(program)};
        appendArguments(line.substr(blank), found);
        return found;
    }
    return argv;
}

// Nobody waits for the started program, so it is reaped here rather than left a zombie.
void reapLater(pid_t pid) {
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
    }).detach();
}

int spawnProgram(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) return -1;
    const std::string program = paths::toHost(argv.front());
    std::vector<char*> args{const_cast<char*>(program.c_str())};
    for (std::size_t i = 1; i < argv.size(); ++i)
        args.push_back(const_cast<char*>(argv[i].c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ) != 0) {
        return -1;
    }
    reapLater(pid);
    return 0;
}

} // namespace

std::vector<std::string> splitCommandLine(std::string_view commandLine) {
    std::string program;
    const std::size_t end = programName(commandLine, program);
    std::vector<std::string> argv{std::move(program)};
    appendArguments(commandLine.substr(end), argv);
    return argv;
}

std::string quoteArgument(std::string_view argument) {
    std::string quoted = "\"";
    std::size_t slashes = 0;
    for (const char c : argument) {
        if (c == '"') quoted.append(slashes + 1, '\\');
        slashes = c == '\\' ? slashes + 1 : 0;
        quoted += c;
    }
    quoted.append(slashes, '\\'); // doubled, so the closing quote still closes
    return quoted + '"';
}

void installSpawner(Spawner spawner) {
    g_spawner = std::move(spawner);
}

bool isExecutableFile(const std::string& hostPath) {
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(hostPath.c_str(), X_OK) == 0;
}

} // namespace util

int LaunchExecutable(const char* commandLine) {
    if (commandLine == nullptr) return -1;
    const std::vector<std::string> argv = util::splitForLaunch(commandLine);
    return util::g_spawner ? util::g_spawner(argv) : util::spawnProgram(argv);
}
