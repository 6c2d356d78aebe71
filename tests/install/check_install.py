#!/usr/bin/env python3
"""cmake --install of the build into a scratch prefix, then what a desktop reads
of it, checked with the desktop's own tools: both programs in bin/, the
manual pages, the menu entry (desktop-file-validate), the software-centre
entry (appstreamcli validate --no-net), the point file's MIME type
(update-mime-database), the icon at every size, the bash completion."""

import argparse
import configparser
import gzip
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ICON_SIZES = (16, 32, 48, 64, 128, 256)
APP_ID = "org.tornesk.Tornesk"


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, condition, message):
        if not condition:
            self.failures.append(message)
        return condition

    def tool_is_clean(self, command, what):
        result = run(command)
        self.expect(result.returncode == 0 and "error" not in result.stdout.lower(),
                    f"{what}: {' '.join(command)} says\n{result.stdout}{result.stderr}")


def check_programs(checks, prefix, gui, source):
    programs = ["tornesk-export"] + (["tornesk"] if gui else [])
    for program in programs:
        path = os.path.join(prefix, "bin", program)
        checks.expect(os.access(path, os.X_OK), f"bin/{program} is not installed")
        page = os.path.join(prefix, "share/man/man1", program + ".1.gz")
        if checks.expect(os.path.isfile(page), f"no manual page {program}(1)"):
            with gzip.open(page, "rt", encoding="utf-8") as installed, \
                 open(os.path.join(source, "doc/man", program + ".1"), encoding="utf-8") as kept:
                checks.expect(installed.read() == kept.read(),
                              f"the installed {program}(1) is not doc/man/{program}.1")
    checks.expect(os.path.isfile(os.path.join(
        prefix, "share/bash-completion/completions/tornesk-export")), "no bash completion")
    checks.expect(os.path.isfile(os.path.join(prefix, "share/doc/tornesk/copyright")),
                  "no copyright file")


def check_desktop(checks, prefix, version):
    share = os.path.join(prefix, "share")
    desktop = os.path.join(share, "applications", APP_ID + ".desktop")
    if not checks.expect(os.path.isfile(desktop), "no desktop entry"):
        return
    checks.tool_is_clean(["desktop-file-validate", desktop], "desktop entry")
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop, encoding="utf-8")
    section = entry["Desktop Entry"]
    checks.expect(section.get("Exec", "").split()[-1:] == ["%F"],
                  f"Exec does not take the files: {section.get('Exec')}")

    # The MIME type: the entry's, defined by the installed package, and the
    # glob a desktop matches a .pts file with.
    mime = os.path.join(prefix, "mime-check")
    shutil.copytree(os.path.join(share, "mime"), mime)
    checks.tool_is_clean(["update-mime-database", mime], "MIME package")
    with open(os.path.join(mime, "globs2"), encoding="utf-8") as globs:
        pts_types = [line.split(":")[1] for line in globs if line.rstrip().endswith(":*.pts")]
    entry_types = [t for t in section.get("MimeType", "").split(";") if t]
    checks.expect(entry_types and entry_types[0] in pts_types,
                  f"*.pts is {pts_types}, the entry opens {entry_types}")

    icon = section.get("Icon", "")
    for size in ICON_SIZES:
        path = os.path.join(share, f"icons/hicolor/{size}x{size}/apps/{icon}.png")
        checks.expect(os.path.isfile(path) and png_size(path) == (size, size),
                      f"no {size}x{size} PNG icon {icon}")
    checks.expect(os.path.isfile(os.path.join(share, f"icons/hicolor/scalable/apps/{icon}.svg")),
                  f"no scalable icon {icon}")

    metainfo = os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")
    if not checks.expect(os.path.isfile(metainfo), "no AppStream metainfo"):
        return
    checks.tool_is_clean(["appstreamcli", "validate", "--no-net", metainfo], "metainfo")
    component = ElementTree.parse(metainfo).getroot()
    checks.expect(component.findtext("launchable") == os.path.basename(desktop),
                  "the metainfo launches another desktop entry")
    releases = [r.get("version") for r in component.iter("release")]
    checks.expect(releases[:1] == [version],
                  f"the newest release in the metainfo is {releases[:1]}, not {version}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--gui", action="store_true")
    args = parser.parse_args()

    checks = Checks()
    with tempfile.TemporaryDirectory() as prefix:
        result = run(["cmake", "--install", args.build, "--prefix", prefix])
        if result.returncode != 0:
            print(result.stdout, result.stderr)
            return 1
        check_programs(checks, prefix, args.gui, args.source)
        if args.gui:
            check_desktop(checks, prefix, args.version)
    for failure in checks.failures:
        print(failure)
    if not checks.failures:
        print("the installed tree is complete and every desktop tool accepts it")
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
