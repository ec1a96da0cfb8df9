#!/usr/bin/env python3
"""Writes the db table that the benchmark stylesheets read: db<ROWS>.xml.

usage: makedb.py ROWS [FOLDER]

Row i (from 0) has id i in at least four digits, the i%10-th first name,
the (i//10)%10-th last name, street number i%100+1, the town, the
(i//100)%50-th state and one zip code: the rows of the stored outputs of
those stylesheets. The file is written under a temporary name and renamed,
so a reader never sees half of it.
"""
import os
import sys

FIRST = ["Al", "Bob", "Charles", "David", "Egon", "Farbood", "George", "Hank", "Inki", "James"]
LAST = ["Aranow", "Barker", "Corsetti", "Dershowitz", "Engleman", "Franklin", "Grice",
        "Haverford", "Ilvedson", "Jones"]
STATES = ["AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN",
          "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV",
          "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN",
          "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"]


def row(i):
    return ("  <row>\n"
            "    <id>%04d</id>\n"
            "    <firstname>%s</firstname>\n"
            "    <lastname>%s</lastname>\n"
            "    <street>%d Any St.</street>\n"
            "    <city>Anytown</city>\n"
            "    <state>%s</state>\n"
            "    <zip>22000</zip>\n"
            "  </row>\n" % (i, FIRST[i % 10], LAST[(i // 10) % 10], i % 100 + 1,
                            STATES[(i // 100) % len(STATES)]))


def write_db(rows, folder="."):
    """Writes FOLDER/db<rows>.xml (unless it is there already); returns its path."""
    path = os.path.join(folder, "db%d.xml" % rows)
    if os.path.exists(path):
        return path
    temp = path + ".%d.tmp" % os.getpid()
    with open(temp, "w", encoding="ascii", newline="\n") as f:
        f.write('<?xml version="1.0"?>\n<table>\n')
        for i in range(rows):
            f.write(row(i))
        f.write("</table>\n")
    os.replace(temp, path)
    return path


def main(argv):
    if len(argv) not in (2, 3) or not argv[1].isdigit():
        print("usage: makedb.py ROWS [FOLDER]", file=sys.stderr)
        return 1
    print(write_db(int(argv[1]), argv[2] if len(argv) == 3 else "."))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
