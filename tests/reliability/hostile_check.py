#!/usr/bin/env python3
"""Runs the headless app over a content folder of hostile packages (see make-hostile).

  hostile_check.py --driver DRESSUP_SCRIPT --content DIR [--memory-cap-mb N] [--address-cap-mb N]

The app must start (its start-up package is one of the broken ones), every broken entry must
leave the game area empty, every good entry must still load, nothing may be written (the
content folder and the working folder stay as they were), the run must end within its time
limit, and its peak resident memory must stay under the cap. With --address-cap-mb the driver
also runs under that address-space limit (as `prlimit --as` would set it). One line a result.
"""
import argparse
import hashlib
import json
import os
import pathlib
import resource
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from entries import entry  # noqa: E402


def snapshot(folder):
    """Every entry of `folder`: kind, size, modification time and a digest of regular files."""
    state = {}
    for path in sorted(pathlib.Path(folder).rglob("*")):
        st = path.lstat()
        digest = ""
        if path.is_file() and not path.is_symlink():
            digest = hashlib.sha1(path.read_bytes()).hexdigest()
        state[str(path)] = (st.st_mode, st.st_size, st.st_mtime_ns, digest)
    return state


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--driver", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--memory-cap-mb", type=int, default=512)
    parser.add_argument("--address-cap-mb", type=int, default=0)
    args = parser.parse_args()
    content = pathlib.Path(args.content)
    labels = json.loads((content / "hostile.json").read_text())

    script = ["dump"]
    for n in range(1, 21):
        script += [f"tap {entry(n)}", "wait", "dump"]
    before = snapshot(content)

    def limit():
        if args.address_cap_mb:
            cap = args.address_cap_mb << 20
            resource.setrlimit(resource.RLIMIT_AS, (cap, cap))

    failures = []
    with tempfile.TemporaryDirectory(prefix="dressup-hostile-cwd-") as cwd:
        try:
            run = subprocess.run([args.driver, "--content", str(content)], cwd=cwd,
                                 input="\n".join(script) + "\n", capture_output=True, text=True,
                                 timeout=300, preexec_fn=limit)
        except subprocess.TimeoutExpired:
            print("FAIL: the app did not finish within 300 s (a hang)")
            return 1
        written = os.listdir(cwd)
    peak_mb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss // 1024

    dumps = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    if run.returncode != 0 or len(dumps) != 21:
        print(f"FAIL: the app ended with status {run.returncode} after {len(dumps)} dumps")
        print(run.stderr[-4000:])
        return 1
    print("app started: yes, on a broken start-up entry, with the game area",
          "empty" if dumps[0]["package"] is None else "NOT EMPTY")
    if dumps[0]["package"] is not None:
        failures.append("start")
    for n in range(1, 21):
        name = entry(n)
        d = dumps[n]
        loaded = d["package"] == name
        if name in labels:
            ok = d["package"] is None and d["variant"] is None
            result = "area empty" if ok else f"LOADED {d['package']}"
            print(f"{name} ({labels[name]}): {result}{'' if ok else '  FAIL'}")
        else:
            ok = loaded
            result = f"loads, variant {d['variant']}" if ok else "DID NOT LOAD"
            print(f"{name} (good): {result}{'' if ok else '  FAIL'}")
        if not ok:
            failures.append(name)
    after = snapshot(content)
    unchanged = before == after and not written
    print("nothing written:", "yes (content folder and working folder unchanged)" if unchanged
          else f"NO: {sorted(set(after) ^ set(before)) or written or 'changed files'}")
    under = peak_mb <= args.memory_cap_mb
    print(f"peak memory: {peak_mb} MB (cap {args.memory_cap_mb} MB)"
          + (f", address space capped at {args.address_cap_mb} MB" if args.address_cap_mb else ""))
    if not unchanged:
        failures.append("written")
    if not under:
        failures.append("memory")
    print("hostile set:", "PASS" if not failures else "FAIL: " + ", ".join(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
