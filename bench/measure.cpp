// Runs a program with this process's standard streams and writes its CPU
// seconds (user + system), peak resident kilobytes and the signal that ended
// it (0 when it exited) to a file. Started from this small process, the
// program's peak does not include the size of the benchmark script that would
// otherwise have forked it. With CPU_SECONDS the program is killed (SIGXCPU)
// once it has used that much CPU time.
//   usage: measure RESULT_FILE PROGRAM [CPU_SECONDS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: measure RESULT_FILE PROGRAM [CPU_SECONDS]\n");
    return 2;
  }
  const rlim_t limit = argc == 4 ? rlim_t(std::strtoul(argv[3], nullptr, 10)) : 0;
  pid_t pid = fork();
  if (pid == 0) {
    if (limit > 0) {
      // The hard limit a second later kills it should SIGXCPU be caught.
      const rlimit cpu{limit, limit + 1};
      if (setrlimit(RLIMIT_CPU, &cpu) != 0) _exit(126);
    }
    execl(argv[2], argv[2], static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 2;
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) return 2;
  double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  std::fprintf(out, "%.6f %ld %d\n", cpu, usage.ru_maxrss, signal);
  std::fclose(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + signal;
}
