"""Runs a program with standard input or output that fails, or under an
address-space limit, and returns what harness.run returns: the bytes written,
standard error and the status. Every run keeps the 8 MiB stack limit of
harness.run.

Output targets: "full" (/dev/full, ENOSPC), "closed" (no descriptor 1,
EBADF), "broken pipe" (a pipe whose reader is gone, SIGPIPE ignored, EPIPE)
and "broken pipe, default SIGPIPE" (the signal kills the program).
Input sources: "directory" (EISDIR on the first read) and "stalled" (a socket
that delivers the given bytes and then fails the next read with EAGAIN).
"""
import os
import resource
import signal
import socket
import struct
import subprocess

import harness

OUTPUTS = ("full", "closed", "broken pipe", "broken pipe, default SIGPIPE")

# How long a read of the stalled socket waits before it fails.
_STALL = 0.3


def _start(limit_as=None, ignore_pipe=False, close_stdout=False):
    def preexec():
        harness._limit_stack()
        if limit_as is not None:
            resource.setrlimit(resource.RLIMIT_AS, (limit_as, limit_as))
        if ignore_pipe:
            signal.signal(signal.SIGPIPE, signal.SIG_IGN)
        if close_stdout:
            os.close(1)
    return preexec


def _finish(proc, out, timeout):
    try:
        got, err = proc.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        got, err = proc.communicate()
    return harness.Result(out if out is not None else (got or b""), err, proc.returncode)


def with_output(exe, data: bytes, target: str, timeout=60) -> harness.Result:
    """Runs exe on data with its standard output on the failing target."""
    if target == "full":
        with open("/dev/full", "wb") as sink:
            proc = subprocess.Popen([str(exe)], stdin=subprocess.PIPE, stdout=sink,
                                    stderr=subprocess.PIPE, preexec_fn=_start(), env=harness._env)
    elif target == "closed":
        proc = subprocess.Popen([str(exe)], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, preexec_fn=_start(close_stdout=True),
                                env=harness._env)
    elif target.startswith("broken pipe"):
        read_end, write_end = os.pipe()
        os.close(read_end)
        proc = subprocess.Popen([str(exe)], stdin=subprocess.PIPE, stdout=write_end,
                                stderr=subprocess.PIPE, env=harness._env,
                                preexec_fn=_start(ignore_pipe=target == "broken pipe"))
        os.close(write_end)
    else:
        raise ValueError(target)
    try:
        proc.stdin.write(data)
    except BrokenPipeError:
        pass
    proc.stdin.close()
    proc.stdin = None
    return _finish(proc, b"", timeout)


def with_input(exe, source: str, data: bytes = b"", timeout=60) -> harness.Result:
    """Runs exe with standard input that fails to read: "directory", or
    "stalled" after the bytes of data."""
    if source == "directory":
        fd = os.open("/", os.O_RDONLY | os.O_DIRECTORY)
        keep = None
    elif source == "stalled":
        mine, theirs = socket.socketpair()
        theirs.setsockopt(socket.SOL_SOCKET, socket.SO_RCVTIMEO,
                          struct.pack("ll", 0, int(_STALL * 1e6)))
        mine.sendall(data)
        fd, keep = theirs.fileno(), (mine, theirs)
    else:
        raise ValueError(source)
    try:
        proc = subprocess.Popen([str(exe)], stdin=fd, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, preexec_fn=_start(), env=harness._env)
    finally:
        if keep is None:
            os.close(fd)
    result = _finish(proc, None, timeout)
    if keep:
        for s in keep:
            s.close()
    return result


def with_address_limit(exe, data: bytes, limit: int, timeout=120) -> harness.Result:
    """Runs exe on data under an address-space limit of limit bytes."""
    p = subprocess.run([str(exe)], input=data, capture_output=True, timeout=timeout,
                       preexec_fn=_start(limit_as=limit), env=harness._env)
    return harness.Result(p.stdout, p.stderr, p.returncode)
