"""How far the kernel lets the main thread's stack grow once a program has
raised its soft stack limit: `deep_stack_test grow` claims as much as it
can, up to 512 MiB, and recurses that deep, under an 8 MiB soft limit and
no hard one, with address-space randomisation as the machine has it and
turned off (setarch -R). Each must hold the deepest walk of the release
programs, 200,200 levels of the jump's 192-byte frame and 1 MiB (38 MiB),
with room to spare: 64 MiB. Prints both figures."""
import re
import resource
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))  # harness
import harness

MIB = 1 << 20


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    least = 64
    if resource.getrlimit(resource.RLIMIT_STACK)[1] != resource.RLIM_INFINITY:
        print("skipped: the hard stack limit here is not unlimited")
        return 0
    exe = harness.program(args.bin, "deep_stack_test")
    wraps = [((), "randomised")]
    if shutil.which("setarch"):
        wraps.append((("setarch", "-R"), "without randomisation"))
    failures = 0
    for wrap, name in wraps:
        res = harness.run(
            exe, b"", wrap=wrap, stack_limit=(8 * MIB, resource.RLIM_INFINITY), args=["grow"]
        )
        m = re.fullmatch(rb"main stack grows to (\d+) MiB\n", res.out)
        if res.status or not m or int(m.group(1)) < least:
            failures += 1
            print(
                f"FAIL {name}: status {res.status}, {res.out[:100]!r} {res.err[:200]!r}, at least {least} MiB wanted"
            )
            continue
        print(f"{name}: the main stack grows to {int(m.group(1))} MiB")
    print("stack growth:", "all passed" if not failures else f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
