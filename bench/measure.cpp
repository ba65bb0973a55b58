// Runs a program with this process's standard streams and writes its CPU
// seconds (user + system) and peak resident kilobytes to a file. Started from
// this small process, the program's peak does not include the size of the
// benchmark script that would otherwise have forked it.
//   usage: measure RESULT_FILE PROGRAM
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: measure RESULT_FILE PROGRAM\n");
    return 2;
  }
  pid_t pid = fork();
  if (pid == 0) {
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
  std::fprintf(out, "%.6f %ld\n", cpu, usage.ru_maxrss);
  std::fclose(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
