"""Lists a compound file as an independent reader sees it.

Prints one line per element: the kind (storage or stream), the path (parts joined by
'/'), and the CLSID of a storage or the size and CRC-32 of a stream. Exit
code 2 when the file is not a valid compound file.
"""
import sys
import zlib

import olefile


def main(path):
    if not olefile.isOleFile(path):
        print("not a compound file")
        return 2
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    print("root clsid=%s" % ole.root.clsid)
    for entry in sorted(ole.listdir(streams=True, storages=True)):
        name = "/".join(entry)
        kind = ole.get_type(entry)
        if kind == olefile.STGTY_STREAM:
            data = ole.openstream(entry).read()
            print("stream %s size=%d crc=%08x" % (name, len(data), zlib.crc32(data)))
        else:
            print("storage %s clsid=%s" % (name, ole.getclsid(entry)))
    ole.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
