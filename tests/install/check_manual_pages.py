#!/usr/bin/env python3
"""Every option a program's --help lists is described in its manual page, the
page names the version the program prints, and man finds nothing to warn
about in it."""

import argparse
import os
import re
import shutil
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")


def help_options(program):
    # No display: the viewer must answer --help before its toolkit starts.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    out = subprocess.run([program, "--help"], capture_output=True, text=True, env=env,
                         check=True).stdout
    # Option lines only, "  --name VALUE   text": the prose and the lines that
    # carry a description on may name others.
    return re.findall(r"^  (--[a-z][a-z0-9-]*)", out, re.MULTILINE)


def version_of(program):
    out = subprocess.run([program, "--version"], capture_output=True, text=True,
                         check=True).stdout
    return out.split()[-1]


def roff_text(path):
    """The page's words as a reader sees them: escapes for a hyphen and the
    font changes taken out."""
    with open(path, encoding="utf-8") as page:
        text = page.read()
    text = text.replace("\\-", "-").replace("\\&", "")
    return re.sub(r"\\f[BIRP]", "", text)


def man_warnings(path):
    if shutil.which("man") is None:
        return ""
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
    result = subprocess.run(["man", "--warnings", "-l", path], capture_output=True, text=True,
                            env=env)
    return result.stderr.strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--page", required=True)
    args = parser.parse_args()

    failures = []
    options = help_options(args.program)
    if len(options) < 2:
        failures.append(f"--help of {args.program} lists no options: {options}")
    page = roff_text(args.page)
    page_options = set(OPTION.findall(page))
    for option in options:
        if option not in page_options:
            failures.append(f"{args.page} does not describe {option}")
    title = re.search(r'^\.TH \S+ \d+ "[^"\n]*" "[^"\n]* ([0-9][^"\n]*)"', page, re.MULTILINE)
    version = version_of(args.program)
    if title is None or title.group(1) != version:
        failures.append(f"{args.page} is titled for version "
                        f"{title.group(1) if title else '?'}, the program is {version}")
    if warnings := man_warnings(args.page):
        failures.append(f"man warns about {args.page}:\n{warnings}")

    for failure in failures:
        print(failure)
    if not failures:
        print(f"{len(options)} options of {os.path.basename(args.program)} described")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
