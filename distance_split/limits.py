"""two_source_split run the way a judge may run it.

--streams: standard output that cannot be written (/dev/full, a closed
descriptor, a pipe whose reader is gone while SIGPIPE is ignored) and
standard input that cannot be read (a directory). Each must end with exactly
one line "two_source_split: cannot write the output: REASON" (or "cannot
read the input: REASON") and status 1, never with status 0. The write cases
run on a short answer and on one of 400 kB, which fails in the middle of the
line rather than at the final flush.

--memory: under an address-space limit of 256 MiB (as judges often limit
memory), the largest inputs give the same bytes as without it: a path of
200,200 vertices that the walk runs along its whole length, and a random
graph of 1,001,000 edges. Not for sanitizer builds, whose shadow memory
alone exceeds any such limit.
"""
import errno
import os
import random
import resource
import signal
import subprocess
import sys
import tempfile

import harness
from deep import N, path_halves, star, text

PROG = "two_source_split"
ADDRESS_LIMIT = 256 << 20


def run(exe, data: bytes, stdout=subprocess.PIPE, stdin=None, setup=None):
    """Runs exe under the harness's stack limit plus whatever setup() adds in
    the child; the input is data, or the descriptor stdin."""
    def child():
        resource.setrlimit(resource.RLIMIT_STACK, (harness.STACK_LIMIT, harness.STACK_LIMIT))
        if setup:
            setup()
    p = subprocess.run([str(exe)], input=None if stdin is not None else data, stdin=stdin,
                       stdout=stdout, stderr=subprocess.PIPE, preexec_fn=child, timeout=300)
    return harness.Result(p.stdout or b"", p.stderr, p.returncode)


def expect(title, res, out, status=0, err=b""):
    """Prints and returns what differs between res and the exact bytes."""
    found = []
    if res.status != status:
        found.append(f"status {res.status}, expected {status}")
    if res.err != err:
        found.append(f"stderr {res.err!r}, expected {err!r}")
    if res.out != out:
        found.append(f"stdout {harness.show(res.out)}, expected {harness.show(out)}")
    print(("FAIL " if found else "ok   ") + title)
    for line in found:
        print("    " + line)
    return bool(found)


def write_line(reason):
    return f"{PROG}: cannot write the output: {reason}\n".encode()


def streams(exe):
    short = b"2 0\n1 2\n"
    large, _ = star()
    failed = 0
    for name, data in [("short answer", short), ("400 kB answer", large)]:
        with open("/dev/full", "wb") as full:
            res = run(exe, data, stdout=full)
        failed += expect(f"{name} to /dev/full", res, b"", 1,
                         write_line(os.strerror(errno.ENOSPC)))
        res = run(exe, data, stdout=subprocess.DEVNULL, setup=lambda: os.close(1))
        failed += expect(f"{name} to a closed stdout", res, b"", 1,
                         write_line(os.strerror(errno.EBADF)))
        read_end, write_end = os.pipe()
        os.close(read_end)
        res = run(exe, data, stdout=write_end,
                  setup=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN))
        os.close(write_end)
        failed += expect(f"{name} to a broken pipe, SIGPIPE ignored", res, b"", 1,
                         write_line(os.strerror(errno.EPIPE)))
    with tempfile.TemporaryDirectory() as folder:
        fd = os.open(folder, os.O_RDONLY)
        try:
            res = run(exe, b"", stdin=fd)
        finally:
            os.close(fd)
    failed += expect("input that is a directory", res, b"", 1,
                     f"{PROG}: cannot read the input: {os.strerror(errno.EISDIR)}\n".encode())
    return failed


def dense(seed=11, m=1001000):
    """A random graph of m edges; small weights give ties, so label 0 occurs."""
    r = random.Random(seed)
    edges = [(r.randint(1, N), r.randint(1, N), r.randint(1, 4)) for _ in range(m)]
    return text(N, edges, r.randint(1, N), r.randint(1, N))


def limit_address_space():
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_LIMIT, ADDRESS_LIMIT))


def memory(exe):
    failed = 0
    for name, data in [("200,200-vertex path", path_halves()[0]),
                       ("random graph of 1,001,000 edges", dense())]:
        free = run(exe, data)
        if free.status != 0 or free.err:
            print(f"FAIL {name}: status {free.status} without the limit, stderr {free.err!r}")
            failed += 1
            continue
        failed += expect(f"{name} under a 256 MiB address-space limit",
                         run(exe, data, setup=limit_address_space), free.out)
    return failed


def main():
    args = harness.arguments(__doc__.splitlines()[0], lambda p: (
        p.add_argument("--streams", action="store_true"),
        p.add_argument("--memory", action="store_true")))
    exe = args.bin / PROG
    failed = (streams(exe) if args.streams else 0) + (memory(exe) if args.memory else 0)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
