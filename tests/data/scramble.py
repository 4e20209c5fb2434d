#!/usr/bin/env python3
"""Scrambles or unscrambles a Crumbtower save file, written apart from the game to check its format.

The key is the low 16 bits of the device identifier's first eight ASCII bytes read as a little-endian
integer; every UTF-16 code unit of the text is XORed with it and the result is stored as UTF-8. The same
call undoes itself. Code units that end up as lone surrogates are stored in their three-byte form.

Usage: scramble.py DEVICE_ID IN_FILE OUT_FILE

The fixture was made with:
  scramble.py fT-fixture-device-0001 note_plain.json note_scrambled.sav
"""
import array
import sys


def key_of(device_id):
    return int.from_bytes(device_id.encode("ascii")[:8], "little", signed=True) & 0xFFFF


def scramble(text, key):
    units = array.array("H", text.encode("utf-16-le", "surrogatepass"))
    if sys.byteorder == "big":
        units.byteswap()
    units = array.array("H", (u ^ key for u in units))
    if sys.byteorder == "big":
        units.byteswap()
    return units.tobytes().decode("utf-16-le", "surrogatepass")


def main():
    device_id, source, target = sys.argv[1:4]
    with open(source, "rb") as f:
        text = f.read().decode("utf-8", "surrogatepass")
    with open(target, "wb") as f:
        f.write(scramble(text, key_of(device_id)).encode("utf-8", "surrogatepass"))


if __name__ == "__main__":
    main()
