#!/usr/bin/env python3
"""Reads the record's CSV with Python's csv module, as a French spreadsheet
would take it: UTF-8 with a byte-order mark, ";" between fields, every line
as long as the header, no line break inside a field, no field read as a
formula. Usage: read_session_csv.py PROGRAM (which writes the CSV)."""
import csv
import io
import subprocess
import sys


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


def main():
    data = subprocess.run([sys.argv[1]], check=True, capture_output=True).stdout
    if not data.startswith(b"\xef\xbb\xbf"):
        fail("no byte-order mark")
    text = data.decode("utf-8-sig")
    rows = list(csv.reader(io.StringIO(text, newline=""), delimiter=";"))
    if len(rows) != 3:
        fail(f"{len(rows)} lines instead of a header and two exercises: {rows!r}")
    header = rows[0]
    for row in rows:
        if len(row) != len(header):
            fail(f"{len(row)} fields instead of {len(header)}: {row!r}")
        for field in row:
            if "\n" in field or "\r" in field:
                fail(f"a line break inside {field!r}")
            if field[:1] in ("=", "+", "-", "@", "\t"):
                fail(f"{field!r} would be read as a formula")
    first = dict(zip(header, rows[1]))
    second = dict(zip(header, rows[2]))
    expected = {
        "Système": "\u22123x + 5y = \u221221 ; 6x \u2212 7y = 33",
        "Début": "2026-03-29 01:50:00 +01:00",
        "Fin": "2026-03-29 03:10:00 +02:00",
        "Durée (s)": "1200",
        "Erreurs (total)": "2",
        "Refus pour l'écriture (total)": "2",
        "Erreurs\u00a0: calcul en colonne": "1",
        "Écriture\u00a0: calcul en colonne": "1",
        "Écriture\u00a0: couple solution": "1",
        "Diagnostics\u00a0: division": "'=1+1; \"cité\" sur deux lignes",
    }
    for column, value in expected.items():
        if column not in first:
            fail(f"no column {column!r} in {header!r}")
        if first[column] != value:
            fail(f"{column!r}: {first[column]!r} instead of {value!r}")
    if second["Système"] != "2x + 3y = 13 ; 4x \u2212 5y = \u22127" or second["Niveau"] != "système saisi":
        fail(f"second exercise read as {rows[2]!r}")
    if second["Diagnostics\u00a0: multiplicateurs"] != "'@case vide":
        fail(f"second exercise's multipliers: {rows[2]!r}")
    print(f"OK: {len(rows) - 1} exercises, {len(header)} columns")


if __name__ == "__main__":
    main()
