#!/usr/bin/env python3
"""Sums up the JUnit reports that ctest writes (--output-junit).

test-report.py REPORT...            one line per skipped test with its reason, then the counts
test-report.py --total REPORT...    the name of every failed test with its run, then the
                                    counts over every report

The counts line reads "N passed, N failed" (and ", N skipped" when any were). A report that is
missing or cannot be read counts as one failed test: the run it stands for did not finish.
"""
import os
import sys
import xml.etree.ElementTree as ElementTree

GTEST_SKIP_MARK = ": Skipped"
SCRIPT_SKIP_MARK = "SKIPPED: "


def skip_reason(output):
    """The reason a test gave for its skip: GTEST_SKIP's message, or an end-to-end script's
    "SKIPPED: ..." line."""
    lines = output.splitlines()
    for index, line in enumerate(lines):
        if line.startswith(SCRIPT_SKIP_MARK):
            return line[len(SCRIPT_SKIP_MARK):].strip()
        if line.endswith(GTEST_SKIP_MARK):
            reason = []
            for text in lines[index + 1:]:
                if text.startswith("[  SKIPPED ]"):
                    break
                reason.append(text.strip())
            if any(reason):
                return " ".join(part for part in reason if part)
    return "no reason given"


def read_report(path):
    """(passed, failed, skipped) where skipped is a list of (name, reason)."""
    try:
        suite = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        return 0, [(path, f"no test report ({error})")], []
    passed, failed, skipped = 0, [], []
    for case in suite.iter("testcase"):
        name = case.get("name", "?")
        output = case.findtext("system-out") or ""
        status = case.get("status")
        skip = case.find("skipped")
        # ctest reports a test it could not start as "notrun" too; only a skip the test asked
        # for (its skip status or skip message) is a skip.
        asked = skip is not None and skip.get("message", "").startswith("SKIP_")
        if status == "run":
            passed += 1
        elif status == "notrun" and asked:
            skipped.append((name, skip_reason(output)))
        elif status == "disabled":
            skipped.append((name, "disabled"))
        elif status == "notrun":
            failed.append((name, "not run: " + (skip.get("message") if skip is not None else "")))
        else:
            failed.append((name, "failed"))
    return passed, failed, skipped


def counts_line(passed, failed, skipped):
    line = f"{passed} passed, {failed} failed"
    if skipped:
        line += f", {skipped} skipped"
    return line


def main(arguments):
    total_only = arguments[:1] == ["--total"]
    paths = arguments[1:] if total_only else arguments
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    passed = failed = skipped = 0
    for path in paths:
        report_passed, report_failed, report_skipped = read_report(path)
        if total_only:
            # The last lines of a long run are the ones that are read: they name what failed.
            run = os.path.splitext(os.path.basename(path))[0]
            for name, reason in report_failed:
                print(f"failed in {run}: {name}")
        else:
            for name, reason in report_failed:
                if reason != "failed":
                    print(f"failed: {name}: {reason}")
            for name, reason in report_skipped:
                print(f"skipped: {name}: {reason}")
        passed += report_passed
        failed += len(report_failed)
        skipped += len(report_skipped)
    print(counts_line(passed, failed, skipped))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
