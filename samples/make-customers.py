#!/usr/bin/env python3
"""Writes customers.dat, the bundled sample input: 40-byte EBCDIC records of

    CUST-ID  PIC X(6)               positions  1-6
    NAME     PIC X(20)              positions  7-26
    QTY      PIC S9(5)              positions 27-31  zoned, sign in the last zone
    AMOUNT   PIC S9(7)V99 COMP-3    positions 32-36  packed
    CITY     PIC X(4)               positions 37-40
"""
import os

CUSTOMERS = [
    ("C00001", "Yamada Taro", 12, 1234.50, "OSAK"),
    ("C00002", "Suzuki Hanako", -3, -89.99, "TKYO"),
    ("C00003", "Mori Kenji", 150, 1000000.00, "NAGO"),
    ("C00004", "Ito Yuki", 0, 0.05, "SPRO"),
    ("C00005", "Sato Ichiro", 99999, 9999999.99, "FUKU"),
    ("C00006", "Kato Aiko", 7, 42.00, "KOBE"),
]


def ebcdic(text, width):
    return text.ljust(width)[:width].encode("cp037")


def zoned(value, digits):
    text = "%0*d" % (digits, abs(value))
    body = bytes(0xF0 | int(d) for d in text[:-1])
    zone = 0xD0 if value < 0 else 0xC0
    return body + bytes([zone | int(text[-1])])


def packed(value, digits):
    text = "%0*d" % (digits, abs(value))
    if len(text) % 2 == 0:
        text = "0" + text
    nibbles = [int(d) for d in text] + [0xD if value < 0 else 0xC]
    return bytes(nibbles[i] << 4 | nibbles[i + 1] for i in range(0, len(nibbles), 2))


def record(cust, name, qty, amount, city):
    r = (ebcdic(cust, 6) + ebcdic(name, 20) + zoned(qty, 5)
         + packed(round(amount * 100), 9) + ebcdic(city, 4))
    assert len(r) == 40
    return r


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "customers.dat"), "wb") as out:
        for c in CUSTOMERS:
            out.write(record(*c))
