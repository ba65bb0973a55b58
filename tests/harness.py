"""Runs the suite's programs the way the tests need them run.

Every run gets an 8 MiB stack limit, soft and hard, as in a default shell, so
that the deep inputs prove the programs do not lean on a raised limit. A
sanitizer report exits with status 86, which no program uses.

A cross build's programs run through the emulator that --emulator names
(qemu-aarch64, wine64) and carry the file suffix --suffix gives, so scripts
name a program by harness.program(). qemu gives its guest the same 8 MiB
stack. Wine gets a prefix of its own inside the build tree, set up once
before the first run, and keeps its diagnostics off the programs' stderr.
"""
import argparse
import fcntl
import os
import resource
import shlex
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path
from typing import NamedTuple

STACK_LIMIT = 8 << 20
# The status of a run that was still going at its timeout, and was killed.
HUNG = -1000
# Where the release preset puts the programs, the default of --bin.
RELEASE_BIN = Path(__file__).resolve().parents[1] / "build" / "release" / "bin"
SANITIZER_STATUS = 86

_env = dict(os.environ)
_env.setdefault("ASAN_OPTIONS", f"exitcode={SANITIZER_STATUS}")
_env.setdefault("UBSAN_OPTIONS", f"exitcode={SANITIZER_STATUS}:print_stacktrace=1")
_emulator = []
_suffix = ""
# Seconds a run may take unless its caller says otherwise: a program that
# hangs is reported with its input, not left to the test's own timeout. Ten
# times as long under an emulator.
_run_timeout = 30


class Result(NamedTuple):
    out: bytes
    err: bytes
    status: int


def run(
    exe,
    data: bytes,
    timeout=None,
    wrap=(),
    address_limit=None,
    stdin=None,
    stdout=None,
    setup=None,
    stack_limit=STACK_LIMIT,
    args=(),
) -> Result:
    """Runs exe (optionally under a wrapper such as valgrind) on data. With
    address_limit, the run's address space is limited to that many bytes, the
    way many judges limit memory (RLIMIT_AS, ulimit -v); stack_limit replaces
    the 8 MiB stack limit (RLIMIT_STACK, ulimit -s), one size for both the
    soft and the hard limit, or a pair (soft, hard). stdin, a descriptor,
    is read instead of data; stdout, a file or descriptor, is written instead
    of being kept (the result's out is then empty); setup() runs in the child
    before the program starts; args are the program's arguments. A run still
    going after timeout seconds (by default the script's run timeout) is
    killed and ends with status HUNG.

    The output goes to files, not pipes: a daemon that a run starts (wine's
    wineserver, which outlives the program by seconds) inherits them, and a
    pipe would stay open, and the run unfinished, for as long as it lives."""

    def limits():
        pair = stack_limit if isinstance(stack_limit, tuple) else (stack_limit, stack_limit)
        resource.setrlimit(resource.RLIMIT_STACK, pair)
        if address_limit is not None:
            resource.setrlimit(resource.RLIMIT_AS, (address_limit, address_limit))
        if setup:
            setup()

    if timeout is None:
        timeout = run_timeout()
    for attempt in range(3):
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            try:
                status = subprocess.run(
                    [*wrap, *_emulator, str(exe), *args],
                    input=data if stdin is None else None,
                    stdin=stdin,
                    stdout=out if stdout is None else stdout,
                    stderr=err,
                    timeout=timeout,
                    preexec_fn=limits,
                    env=_env,
                ).returncode
            except subprocess.TimeoutExpired:
                status = HUNG
            out.seek(0)
            err.seek(0)
            res = Result(out.read(), err.read(), status)
        # Now and then, under load, wine fails to start a program: status 1
        # and not a byte written, which no program of the suite ever ends
        # with (its status 1 comes with a line on stderr). Such a run is
        # started again, and says so.
        if not (for_windows() and res.status == 1 and not res.out and not res.err):
            break
        print(
            f"wine started no program for {Path(exe).name} (attempt {attempt + 1}); again",
            file=sys.stderr,
        )
    return res


def run_timeout() -> float:
    """Seconds a run may take by default, on this platform."""
    return _run_timeout * (10 if _emulator else 1)


def start(exe, **streams) -> subprocess.Popen:
    """Starts exe as run() runs it (emulator, environment, stack limit) and
    returns at once, with the streams that subprocess.Popen's keywords give."""

    def limits():
        resource.setrlimit(resource.RLIMIT_STACK, (STACK_LIMIT, STACK_LIMIT))

    return subprocess.Popen([*_emulator, str(exe)], preexec_fn=limits, env=_env, **streams)


def for_windows() -> bool:
    """Whether the programs of this build are Windows programs."""
    return _suffix == ".exe"


def program(bin_dir, name) -> Path:
    """The file of the program called name in bin_dir, on this build's platform."""
    return Path(bin_dir) / (name + _suffix)


def _start_wine(build: Path):
    """Creates the build's wine prefix on first use; the first start takes
    several seconds, which no single run's timeout should have to cover. A
    lock keeps scripts started side by side from building it twice."""
    prefix = build / "wine"
    _env["WINEPREFIX"] = str(prefix)
    _env["WINEDEBUG"] = "-all"
    with open(build / "wine.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not (prefix / "system.reg").exists():
            p = subprocess.run(
                [*_emulator, "wineboot", "--init"], capture_output=True, timeout=600, env=_env
            )
            if p.returncode != 0 or not (prefix / "system.reg").exists():
                sys.exit(
                    f"wineboot failed with status {p.returncode}:\n"
                    + p.stdout.decode(errors="replace")
                    + p.stderr.decode(errors="replace")
                )
    # A server that stays up a minute after its last program halves the cost
    # of a run; one started by a run would quit three seconds after it. When
    # one is up already, this one exits at once.
    server = Path(_emulator[0]).with_name("wineserver")
    server = str(server) if server.exists() else shutil.which("wineserver")
    quiet = {
        "env": _env,
        "stdin": subprocess.DEVNULL,
        "stdout": subprocess.DEVNULL,
        "stderr": subprocess.DEVNULL,
    }
    if server:
        subprocess.run([server, "--persistent=60"], **quiet)
    # The first program of a server's life starts wine's services, which live
    # as long as the server and inherit that program's stdout and stderr: let
    # them inherit /dev/null rather than a test's pipes.
    subprocess.run([*_emulator, "wineboot"], timeout=600, **quiet)


def show(data: bytes, limit=400) -> str:
    text = repr(data)
    return text if len(text) <= limit else text[:limit] + f"... ({len(data)} bytes)"


def is_error_line(prog: str, err: bytes) -> bool:
    """True when err is exactly one line "prog: ...", a fault's report."""
    line = err.decode(errors="replace")
    return (
        line.startswith(prog + ": ")
        and line.endswith("\n")
        and line.count("\n") == 1
        and "\r" not in line
    )


def problems(prog: str, res: Result, out: bytes, status=0, error=None):
    """What is wrong with res, as a list of sentences; empty when all is right.

    Status 0 requires an empty standard error. Any other status requires one
    line "prog: ..." on standard error; when error is given, that line must be
    exactly "prog: " + error and a line feed, so that a message which gains or
    loses a word (a case number, a reason) is told apart.
    """
    found = []
    if res.status == HUNG:
        found.append(f"still running after its timeout ({run_timeout():g} s by default): killed")
    elif res.status != status:
        how = f"signal {-res.status}" if res.status < 0 else f"status {res.status}"
        found.append(f"ended with {how}, expected status {status}")
    if res.out != out:
        found.append(f"stdout {show(res.out)}\n    expected {show(out)}")
    if status == 0:
        if res.err:
            found.append(f"stderr not empty: {show(res.err)}")
    else:
        line = res.err.decode(errors="replace")
        if not is_error_line(prog, res.err):
            found.append(f"stderr is not one line '{prog}: ...': {show(res.err)}")
        elif error is not None and line != f"{prog}: {error}\n":
            found.append(f"stderr {line.strip()!r}\n    expected {prog + ': ' + error!r}")
    return found


def report(title, found) -> int:
    """Prints a failed check's title and what problems() found; 1 when it
    failed, 0 when found is empty, to add to a count of failures."""
    if not found:
        return 0
    print("FAIL " + title)
    for line in found:
        print("    " + line)
    return 1


def arguments(description, extra=None):
    """Parses --bin DIR (where the programs are; the release build's by
    default), the platform's --emulator words and --suffix, plus a script's
    own options."""
    global _suffix
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument(
        "--bin",
        default=RELEASE_BIN,
        type=Path,
        help="folder of the programs (default: build/release/bin)",
    )
    parser.add_argument(
        "--emulator",
        action="append",
        default=[],
        help="one word of the command that runs a program, in order",
    )
    parser.add_argument("--suffix", default="", help="file suffix of the programs")
    if extra:
        extra(parser)
    args = parser.parse_args()
    _emulator[:] = args.emulator
    _suffix = args.suffix
    if _emulator and Path(_emulator[0]).name.startswith("wine"):
        _start_wine(args.bin.resolve().parent)
    return args


def stress_arguments(description, count, extra=None):
    """The options of every stress script: --bin, --count N random cases and
    --seed S. Case i is drawn from its own seed S + i, so that
    --seed S+i --count 1 replays exactly that case. A stress run's inputs
    are small, so a run that takes more than 10 s (100 s under an emulator)
    is taken for a hang."""
    global _run_timeout

    def options(parser):
        parser.add_argument("--count", type=int, default=count, help="number of random cases")
        parser.add_argument("--seed", type=int, default=1, help="seed of the first case")
        if extra:
            extra(parser)

    _run_timeout = 10
    return arguments(description, options)


def replay_command(seed, count=1) -> str:
    """The command that reruns this stress script on the count cases drawn
    from seed on, with its other options as given."""
    argv, skip = [], False
    for arg in sys.argv[1:]:
        if skip:
            skip = False
        elif arg in ("--seed", "--count"):
            skip = True
        elif not arg.startswith(("--seed=", "--count=")):
            argv.append(arg)
    return shlex.join(["python3", sys.argv[0], *argv, "--seed", str(seed), "--count", str(count)])


def mismatch(title, seed, data: bytes, details, count=1):
    """Prints a stress failure with what is needed to replay it: the input of
    the failed run and the command that draws the count cases from seed on
    again, which gives that run."""
    seeds = f"seed {seed}" if count == 1 else f"seeds {seed} to {seed + count - 1}"
    print(f"MISMATCH {title} ({seeds})", file=sys.stderr)
    for line in details:
        print("  " + line, file=sys.stderr)
    text = data.decode(errors="replace")
    if len(text) > 20000:
        text = text[:20000] + f"\n... ({len(data)} bytes in all; the replay draws them again)"
    print("input:\n" + text, file=sys.stderr)
    print("replay: " + replay_command(seed, count), file=sys.stderr)
