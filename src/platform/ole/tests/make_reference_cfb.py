"""Writes a small compound file the way another program might lay it out.

Independent of the library under test: sectors of every structure are interleaved
(no chain is contiguous), the FAT sits in the last sector, sibling trees are shaped by
hand, and a version 3 file leaves garbage in the unused high half of a stream size.

Usage: make_reference_cfb.py OUTPUT VERSION   (VERSION 3 or 4)

Contents (stream bytes are content(name, size)):
  root           CLSID 11111111-2222-3333-4455-66778899aabb
  Notes          3000 bytes   (mini stream)
  Data/          storage, CLSID 01020304-0506-0708-090a-0b0c0d0e0f10
  Data/Big       5000 bytes   (regular sectors)
  Data/empty     0 bytes
  Data/small     100 bytes    (mini stream)
"""
import struct
import sys
import uuid

FREE, END, FATSECT, NOSTREAM = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF


def content(name, size):
    return bytes((i * 31 + len(name)) % 256 for i in range(size))


def split(data, size):
    return [data[i:i + size].ljust(size, b"\0") for i in range(0, len(data), size)]


def interleave(lists):
    """Deals out (owner, index) pairs round-robin so that no chain is contiguous."""
    order, i = [], 0
    while any(i < len(l) for l in lists):
        for k, l in enumerate(lists):
            if i < len(l):
                order.append((k, i))
        i += 1
    return order


def entry(name, kind, left, right, child, clsid, start, size, size_high=0):
    raw = name.encode("utf-16-le") + b"\0\0"
    e = raw.ljust(64, b"\0")
    e += struct.pack("<HBB", len(raw), kind, 1)
    e += struct.pack("<III", left, right, child)
    e += (uuid.UUID(clsid).bytes_le if clsid else b"\0" * 16)
    e += struct.pack("<I", 0) + b"\0" * 16
    e += struct.pack("<III", start, size, size_high)
    assert len(e) == 128
    return e


def main(out, version):
    ss = 512 if version == 3 else 4096
    notes, big, small = content("Notes", 3000), content("Big", 5000), content("small", 100)

    # Mini stream: the mini sectors of Notes and small interleaved.
    mini_parts = [split(notes, 64), split(small, 64)]
    mini_order = interleave(mini_parts)
    mini_pos = {pair: n for n, pair in enumerate(mini_order)}
    minifat = [FREE] * (((len(mini_order) * 4 + ss - 1) // ss) * ss // 4)
    for k, parts in enumerate(mini_parts):
        for i in range(len(parts)):
            minifat[mini_pos[(k, i)]] = mini_pos[(k, i + 1)] if i + 1 < len(parts) else END
    ministream = b"".join(mini_parts[k][i] for k, i in mini_order)
    mini_start = {0: mini_pos[(0, 0)], 1: mini_pos[(1, 0)]}

    # Directory: 0 root, 1 Notes, 2 Data, 3 Big, 4 empty, 5 small.
    # Root's tree: Notes with Data on its left; Data's tree: empty, Big left, small right.
    def directory(first):
        size_high = 0xDEADBEEF if version == 3 else 0
        entries = [
            entry("Root Entry", 5, NOSTREAM, NOSTREAM, 1, "11111111-2222-3333-4455-66778899aabb",
                  first["ministream"], len(ministream)),
            entry("Notes", 2, 2, NOSTREAM, NOSTREAM, None, mini_start[0], len(notes)),
            entry("Data", 1, NOSTREAM, NOSTREAM, 4, "01020304-0506-0708-090a-0b0c0d0e0f10", 0, 0),
            entry("Big", 2, NOSTREAM, NOSTREAM, NOSTREAM, None, first["big"], len(big), size_high),
            entry("empty", 2, 3, 5, NOSTREAM, None, END, 0),
            entry("small", 2, NOSTREAM, NOSTREAM, NOSTREAM, None, mini_start[1], len(small)),
        ]
        data = b"".join(entries)
        unused = entry("", 0, NOSTREAM, NOSTREAM, NOSTREAM, None, 0, 0)
        unused = b"\0" * 64 + unused[64:]
        while len(data) % ss:
            data += unused
        return data

    minifat_bytes = struct.pack("<%dI" % len(minifat), *minifat)
    # The directory's size does not depend on where things are: lay out with a dummy.
    dir_len = len(directory({"ministream": 0, "big": 0}))
    objects = {
        "dir": dir_len // ss,
        "minifat": len(minifat_bytes) // ss,
        "ministream": len(split(ministream, ss)),
        "big": len(split(big, ss)),
    }
    names = list(objects)
    order = interleave([list(range(objects[n])) for n in names])
    where = {(names[k], i): n for n, (k, i) in enumerate(order)}
    fat_sector = len(order)
    first = {n: where[(n, 0)] for n in names}
    fat = [FREE] * (ss // 4)
    for n in names:
        for i in range(objects[n]):
            fat[where[(n, i)]] = where[(n, i + 1)] if i + 1 < objects[n] else END
    fat[fat_sector] = FATSECT

    payload = {
        "dir": split(directory(first), ss),
        "minifat": split(minifat_bytes, ss),
        "ministream": split(ministream, ss),
        "big": split(big, ss),
    }
    sectors = [payload[names[k]][i] for k, i in order]
    sectors.append(struct.pack("<%dI" % len(fat), *fat))

    header = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
    header += struct.pack("<HHHHH", 0x3E, version, 0xFFFE, 9 if version == 3 else 12, 6)
    header += b"\0" * 6
    header += struct.pack("<IIIIIIIII", objects["dir"] if version == 4 else 0, 1, first["dir"], 0, 4096,
                          first["minifat"], objects["minifat"], END, 0)
    header += struct.pack("<I", fat_sector) + struct.pack("<I", FREE) * 108
    header = header.ljust(ss, b"\0")
    with open(out, "wb") as f:
        f.write(header + b"".join(sectors))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
