#!/usr/bin/env python3
"""Writes the import filters (".KIF") that the program ships for the built-in formats read
through a filter (20, 23, 28, 31, 33, 42, 55) into share/kasvolo/. Each filter is one 571-byte
record; run this after changing a layout here and commit the files it writes.
"""
import os
import struct

SHARE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "share", "kasvolo")

# Field kinds.
DATUM, BEDRAG, OMS1, OMS2, OMS3, VALUTA, BIJAF = 1, 2, 3, 4, 5, 9, 10
NAAR_REKNR, VAN_REKNR, BEDRAG_BIJ, BEDRAG_AF, RELATIE, CODE, SALDO = 15, 16, 17, 18, 19, 20, 21
KENMERK, OPMERKING, LEEG = 24, 25, 255


def pstr(text, n):
    raw = text.encode("cp1252")[:n]
    return bytes([len(raw)]) + raw + bytes(n - len(raw))


def kif(columns=(), sep=",", first=1, fixed=None, euro="EUR", af="-", currency=1, date="", decimal=0,
        collapse=1):
    rec = bytearray(571)
    rec[0] = 1 if fixed else 0
    rec[1] = 9 if sep == "\t" else ord(sep)
    struct.pack_into("<i", rec, 2, first)
    for i, kind in enumerate(columns):
        rec[6 + i] = kind
    positions = dict(fixed or {})
    for kind in range(1, 22):
        a, b = positions.get(kind, (0, 0))
        struct.pack_into("<ii", rec, 107 + 8 * (kind - 1), a, b)
    rec[275] = 28
    rec[276:287] = pstr(euro, 10)
    rec[287:298] = pstr(af, 10)
    rec[298] = currency
    rec[299:340] = pstr("VanBron ?", 40)
    rec[340:381] = pstr("NaarBron ?", 40)
    rec[389] = collapse
    rec[392:413] = pstr(date, 20)
    rec[413] = 255
    struct.pack_into("<H", rec, 415, 11111)
    for kind in range(22, 32):
        a, b = positions.get(kind, (0, 0))
        struct.pack_into("<ii", rec, 417 + 8 * (kind - 22), a, b)
    rec[497] = 255
    rec[498] = decimal
    return bytes(rec)


FILTERS = {
    # Account;booking day;value day;counterparty;booking text;purpose;amount;currency (German).
    "Formaat20.KIF": kif([NAAR_REKNR, DATUM, LEEG, RELATIE, OMS1, OMS2, BEDRAG, VALUTA], sep=";", first=2,
                         currency=2, date="DD.MM.YYYY", decimal=2),
    # Date,time,description,amount,currency,status,counter account.
    "Formaat23.KIF": kif([DATUM, LEEG, OMS1, BEDRAG, VALUTA, LEEG, VAN_REKNR], sep=",", first=2, currency=2,
                         date="YYYY-MM-DD", decimal=1),
    # Fixed width: date (YYYYMMDD), amount, D or C, description, counter account.
    "Formaat28.KIF": kif(fixed={DATUM: (1, 9), BEDRAG: (9, 21), BIJAF: (21, 22), OMS1: (22, 62),
                                NAAR_REKNR: (62, 80)}, af="D", date="YYYYMMDD", decimal=1),
    # Account;date;amount;currency;description;counter account;name.
    "Formaat31.KIF": kif([NAAR_REKNR, DATUM, BEDRAG, VALUTA, OMS1, VAN_REKNR, RELATIE], sep=";", first=2,
                         currency=2, date="DD/MM/YYYY", decimal=2),
    # No header: date;description;amount;Af/Bij;counter account;name.
    "Formaat33.KIF": kif([DATUM, OMS1, BEDRAG, BIJAF, VAN_REKNR, RELATIE], sep=";", first=1, af="AF",
                         date="DD-MM-YYYY", decimal=2),
    # Date;amount;description;account;counterparty;counter account.
    "Formaat42.KIF": kif([DATUM, BEDRAG, OMS1, NAAR_REKNR, RELATIE, VAN_REKNR], sep=";", first=2,
                         date="DD-MM-YYYY", decimal=2),
    # Date;account;counter account;description;amount;Af Bij.
    "Formaat55.KIF": kif([DATUM, NAAR_REKNR, VAN_REKNR, OMS1, BEDRAG, BIJAF], sep=";", first=2, af="AF",
                         date="YYYYMMDD", decimal=2),
}

if __name__ == "__main__":
    for name, data in FILTERS.items():
        with open(os.path.join(SHARE, name), "wb") as f:
            f.write(data)
        print(name, len(data))
