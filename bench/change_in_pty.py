#!/usr/bin/env python3
"""Every change of a history file, the real binary in a pseudo-terminal, beside the disk's floor.

    bench/change_in_pty.py build/zorbelix [--before OLD/zorbelix] [--rounds 30] [--cases 1,6]

What is timed: from the key that commits a change (the answer to "IS THE DATA CORRECT", the
record number's Enter of a delete) to the last byte of the screen the program then waits on
(the main menu; for an append, the question "APPEND MORE DATA ? [Y/N]:" - the record is on
the disk by then, and the closing sort after N writes nothing). The program runs as a user
runs it: TERM=xterm-256color, an 80 x 25 pty, the curses presenter writing every byte into
it; this script reads the pty as fast as the bytes come, so the program never waits on it.

The end of the output is found deterministically, not by waiting for silence: the program
is done when (1) it has read every key sent (its bytes read, /proc/PID/io's rchar, have grown by
as many, and the pty's input queue, FIONREAD on the slave side this script keeps open, is
empty), (2) nothing is left to read on the master side, and
(3) its main thread sleeps in the key read (/proc/PID/syscall: poll, ppoll, select or
pselect6 with a timeout, or read, on the terminal). The end time is the arrival of the last
byte read before that state: the last byte of the screen the user now sees.

The floor is one atomic replacement of the same number of bytes the change writes (the
whole file: 82 KB for 1300 records, 650 KB for 10,000), made in the same directory: write,
fsync, rename over a file of those bytes, fsync of the directory. Each round starts the
program afresh on a fresh copy of the history (not timed) and makes one change first, as a
user in the middle of the work would have (record 10's volume; --first leaves it out and
times the first change after the start, which also pays for the process's first use of its
code and memory); it then brings the program to the key that commits and runs floor,
change, floor (A B A), each of the three after the same 20 ms pause and nothing else (no
sync() for any). The change's ratio is taken per round against
the mean of its two floors. Figures are medians with the first and third quartiles.

CPU is the program's, all its threads (the sum of /proc/PID/task/*/schedstat, ns), from just
before the key to the end; write() calls are /proc/PID/io's syscw over the same span (the
terminal's and the files' together). Beside it, in brackets, the floor's CPU time (this
script's thread, kernel included): what the disk's calls cost either way.

Targets (the ratio to the floor, median): modify, insert, delete of a line that keeps its
place <= 1.25; a line moved from the end to the front <= 1.3; an append that goes last
about 0.7 (one write and fsync in place); one date corrected in a 10,000-line history
<= 1.5 of its own floor.

The files go to a temporary directory in TMPDIR (else /tmp): set TMPDIR to measure another
disk. The output ends with a markdown table ready for the README: date, load, floor.
"""

import argparse
import datetime
import errno
import fcntl
import os
import select
import statistics
import struct
import sys
import tempfile
import termios
import time

KEYS = {
    "F1": b"\x1bOP",
    "F2": b"\x1bOQ",
    "F7": b"\x1b[18~",
    "F9": b"\x1b[20~",
    "F10": b"\x1b[21~",
}
ENTER = b"\r"
PAUSE = 0.020  # before every timed item, floor and change alike
# x86-64 and aarch64 numbers of the calls a key read sleeps in.
KEY_WAITS = {
    "x86_64": {0: "read", 7: "poll", 23: "select", 270: "pselect6", 271: "ppoll"},
    "aarch64": {63: "read", 72: "pselect6", 73: "ppoll"},
}[os.uname().machine]


def history_line(n, volume):
    """Date number n (28-day months from 01/01/10), 63 characters and CR LF."""
    date = f"{n // 28 % 12 + 1:02d}/{n % 28 + 1:02d}/{10 + n // 336 % 59:02d}"
    return f"{date} {volume:<8d}  {'12.5':<8s}  {'11.75':<8s}  {'12.25':<8s}  {'.5':<8s}      \r\n"


def history_bytes(count):
    return "".join(history_line(i + 1, 100 + i) for i in range(count)).encode()


def date_of(n):
    return history_line(n, 0)[:8]


class Case:
    def __init__(self, name, lines, prepare, commit, target, check, shown=b"MAIN MENU"):
        self.name = name
        self.shown = shown  # what the screen waited on shows
        self.lines = lines
        self.prepare = prepare  # keys up to the commit, sent in pieces (each waited for)
        self.commit = commit  # the key that commits
        self.target = target  # (sign, ratio): "<=" or "~"
        self.check = check  # the file's bytes afterwards -> True when right


def modify_fields(volume=b"\r"):
    """Date kept, the volume, four fields kept."""
    return [ENTER, volume, ENTER * 4]


CASES = [
    Case("modify, the line keeps its place", 1300,
         [KEYS["F2"], b"650\r"] + modify_fields(b"999\r"), ENTER, ("<=", 1.25),
         lambda data: data.split(b"\r\n")[649][9:12] == b"999"),
    Case("insert", 1300,
         [KEYS["F7"], b"650\r", date_of(650).encode() + b"\r", b"777\r", ENTER * 4], ENTER,
         ("<=", 1.25), lambda data: data.count(b"\r\n") == 1301),
    Case("delete", 1300, [KEYS["F9"], b"650"], ENTER, ("<=", 1.25),
         lambda data: data.count(b"\r\n") == 1299),
    Case("a change that moves a line from the end to the front", 1300,
         [KEYS["F2"], b"1300\r", b"01/01/09\r", ENTER * 5], ENTER, ("<=", 1.3),
         lambda data: data.startswith(b"01/01/09")),
    Case("append that goes last", 1300,
         [KEYS["F1"], ENTER, b"555\r", b"12.5\r", b"11.75\r", b"12.25\r", b".5\r"], ENTER,
         ("~", 0.7), lambda data: data.count(b"\r\n") == 1301, b"APPEND MORE DATA"),
    Case("one date corrected in a 10,000-line history", 10000,
         [KEYS["F2"], b"9000\r", b"01/01/09\r", ENTER * 5], ENTER, ("<=", 1.5),
         lambda data: data.startswith(b"01/01/09")),
]


def schedstat_ns(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass
    return total


def process_io(pid, field):
    """A count of /proc/PID/io: syscw (write() calls), rchar (bytes read), ..."""
    with open(f"/proc/{pid}/io") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def write_calls(pid):
    return process_io(pid, "syscw")


class Program:
    """The binary on a pty of 80 x 25, in `directory`."""

    def __init__(self, binary, directory):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.pid = os.fork()
        if self.pid == 0:
            os.setsid()
            fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
            for fd in (0, 1, 2):
                os.dup2(self.slave, fd)
            os.chdir(directory)
            env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
            os.execve(binary, [binary], env)
        os.set_blocking(self.master, False)
        self.output = bytearray()
        self.last_byte = time.perf_counter()
        self.read_until = 0  # the program's rchar once it has read every key sent

    def pump(self, timeout):
        """Reads what the program wrote, waiting up to `timeout` for the first bytes."""
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError as error:
                if error.errno in (errno.EAGAIN, errno.EIO):
                    return True
                raise
            if not chunk:
                return True
            self.last_byte = time.perf_counter()
            self.output += chunk

    def keys_pending(self):
        return struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0\0\0\0"))[0]

    def waiting_for_key(self):
        try:
            with open(f"/proc/{self.pid}/syscall") as f:
                fields = f.read().split()
        except (FileNotFoundError, ProcessLookupError):
            return False
        if not fields or fields[0] == "running":
            return False
        call = KEY_WAITS.get(int(fields[0]))
        if call == "poll":
            return int(fields[3], 16) != 0  # a zero timeout only looks
        if call == "read":
            return int(fields[1], 16) == 0
        return call is not None

    def keys_taken(self):
        # The pty hands the keys over a moment after they are written: an empty input
        # queue alone may mean they have not arrived yet. The bytes the program has read
        # say they have been taken.
        return (process_io(self.pid, "rchar") >= self.read_until and self.keys_pending() == 0)

    def wait_idle(self, limit=30.0):
        """Pumps until the program has taken every key and sleeps in the key read with all
        its output read; returns the arrival time of the last byte."""
        deadline = time.perf_counter() + limit
        while time.perf_counter() < deadline:
            if self.pump(0.0005):
                continue
            if self.keys_taken() and self.waiting_for_key() and not self.pump(0):
                return self.last_byte
        raise RuntimeError("the program never came to wait for a key; its last output: "
                           + self.output[-400:].decode(errors="replace"))

    def send(self, keys):
        self.read_until = process_io(self.pid, "rchar") + len(keys)
        os.write(self.master, keys)

    def end(self):
        self.send(KEYS["F10"])
        deadline = time.perf_counter() + 5
        while time.perf_counter() < deadline:
            self.pump(0.01)
            pid, _ = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                break
        else:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        os.close(self.master)
        os.close(self.slave)


def fsync_write(path, data):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    os.write(fd, data)
    os.fsync(fd)
    os.close(fd)


def floor_once(directory, data):
    """One atomic replacement of `data`: write, fsync, rename, fsync of the directory.
    Returns its wall time and CPU time (this thread's, kernel included)."""
    start = time.perf_counter()
    cpu = time.thread_time()
    fd = os.open(os.path.join(directory, "FLOOR.NEW"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC,
                 0o644)
    os.write(fd, data)
    os.fsync(fd)
    os.close(fd)
    os.rename(os.path.join(directory, "FLOOR.NEW"), os.path.join(directory, "FLOOR.DAT"))
    dirfd = os.open(directory, os.O_RDONLY | os.O_DIRECTORY)
    os.fsync(dirfd)
    os.close(dirfd)
    return time.perf_counter() - start, time.thread_time() - cpu


# The change made before the timed one in a warm round: record 10's volume, written.
WARM_UP = [KEYS["F2"], b"10\r", ENTER, b"123\r", ENTER * 4, ENTER]


def run_round(binary, directory, case, data, first):
    for name in os.listdir(directory):
        os.unlink(os.path.join(directory, name))
    fsync_write(os.path.join(directory, "BENCH.STK"), data)
    # The backup a change before this one left: the change replaces it, as it does in use.
    fsync_write(os.path.join(directory, "BENCH.BAK"), data)
    fsync_write(os.path.join(directory, "FLOOR.DAT"), data)
    fsync_write(os.path.join(directory, "ZORBELIX.INF"), b"\r\n")
    program = Program(binary, directory)
    try:
        program.wait_idle()
        program.send(b"BENCH\r")
        program.wait_idle()
        for keys in ([] if first else WARM_UP) + case.prepare:
            program.send(keys)
            program.wait_idle()
        time.sleep(PAUSE)
        before = floor_once(directory, data)
        time.sleep(PAUSE)
        program.pump(0)
        cpu = schedstat_ns(program.pid)
        writes = write_calls(program.pid)
        mark = len(program.output)
        start = time.perf_counter()
        program.send(case.commit)
        end = program.wait_idle()
        if case.shown not in program.output[mark:]:
            raise RuntimeError(f"{case.name}: the screen after the key lacks {case.shown}")
        change = end - start
        cpu = schedstat_ns(program.pid) - cpu
        writes = write_calls(program.pid) - writes
        time.sleep(PAUSE)
        after = floor_once(directory, data)
    finally:
        program.end()
    with open(os.path.join(directory, "BENCH.STK"), "rb") as f:
        if not case.check(f.read()):
            raise RuntimeError(f"{case.name}: the file does not hold the change")
    return (change, (before[0] + after[0]) / 2, cpu / 1e9, writes,
            (before[1] + after[1]) / 2)


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0], values[0]
    q1, median, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return median, q1, q3


def spread(values, scale=1.0, digits=2):
    median, q1, q3 = quartiles([v * scale for v in values])
    return f"{median:.{digits}f} [{q1:.{digits}f}..{q3:.{digits}f}]"


def table_rows(results):
    for case, size, figures in results:
        change, floor, cpu, writes, floor_cpu = zip(*figures)
        ratios = [c / f for c, f in zip(change, floor)]
        sign, target = case.target
        held = f"{sum(r <= target for r in ratios)}/{len(ratios)}" if sign == "<=" else "-"
        yield (f"| {case.name} | {size // 1000} KB | {spread(change, 1e3)} | {spread(floor, 1e3)} "
               f"| {spread(ratios)} | {sign} {target} | {held} | {spread(cpu, 1e3)} "
               f"({statistics.median(floor_cpu) * 1e3:.2f}) | {statistics.median(writes):.0f} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary", help="the program (build/zorbelix)")
    parser.add_argument("--before", metavar="BINARY",
                        help="an older build measured in the same rounds, turn about (its table "
                             "follows)")
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--cases", metavar="N,N", help="only these cases (1-6, as listed)")
    parser.add_argument("--first", action="store_true",
                        help="time the first change after the start (no change before it)")
    options = parser.parse_args()
    binaries = [os.path.abspath(options.binary)]
    if options.before:
        binaries.append(os.path.abspath(options.before))
    chosen = options.cases.split(",") if options.cases else []
    cases = [c for i, c in enumerate(CASES) if not chosen or str(i + 1) in chosen]
    directory = tempfile.mkdtemp(prefix="change-bench-")
    load_before = os.getloadavg()
    results = {binary: [] for binary in binaries}
    try:
        for case in cases:
            data = history_bytes(case.lines)
            figures = {binary: [] for binary in binaries}
            for round_number in range(options.rounds):
                # Turn about: neither build always runs first.
                turn = binaries if round_number % 2 == 0 else binaries[::-1]
                for binary in turn:
                    figures[binary].append(
                        run_round(binary, directory, case, data, options.first))
            for binary in binaries:
                results[binary].append((case, len(data), figures[binary]))
                change, floor, cpu, writes, floor_cpu = zip(*figures[binary])
                ratios = [c / f for c, f in zip(change, floor)]
                print(f"{os.path.basename(os.path.dirname(os.path.dirname(binary)))}: "
                      f"{case.name}: change {spread(change, 1e3)} ms, floor "
                      f"{spread(floor, 1e3)} ms, ratio {spread(ratios)}, CPU {spread(cpu, 1e3)} ms"
                      f" (floor {spread(floor_cpu, 1e3)} ms), writes "
                      f"{statistics.median(writes):.0f}", file=sys.stderr)
    finally:
        for name in os.listdir(directory):
            os.unlink(os.path.join(directory, name))
        os.rmdir(directory)
    load_after = os.getloadavg()

    floors_82k = [f for binary in binaries for case, _, figures in results[binary]
                  if case.lines == 1300 for _, f, _, _, _ in figures]
    print(f"{datetime.date.today().isoformat()}, {options.rounds} rounds a change, "
          + ("the first change after the start" if options.first else "after one change")
          + ", load "
          f"{load_before[0]:.1f} before / {load_after[0]:.1f} after on {os.cpu_count()} cores, "
          + (f"floor of 82 KB {spread(floors_82k, 1e3)} ms" if floors_82k else "")
          + f" ({os.uname().machine}, {directory.rsplit('/', 1)[0]}):")
    header = ("| Change | Bytes | Key to screen, ms | Floor, ms | Ratio to the floor | Target | "
              "Rounds within | CPU, ms (floor's) | write() calls |\n"
              "|---|---|---|---|---|---|---|---|---|")
    for binary in binaries:
        print()
        if len(binaries) > 1:
            print(("Before" if binary != binaries[0] else "This build") + f" ({binary}):")
            print()
        print(header)
        for row in table_rows(results[binary]):
            print(row)


if __name__ == "__main__":
    main()
