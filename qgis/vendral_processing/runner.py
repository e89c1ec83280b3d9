"""Runs vendral-analyse: its progress lines go to the Processing feedback, its failure becomes one
message. Nothing here depends on QGIS but the feedback object it is handed."""

import os
import queue
import shutil
import subprocess
import threading

PROGRAM = "vendral-analyse"
PROGRAM_SETTING = "VENDRAL_ANALYSE_PROGRAM"

# What each stage of a run does, for the progress text; a stage not listed is shown by its name.
STAGES = {
    "read": "Reading the lines",
    "crossings": "Finding where the lines meet",
    "primal": "Depths between the lines",
    "choice": "Choice of the lines",
    "dual": "Depths between the junctions",
    "segments": "Building the segment map",
    "angular": "Angular search from every segment",
    "write": "Writing the results",
}


class RunFailed(Exception):
    """vendral-analyse could not be started or ended with a non-zero status; the message says why."""


class RunCancelled(Exception):
    """The user cancelled the run; vendral-analyse was stopped."""


def find_program(configured):
    """The program to run: the one set in the provider's settings, else the one on the PATH."""
    if configured:
        if not os.path.isfile(configured):
            problem = "no such program"
        elif not os.access(configured, os.X_OK):
            problem = "not a program that can be run"
        else:
            return configured
        raise RunFailed(f"{configured}: {problem} (set in Settings > Options > Processing > Providers > Vendral)")
    found = shutil.which(PROGRAM)
    if found is None:
        raise RunFailed(
            f"{PROGRAM} was not found on the PATH: install it, or set where it is in "
            "Settings > Options > Processing > Providers > Vendral"
        )
    return found


def parse_progress(line):
    """(stage, percent) of a line `progress STAGE PERCENT`, or None for any other line."""
    words = line.split()
    if len(words) != 3 or words[0] != "progress":
        return None
    try:
        percent = int(words[2])
    except ValueError:
        return None
    return words[1], max(0, min(100, percent))


def failure_message(lines):
    """The message of a failed run from its other stderr lines: after a usage error the usage
    follows the reason, a blank line between, and only the reason is kept."""
    kept = []
    for line in lines:
        if not line.strip():
            if kept:
                break
            continue
        kept.append(line.rstrip())
    return "\n".join(kept)


def _pump(stream, name, lines):
    for line in stream:
        lines.put((name, line))
    lines.put((name, None))


def run(arguments, feedback):
    """Runs the program (arguments[0]) to its end and returns its summary (stdout). Raises RunFailed
    with its message, or RunCancelled when the feedback is cancelled (the program is stopped)."""
    try:
        process = subprocess.Popen(
            arguments,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
            errors="replace",
        )
    except OSError as error:
        raise RunFailed(f"{arguments[0]}: {error.strerror}") from error
    # Both pipes are read at once, so that neither fills up while the other is waited on.
    lines = queue.Queue()
    readers = [
        threading.Thread(target=_pump, args=(process.stdout, "out", lines), daemon=True),
        threading.Thread(target=_pump, args=(process.stderr, "err", lines), daemon=True),
    ]
    for reader in readers:
        reader.start()
    summary, messages = [], []
    stage = None
    open_streams = 2
    while open_streams:
        if feedback is not None and feedback.isCanceled():
            process.terminate()
            process.wait()
            for reader in readers:
                reader.join()
            process.stdout.close()
            process.stderr.close()
            raise RunCancelled()
        try:
            name, line = lines.get(timeout=0.2)
        except queue.Empty:
            continue
        if line is None:
            open_streams -= 1
        elif name == "out":
            summary.append(line)
        elif (progress := parse_progress(line)) is not None:
            if feedback is not None:
                if progress[0] != stage:
                    stage = progress[0]
                    feedback.setProgressText(STAGES.get(stage, stage))
                feedback.setProgress(progress[1])
        else:
            messages.append(line)
    status = process.wait()
    for reader in readers:
        reader.join()
    process.stdout.close()
    process.stderr.close()
    if status != 0:
        message = failure_message(messages) or f"{arguments[0]} ended with status {status}"
        raise RunFailed(message)
    return "".join(summary)
