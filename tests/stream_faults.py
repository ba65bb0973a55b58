"""Standard streams that fail: a lost answer or an unreadable input must end
with one line on standard error and status 1, never with status 0.

For one program and one input that makes it write, runs it with standard
output on /dev/full (ENOSPC), on a closed descriptor (EBADF), on a pipe whose
reader is gone with SIGPIPE ignored (EPIPE) and with it at its default (the
signal ends the run), and with standard input a directory (EISDIR). Nothing
here depends on the program: any program of the suite can be named.
stalled() runs a program on input that fails in the middle, for the tests of
a folder that know what such a run must write.
"""
import errno
import os
import signal
import socket
import struct
import sys

import harness


def run(exe, data, stdin=None, stdout=None, close_stdout=False, sigpipe=signal.SIG_DFL):
    """Runs exe with the given streams; data goes in when stdin is None."""

    def setup():
        signal.signal(signal.SIGPIPE, sigpipe)
        if close_stdout:
            os.close(1)

    return harness.run(exe, data, timeout=60, stdin=stdin, stdout=stdout, setup=setup)


def stalled(exe, data: bytes) -> harness.Result:
    """Runs exe on a socket that delivers data, then fails the next read
    (its receive timeout runs out: EAGAIN)."""
    mine, theirs = socket.socketpair()
    with mine, theirs:
        theirs.setsockopt(socket.SOL_SOCKET, socket.SO_RCVTIMEO, struct.pack("ll", 0, 300000))
        mine.sendall(data)
        return run(exe, None, stdin=theirs.fileno())


def main():
    args = harness.arguments(
        __doc__.splitlines()[0],
        lambda p: (
            p.add_argument("--prog", required=True),
            p.add_argument(
                "--input",
                required=True,
                action="append",
                help="an input on which the program writes; may be repeated, e.g. with"
                " one whose answer is long enough to fail in mid-line",
            ),
        ),
    )
    exe = harness.program(args.bin, args.prog)
    runs = failed = 0

    def expect(title, res, what, status=1, any_reason=False):
        """The run must end with status and, for a fault, exactly the line
        "prog: what" on stderr (with any_reason, "prog: what" and some
        reason) and nothing on stdout."""
        nonlocal runs, failed
        runs += 1
        line = f"{args.prog}: {what}".encode() if what else b""
        found = [] if res.status == status else [f"status {res.status}, expected {status}"]
        if res.out:
            found.append(f"stdout not empty: {harness.show(res.out)}")
        good = (
            res.err.startswith(line) and harness.is_error_line(args.prog, res.err)
            if any_reason
            else res.err == (line + b"\n" if line else b"")
        )
        if not good:
            found.append(
                f"stderr {harness.show(res.err)}\n    expected {harness.show(line)}"
                + (" and a reason" if any_reason else "")
            )
        if found:
            failed += 1
            print(f"FAIL {args.prog}: {title}")
            for text in found:
                print("    " + text)

    # Windows has no SIGPIPE, and its C library names the errors of a pipe
    # without a reader and of a directory read as a file in words of its own.
    windows = harness.for_windows()
    write = "cannot write the output: "
    for i, data in enumerate(text.encode() for text in args.input):
        with open("/dev/full", "wb") as full:
            expect(
                f"input {i}, stdout on /dev/full",
                run(exe, data, stdout=full),
                write + os.strerror(errno.ENOSPC),
            )
        expect(
            f"input {i}, stdout closed",
            run(exe, data, close_stdout=True),
            write + os.strerror(errno.EBADF),
        )
        r, w = os.pipe()
        os.close(r)
        try:
            expect(
                f"input {i}, stdout a pipe without a reader, SIGPIPE ignored",
                run(exe, data, stdout=w, sigpipe=signal.SIG_IGN),
                write if windows else write + os.strerror(errno.EPIPE),
                any_reason=windows,
            )
            # The default disposition stays: the signal ends the run, silently.
            if not windows:
                expect(
                    f"input {i}, stdout a pipe without a reader, SIGPIPE at its default",
                    run(exe, data, stdout=w),
                    None,
                    -signal.SIGPIPE,
                )
        finally:
            os.close(w)
    folder = os.open("/", os.O_RDONLY)
    try:
        read = "cannot read the input: "
        expect(
            "stdin a directory",
            run(exe, b"", stdin=folder),
            read if windows else read + os.strerror(errno.EISDIR),
            any_reason=windows,
        )
    finally:
        os.close(folder)
    print(f"{args.prog}: {runs - failed} of {runs} stream faults handled")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
