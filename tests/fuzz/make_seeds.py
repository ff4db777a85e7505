#!/usr/bin/env python3
"""Writes the seed corpus of the font name fuzz target into corpus/.

Small hand-made name tables, a collection header, and the name tables of a few installed fonts
repacked into a minimal file (a table directory with only "name"), so that seeds stay small.
Run it again after changing the cases; missing system fonts are left out.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus")


def sfnt(name_table, extra_tables=()):
    tables = list(extra_tables) + [(b"name", name_table)]
    header = struct.pack(">IHHHH", 0x00010000, len(tables), 16, 0, 0)
    offset = 12 + 16 * len(tables)
    directory = b""
    body = b""
    for tag, data in tables:
        directory += struct.pack(">4sIII", tag, 0, offset + len(body), len(data))
        body += data
    return header + directory + body


def name_table(records):
    """records: (platform, encoding, language, name_id, bytes)"""
    storage = b""
    head = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    for platform, encoding, language, name_id, data in records:
        head += struct.pack(">HHHHHH", platform, encoding, language, name_id, len(data), len(storage))
        storage += data
    return head + storage


def utf16(text):
    return text.encode("utf-16-be")


def extract_name_table(path):
    with open(path, "rb") as f:
        data = f.read()
    num_tables = struct.unpack_from(">H", data, 4)[0]
    for i in range(num_tables):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        if tag == b"name":
            return data[offset:offset + length]
    return None


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "tiny_en": sfnt(name_table([(3, 1, 1033, 1, utf16("Seed Sans"))])),
        "zh_and_en": sfnt(name_table([(3, 1, 1033, 1, utf16("Seed Hei")),
                                      (3, 1, 2052, 1, utf16("种子黑体")),
                                      (3, 1, 1028, 4, utf16("種子黑體"))]),
                          extra_tables=[(b"head", b"\0" * 54)]),
        "mac_latin1": sfnt(name_table([(1, 0, 0, 1, "Café Seed".encode("latin-1")),
                                       (3, 1, 1041, 2, utf16("Regular"))])),
        "odd_length": sfnt(name_table([(3, 1, 2052, 1, utf16("奇")[:1]),
                                       (0, 3, 0, 4, utf16(" Padded "))])),
        "collection": b"ttcf" + struct.pack(">HHII", 1, 0, 1, 16)
                      + sfnt(name_table([(3, 1, 1033, 1, utf16("In Collection"))])),
    }
    for system_font in ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                        "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"):
        if os.path.exists(system_font):
            table = extract_name_table(system_font)
            if table:
                stem = os.path.splitext(os.path.basename(system_font))[0]
                seeds["real_" + stem] = sfnt(table)
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        print(name, len(data))


if __name__ == "__main__":
    main()
