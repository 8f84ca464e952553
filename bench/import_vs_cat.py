#!/usr/bin/env python3
"""The whole `zorbelix import` process against the floor of its input and output.

    bench/import_vs_cat.py build/zorbelix [REPEATS]

For CSV files of 1,000 to 36,000 daily rows (Date, Open, High, Low, Close, Adj Close,
Volume; 36,000 is a century of days, the most the years 1969-2068 hold), the CPU time
(user + system) and peak memory of an import into a new history, measured A/B interleaved
with the floor: `cat` reading the CSV and `cat` writing the history's bytes (the same
sizes). Each pair runs REPEATS times (15 unless given), the order of the two alternating;
the figures are medians with the quartiles [q1, q3].

Then a 2-million-row file with --skip-bad (36,525 good days, the rest repeated dates) and a
64 MiB file that is bad on its line 2 (wall time to the refusal).

Targets: import CPU at most 1 us a row; peak memory at most twice the CSV plus the history
plus 16 MB; the 64 MiB file refused in under 0.1 s.
"""

import datetime
import os
import statistics
import sys
import tempfile
import time


def peak_kb(argv, stdout_path="/dev/null", stdout_flags=os.O_WRONLY):
    """The peak memory of argv in KB, as GNU time sees it: a child of this Python process
    would count the Python process's own memory, which a program started by exec keeps."""
    spawn(["/usr/bin/time", "-f", "%M", "-o", "peak.txt", *argv], stdout_path, stdout_flags)
    with open("peak.txt") as f:
        return int(f.read().split()[-1])


def spawn(argv, stdout_path="/dev/null", stdout_flags=os.O_WRONLY):
    """Runs argv; returns (wall seconds, CPU seconds, peak RSS in KB (not to be trusted:
    see peak_kb), exit status)."""
    actions = [
        (os.POSIX_SPAWN_OPEN, 0, "/dev/null", os.O_RDONLY, 0),
        (os.POSIX_SPAWN_OPEN, 1, stdout_path, stdout_flags, 0o644),
        (os.POSIX_SPAWN_OPEN, 2, "/dev/null", os.O_WRONLY, 0),
    ]
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, os.waitstatus_to_exitcode(status)


def days():
    day = datetime.date(1969, 1, 1)
    while True:
        yield day
        day += datetime.timedelta(days=1)


def write_prices(path, rows):
    with open(path, "w") as f:
        f.write("Date,Open,High,Low,Close,Adj Close,Volume\n")
        for i, day in zip(range(rows), days()):
            close = 20 + (i % 97) * 0.37
            f.write(f"{day.isoformat()},{close - 0.1:.2f},{close + 0.5:.2f},{close - 0.5:.2f},"
                    f"{close:.2f},{close * 0.98:.6f},{1000000 + i * 137}\n")


def quartiles(values):
    q1, median, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return median, q1, q3


def spread(values, scale=1.0, digits=1):
    median, q1, q3 = quartiles([v * scale for v in values])
    return f"{median:.{digits}f} [{q1:.{digits}f}, {q3:.{digits}f}]"


def main():
    zorbelix = os.path.abspath(sys.argv[1])
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    work = tempfile.mkdtemp(prefix="import-bench-")
    os.chdir(work)
    mb = 1 << 20

    print("rows | CSV / history | import CPU ms | floor (cat) CPU ms | import us a row | "
          "(import - floor) us a row | import peak MB (bound) | floor peak MB")
    for rows in (1000, 5000, 36000):
        csv = f"p{rows}.csv"
        write_prices(csv, rows)
        spawn([zorbelix, "import", csv, "WARM"])
        history_size = os.path.getsize("WARM.STK")
        csv_size = os.path.getsize(csv)
        imports, floors, import_rss, floor_rss = [], [], [], []
        for repeat in range(repeats):
            def run_import():
                if os.path.exists("H.STK"):
                    os.unlink("H.STK")
                _, cpu, _, status = spawn([zorbelix, "import", csv, "H"])
                assert status == 0, "the import failed"
                imports.append(cpu)
                os.unlink("H.STK")
                import_rss.append(peak_kb([zorbelix, "import", csv, "H"]))

            def run_floor():
                write = os.O_WRONLY | os.O_CREAT | os.O_TRUNC
                _, read_cpu, _, _ = spawn(["cat", csv])
                _, write_cpu, _, _ = spawn(["cat", "WARM.STK"], "out.STK", write)
                floors.append(read_cpu + write_cpu)
                floor_rss.append(max(peak_kb(["cat", csv]),
                                     peak_kb(["cat", "WARM.STK"], "out.STK", write)))

            for step in (run_import, run_floor) if repeat % 2 == 0 else (run_floor, run_import):
                step()
        above = [(i - f) / rows * 1e6 for i, f in zip(imports, floors)]
        bound = (2 * csv_size + history_size) / mb + 16
        print(f"{rows} | {csv_size / mb:.2f} / {history_size / mb:.2f} MB | "
              f"{spread(imports, 1e3)} | {spread(floors, 1e3)} | "
              f"{spread([i / rows * 1e6 for i in imports], 1, 2)} | "
              f"{spread(above, 1, 2)} | {spread(import_rss, 1 / 1024)} ({bound:.1f}) | "
              f"{spread(floor_rss, 1 / 1024)}")

    # Two million rows, nearly all of them repeated dates, with --skip-bad.
    with open("many.csv", "w") as f:
        f.write("Date,Close\n")
        century = [day.isoformat() for _, day in zip(range(36525), days())]
        for i in range(2_000_000):
            f.write(f"{century[i % len(century)]},{10 + i % 89 * 0.25:.2f}\n")
    csv_size = os.path.getsize("many.csv")
    walls, cpus, rsss = [], [], []
    for _ in range(max(3, repeats // 3)):
        if os.path.exists("M.STK"):
            os.unlink("M.STK")
        wall, cpu, _, status = spawn([zorbelix, "import", "many.csv", "M", "--skip-bad"])
        assert status == 0, "the 2-million-row import failed"
        walls.append(wall)
        cpus.append(cpu)
        os.unlink("M.STK")
        rsss.append(peak_kb([zorbelix, "import", "many.csv", "M", "--skip-bad"]))
    bound = (2 * csv_size + os.path.getsize("M.STK")) / mb + 16
    print(f"2,000,000 rows --skip-bad ({csv_size / mb:.1f} MB): CPU {spread(cpus, 1e3, 0)} ms, "
          f"wall {spread(walls, 1e3, 0)} ms, peak {spread(rsss, 1 / 1024)} MB (bound {bound:.1f})")

    # 64 MiB that is bad on line 2.
    with open("bad.csv", "w") as f:
        f.write("Date,Close\n")
        f.write("1\n" * ((64 * mb - 11) // 2))
    walls, rsss = [], []
    for _ in range(max(3, repeats // 3)):
        wall, _, _, status = spawn([zorbelix, "import", "bad.csv", "B"])
        assert status == 1, "the bad file was not refused"
        walls.append(wall)
        rsss.append(peak_kb([zorbelix, "import", "bad.csv", "B"]))
    print(f"64 MiB bad on line 2: refused in {spread(walls, 1e3)} ms wall, "
          f"peak {spread(rsss, 1 / 1024)} MB")

    for name in os.listdir(work):
        os.unlink(os.path.join(work, name))
    os.rmdir(work)


if __name__ == "__main__":
    main()
