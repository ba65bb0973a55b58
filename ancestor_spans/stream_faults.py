"""Standard streams that fail: output on /dev/full, on a closed descriptor or
on a broken pipe, input that is a directory or stops with a read error in the
middle of a case. Each must end in one exact line on standard error and
status 1 (the default SIGPIPE still kills the program)."""
import signal
import sys

import faulty_io
import harness

PROGRAMS = ["ancestor_span_jump", "ancestor_span_queue"]
GOOD = b"2\n3 6\n1 2 2\n3 2 3\n1 4\n"
REASON = {"full": "No space left on device", "closed": "Bad file descriptor",
          "broken pipe": "Broken pipe"}


def expect(prog, res, out, line=None, status=1):
    """Sentences on what differs from the expected bytes, line and status."""
    found = []
    if res.status != status:
        found.append(f"status {res.status}, expected {status}")
    if res.out != out:
        found.append(f"stdout {harness.show(res.out)}, expected {harness.show(out)}")
    want = (f"{prog}: {line}\n" if line else "").encode()
    if res.err != want:
        found.append(f"stderr {harness.show(res.err)}, expected {harness.show(want)}")
    return found


def checks(bin_dir):
    for prog in PROGRAMS:
        exe = bin_dir / prog
        for target in faulty_io.OUTPUTS:
            res = faulty_io.with_output(exe, GOOD, target)
            if target in REASON:
                yield f"output {target}", prog, expect(
                    prog, res, b"", f"cannot write the output: {REASON[target]}")
            else:
                yield f"output {target}", prog, expect(prog, res, b"", status=-signal.SIGPIPE)
        yield "input is a directory", prog, expect(
            prog, faulty_io.with_input(exe, "directory"), b"",
            "cannot read the input: Is a directory")
        # The read error strikes in the second case, after a blank: that case's
        # number is on the line and the first case's line stays written.
        yield "read error inside a case", prog, expect(
            prog, faulty_io.with_input(exe, "stalled", b"2\n2 5\n1 2 3\n3 5\n1 2 "), b"1 \n",
            "cannot read the input: Resource temporarily unavailable (test case 2)")
        yield "read error inside a token", prog, expect(
            prog, faulty_io.with_input(exe, "stalled", b"1\n3 5\n1 2 3\n2 3"), b"",
            "cannot read the input: Resource temporarily unavailable (test case 1)")


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    failures = 0
    for name, prog, found in checks(args.bin):
        if found:
            failures += 1
            print(f"FAIL {name} [{prog}]: " + "; ".join(found))
    print("stream faults:", "all passed" if not failures else f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
