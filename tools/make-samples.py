#!/usr/bin/env python3
"""Writes the sample history files in samples/: believable daily prices of four made-up
instruments, the same bytes on every run (fixed seeds, whole cents).

Each line is a record as the program writes it: 63 characters and CR LF; the date as
MM/DD/YY in columns 1-8, then volume (in hundreds), high, low, last and change, each a
typed-looking text of at most 8 characters at columns 10, 20, 30, 40 and 50. Trading
days are Monday to Friday; high >= last >= low; change = last - the previous last.

    tools/make-samples.py            # rewrites samples/*.STK
"""

import datetime
import pathlib
import random

SAMPLES = pathlib.Path(__file__).resolve().parent.parent / "samples"

# name, records, first trading day, first close in cents, daily drift, daily volatility,
# typical volume in hundreds, seed
INSTRUMENTS = [
    ("COPPERCO", 250, datetime.date(2024, 1, 2), 3425, 0.0004, 0.018, 1800, 11),
    ("BLUEFIN", 120, datetime.date(2024, 6, 3), 1287, -0.0006, 0.025, 650, 23),
    ("SUNMILL", 300, datetime.date(2023, 9, 1), 8810, 0.0007, 0.012, 4200, 37),
    ("HARBOR", 60, datetime.date(2025, 2, 3), 2150, 0.0, 0.015, 300, 41),
]


def price_text(cents):
    """A price as a user types it: 34.25, 34.5, 34."""
    text = f"{cents // 100}.{cents % 100:02d}" if cents >= 0 else "-" + price_text(-cents)
    return text.rstrip("0").rstrip(".") if "." in text else text


def change_text(cents):
    return "0" if cents == 0 else price_text(cents)


def record_line(date, volume, high, low, last, change):
    fields = [date.strftime("%m/%d/%y"), str(volume), price_text(high), price_text(low),
              price_text(last), change_text(change)]
    line = [" "] * 63
    for column, text in zip((1, 10, 20, 30, 40, 50), fields):
        assert len(text) <= 8, text
        line[column - 1:column - 1 + len(text)] = text
    return "".join(line)


def trading_days(first):
    day = first
    while True:
        if day.weekday() < 5:
            yield day
        day += datetime.timedelta(days=1)


def history(records, first, close, drift, volatility, volume, seed):
    rng = random.Random(seed)
    lines = []
    previous = close
    for _, date in zip(range(records), trading_days(first)):
        move = rng.gauss(drift, volatility)
        last = max(5, round(previous * (1 + move)))
        spread = abs(rng.gauss(0, volatility * 0.6)) * previous
        high = max(last, previous) + round(spread * rng.random())
        low = max(1, min(last, previous) - round(spread * rng.random()))
        shares = max(1, round(volume * rng.lognormvariate(0, 0.35) * (1 + 8 * abs(move))))
        lines.append(record_line(date, shares, high, low, last, last - previous))
        previous = last
    return lines


def main():
    SAMPLES.mkdir(exist_ok=True)
    for name, records, first, close, drift, volatility, volume, seed in INSTRUMENTS:
        lines = history(records, first, close, drift, volatility, volume, seed)
        (SAMPLES / f"{name}.STK").write_bytes("".join(l + "\r\n" for l in lines).encode("ascii"))


if __name__ == "__main__":
    main()
